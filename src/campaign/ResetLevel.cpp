/*
 * Has TheManager start a new level or show the menu first, then destroys the parent, and the
 * object holding this component with it.
 */
#include "campaign/ResetLevel.h"

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void ResetLevel::BeguinAgain() {
  TheManager::Of(scene()).ResetLevel();
  DestroyLevelInstance();
}

void ResetLevel::ExitMenu() {
  TheManager::Of(scene()).MainMenu();
  DestroyLevelInstance();
}

void ResetLevel::DestroyLevelInstance() {
  scene().Destroy(engine::Require(gameObject().parent(), "the level instance above ResetLevel"));
}

}  // namespace game

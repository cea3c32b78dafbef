/*
 * Leaves a level by restart or exit in one fixed order: StartLeaving claims the instance, the next
 * thing is made ready, then the instance is destroyed. A claim already made stops the call before
 * it changes anything.
 */
#include "campaign/ResetLevel.h"

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void ResetLevel::BeguinAgain() {
  TheManager& manager = TheManager::Of(scene());
  if (!manager.StartLeaving(LevelInstance())) return;
  manager.ResetLevel();
  scene().Destroy(LevelInstance());
}

void ResetLevel::ExitMenu() {
  TheManager& manager = TheManager::Of(scene());
  if (!manager.StartLeaving(LevelInstance())) return;
  if (engine::GameObject* elsewhere = returnTo.Get()) {
    // MainMenu removes the packets itself; this branch bypasses it.
    manager.CleanTrops();
    elsewhere->SetActive(true);
  } else {
    manager.MainMenu();
  }
  scene().Destroy(LevelInstance());
}

engine::GameObject& ResetLevel::LevelInstance() {
  return engine::Require(gameObject().parent(), "the level instance above ResetLevel");
}

}  // namespace game

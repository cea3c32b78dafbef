#include "campaign/ResetLevel.h"

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

namespace {

TheManager& CampaignManager(engine::Scene& scene) {
  engine::GameObject& holder = engine::Require(scene.Find("TheManager"), "object TheManager");
  return engine::Require(holder.GetComponent<TheManager>(), "TheManager on TheManager");
}

}  // namespace

void ResetLevel::BeguinAgain() {
  CampaignManager(scene()).ResetLevel();
  DestroyLevelInstance();
}

void ResetLevel::ExitMenu() {
  CampaignManager(scene()).MainMenu();
  DestroyLevelInstance();
}

void ResetLevel::DestroyLevelInstance() {
  scene().Destroy(engine::Require(gameObject().parent(), "the level instance above ResetLevel"));
}

}  // namespace game

#include "campaign/NextLevel.h"

#include "campaign/LevelStart.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void NextLevel::PlayNext() {
  engine::GameObject& holder = engine::Require(scene().Find("TheManager"), "object TheManager");
  TheManager& manager = engine::Require(holder.GetComponent<TheManager>(), "TheManager");
  engine::GameObject& next = *nextLevel;
  engine::GameObject& menu = *menuRoot;
  scene().time().SetTimeScale(1);
  levelInstance->SetActive(false);
  scene().Destroy(*levelInstance);
  StartLevel(manager, menu, next);
}

}  // namespace game

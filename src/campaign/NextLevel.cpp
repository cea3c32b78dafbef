/*
 * Leaves the finished level and starts the next one, unless StartLeaving refuses, in which case it
 * stops there.
 */
#include "campaign/NextLevel.h"

#include "campaign/LevelStart.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void NextLevel::PlayNext() {
  TheManager& manager = TheManager::Of(scene());
  if (!manager.StartLeaving(*levelInstance)) return;
  // Read before the instance is destroyed, so the last call needs none of this component's fields.
  engine::GameObject& next = *nextLevel;
  engine::GameObject& menu = *menuRoot;
  scene().time().SetTimeScale(1);
  levelInstance->SetActive(false);
  scene().Destroy(*levelInstance);
  StartLevel(manager, menu, next);
}

}  // namespace game

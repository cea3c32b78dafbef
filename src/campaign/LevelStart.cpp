/*
 * Hands a chosen level over from the menu: the manager is told of the template before the menu
 * goes dark and a clone of it is activated.
 */
#include "campaign/LevelStart.h"

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

engine::GameObject& StartLevel(TheManager& manager, engine::GameObject& menuRoot,
                               engine::GameObject& levelTemplate) {
  manager.MarkLevelStart(levelTemplate);
  manager.LevelLoaded(&levelTemplate);
  menuRoot.SetActive(false);
  engine::GameObject& instance = levelTemplate.scene().Instantiate(levelTemplate);
  instance.SetActive(true);
  return instance;
}

}  // namespace game

/*
 * Takes one button's click back to the main menu and destroys the screen it belonged to.
 */
#include "tutorial/LeaveToMenu.h"

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace game {

using engine::Require;

void LeaveToMenu::Start() {
  button->onClick.AddListener(*this, &LeaveToMenu::Leave);
}

void LeaveToMenu::Leave() {
  TheManager& manager = TheManager::Of(scene());
  if (!manager.StartLeaving(*Scene_LevelTemplate)) return;
  // A finished first battle leaves the time scale at 0, which would otherwise last into the menu.
  scene().time().SetTimeScale(1);
  Scene_LevelTemplate->SetActive(false);
  manager.MainMenu();
  scene().Destroy(*Scene_LevelTemplate);
}

}  // namespace game

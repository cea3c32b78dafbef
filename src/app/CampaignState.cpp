/*
 * Works out what the menus show from the scene's current objects, keeping no state of its own; a
 * missing object or component gives false or JSON null instead of an error.
 */
#include "app/CampaignState.h"

#include "campaign/ButtonsMenu.h"
#include "campaign/PauseFunctionsButtons.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace app {

bool Paused(const engine::GameObject* level) {
  const engine::GameObject* menu = level != nullptr ? level->FindChild("PauseMenu") : nullptr;
  auto* pause = menu != nullptr ? menu->GetComponent<game::PauseFunctionsButtons>() : nullptr;
  return pause != nullptr && pause->IsOpen();
}

nlohmann::ordered_json MenuState(engine::Scene& scene) {
  engine::GameObject* root = scene.Find("MenuInicial");
  auto* menu = root != nullptr ? root->GetComponent<game::ButtonsMenu>() : nullptr;
  if (menu == nullptr) return nullptr;
  nlohmann::ordered_json panel = nullptr;
  // A later active panel overwrites an earlier one, so with two active the last in this order is
  // reported.
  for (const engine::Ref<engine::GameObject>* shown :
       {&menu->_MainMenu, &menu->_OptionsMenu, &menu->_SelectionWorld, &menu->_ComprobeDelete}) {
    if (*shown && (*shown)->activeSelf()) panel = (*shown)->name();
  }
  nlohmann::ordered_json pressable = nlohmann::ordered_json::array();
  // Level numbers start at 1 and kLevels itself is included; a level without a button is left out.
  for (int number = 1; number <= game::ButtonsMenu::kLevels; ++number) {
    engine::Button* button = menu->LevelButton(number).Get();
    if (button != nullptr && button->IsInteractable()) pressable.push_back(number);
  }
  return {{"panel", panel}, {"pressable", pressable}};
}

}  // namespace app

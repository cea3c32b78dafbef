/*
 * Turns the Escape key into a click on the back button of the first active panel in a fixed list,
 * so the button's own listeners do the work.
 */
#include "campaign/MenuEscape.h"

#include "campaign/ButtonsMenu.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace game {

void MenuEscape::Update() {
  if (!scene().input().GetKeyDown(engine::Key::Escape)) return;
  const ButtonsMenu& panels = *menu;
  const std::pair<const engine::Ref<engine::GameObject>*, const engine::Ref<engine::Button>*>
      ways[] = {{&panels._OptionsMenu, &panels.btnBackOptions},
                {&panels._SelectionWorld, &panels.btnBackSelectionWorld},
                {&panels._ComprobeDelete, &panels.btnNo}};
  // The first active panel ends the search even if its button cannot be pressed.
  for (auto [panel, back] : ways) {
    if (!*panel || !(*panel)->activeSelf()) continue;
    // Clicked, so that the key sounds and acts as the button does.
    if (engine::Button* button = back->Get(); button != nullptr && button->IsInteractable())
      button->onClick.Invoke();
    return;
  }
}

}  // namespace game

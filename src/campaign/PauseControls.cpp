/*
 * Opens and closes the pause menu from key presses and focus loss in each update, then enables the
 * held components only while the menu is closed.
 */
#include "campaign/PauseControls.h"

#include "campaign/PauseFunctionsButtons.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace game {

void PauseControls::Update() {
  PauseFunctionsButtons& menu = *pause;
  const engine::Input& input = scene().input();
  bool open = menu.IsOpen();
  const bool running = scene().time().timeScale() > 0;
  if (engine::Button* button = menu.btnPause.Get()) button->interactable = running || open;
  const bool key = input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::P);
  // Focus lost while time stands still cannot open the menu yet; it is remembered until time runs
  // again, unless the match ends first.
  if (input.focusLost() && !running && !open) pausePending_ = true;
  if (menu.matchOver()) pausePending_ = false;
  if (open && key) {
    menu.HidePauseMenu();
    open = false;
  } else if (running && (key || input.focusLost() || pausePending_)) {
    menu.ShowPauseMenu();
    open = true;
    pausePending_ = false;
  }
  for (const engine::Ref<engine::Component>& held : heldWhilePaused)
    if (engine::Component* component = held.Get()) component->SetEnabled(!open);
}

}  // namespace game

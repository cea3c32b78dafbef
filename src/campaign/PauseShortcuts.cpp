/*
 * Polls Escape, P and window focus each frame and calls ShowPauseMenu or HidePauseMenu according
 * to the menu's state and the clock.
 */
#include "campaign/PauseShortcuts.h"

#include "campaign/PauseFunctionsButtons.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace game {

void PauseShortcuts::Update() {
  PauseFunctionsButtons& menu = *pause;
  const engine::Input& input = scene().input();
  const bool open = menu.IsOpen();
  const bool running = scene().time().timeScale() > 0;
  // An open menu has stopped the clock itself, so the time scale alone would idle the button.
  if (engine::Button* button = menu.btnPause.Get()) button->interactable = running || open;
  const bool key = input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::P);
  if (open && key) {
    menu.HidePauseMenu();
  } else if (running && (key || input.focusLost())) {
    menu.ShowPauseMenu();
  }
}

}  // namespace game

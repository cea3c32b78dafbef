/*
 * Binds the quit button to a handler that flushes the preferences before requesting the quit.
 */
#include "campaign/QuitGame.h"

#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace game {

void QuitGame::Start() {
  btnQuit->onClick.AddListener(*this, &QuitGame::Quit);
}

void QuitGame::Quit() {
  scene().preferences().Flush();
  scene().RequestQuit();
}

}  // namespace game

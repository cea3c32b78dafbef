/*
 * Opens and closes a pause menu by keeping three things in step: the canvas's pointer flag, the
 * animator's state and the scene's time scale. No flag records that the menu is open; IsOpen reads
 * it back from the canvas and the animator. The match's end is the one state kept here: once set,
 * it blocks opening and keeps closing from restarting the clock.
 */
#include "campaign/PauseFunctionsButtons.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace game {

namespace {

engine::Canvas& MenuCanvas(engine::GameObject& menu) {
  return engine::Require(menu.GetComponent<engine::Canvas>(), "Canvas on the pause menu");
}

engine::Animator& MenuAnimator(engine::GameObject& menu) {
  return engine::Require(menu.GetComponent<engine::Animator>(), "Animator on the pause menu");
}

}  // namespace

void PauseFunctionsButtons::Start() {
  btnReanude->onClick.AddListener(*this, &PauseFunctionsButtons::HidePauseMenu);
  btnPause->onClick.AddListener(*this, &PauseFunctionsButtons::ShowPauseMenu);
}

void PauseFunctionsButtons::ShowPauseMenu() {
  if (mMatchOver) return;
  engine::Canvas& canvas = MenuCanvas(*mPauseMenu);
  canvas.SetEnabled(true);
  canvas.takesPointers = true;
  MenuAnimator(*mPauseMenu).Play(kOpening, -1, 0);
  scene().time().SetTimeScale(0);
}

void PauseFunctionsButtons::HidePauseMenu() {
  // Still drawn as it goes, but a finger already reaches what lies beneath (the pause
  // button, for a quick second pause).
  MenuCanvas(*mPauseMenu).takesPointers = false;
  MenuAnimator(*mPauseMenu).Play(kClosing, -1, 0);
  if (!mMatchOver) scene().time().SetTimeScale(1);
}

void PauseFunctionsButtons::EndOfMatch() {
  // Set before closing: HidePauseMenu reads the flag, and were it still false would put the time
  // scale back to 1 in a finished match.
  mMatchOver = true;
  if (IsOpen()) HidePauseMenu();
}

void PauseFunctionsButtons::EndOfMatchOn(engine::GameObject* menu) {
  if (auto* pause = menu != nullptr ? menu->GetComponent<PauseFunctionsButtons>() : nullptr)
    pause->EndOfMatch();
}

bool PauseFunctionsButtons::IsOpen() const {
  engine::GameObject* menu = mPauseMenu.Get();
  auto* canvas = menu != nullptr ? menu->GetComponent<engine::Canvas>() : nullptr;
  auto* animator = menu != nullptr ? menu->GetComponent<engine::Animator>() : nullptr;
  if (canvas == nullptr || !canvas->enabled() || animator == nullptr) return false;
  // Closing leaves the canvas enabled, so only the state's name tells open from closed; one layer
  // in the opening state is enough.
  for (int layer = 0; layer < animator->layerCount(); ++layer) {
    if (animator->GetCurrentStateInfo(layer).name == kOpening) return true;
  }
  return false;
}

}  // namespace game

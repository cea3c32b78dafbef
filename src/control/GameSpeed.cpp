/*
 * Turns button presses and digit keys into a scene speed shown on a label. The scene alone holds
 * the value, so the button steps on from whatever a key chose.
 */
#include "control/GameSpeed.h"

#include <string>

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void GameSpeed::Start() {
  if (engine::Button* pressed = button.Get()) pressed->onClick.AddListener(*this, &GameSpeed::Step);
  Set(1);
}

void GameSpeed::Update() {
  const engine::Input& input = scene().input();
  if (input.GetKeyDown(engine::Key::Digit1)) Set(1);
  if (input.GetKeyDown(engine::Key::Digit2)) Set(2);
  if (input.GetKeyDown(engine::Key::Digit3)) Set(3);
}

void GameSpeed::OnDestroy() {
  scene().SetSpeed(1);
}

void GameSpeed::Step() {
  // With a maximum of 3, speed 2 gives 2 % 3 + 1 = 3, and 3 wraps to 1.
  Set(scene().speed() % engine::Scene::kMaxSpeed + 1);
}

void GameSpeed::Set(int speed) {
  scene().SetSpeed(speed);
  if (engine::Text* shown = label.Get()) shown->SetText("x" + std::to_string(scene().speed()));
}

}  // namespace game

/*
 * Keeps an on/off choice as a float preference, where anything but 0 means on, and sets the
 * haptics to match.
 */
#include "presentation/VibrationSwitch.h"

#include "platform/Scene.h"

namespace game {

bool VibrationSwitch::Restore(engine::Scene& scene) {
  const bool on = scene.preferences().GetFloat(kVibration, 1.0f) != 0.0f;
  scene.haptics().SetEnabled(on);
  return on;
}

void VibrationSwitch::Set(bool on) {
  scene().haptics().SetEnabled(on);
  scene().preferences().SetFloat(kVibration, on ? 1.0f : 0.0f);
}

}  // namespace game

#pragma once

#include <string_view>

#include "platform/Component.h"

namespace engine {
class Scene;
}

namespace game {

// Behind the options' "Vibration" toggle: the choice goes to the scene's haptics and to the
// preferences store (on unless the player turned it off).
class VibrationSwitch final : public engine::ComponentOf<VibrationSwitch> {
 public:
  static constexpr std::string_view kVibration = "Vibration";

  // The stored choice, applied to the scene's haptics; for the toggle's first state.
  static bool Restore(engine::Scene& scene);
  // For the toggle's value-changed event.
  void Set(bool on);
};

}  // namespace game

#pragma once

#include <cstdint>
#include <vector>

#include "app/Autopilot.h"
#include "app/PlayingMatch.h"
#include "platform/input/Input.h"

namespace engine {
class Scene;
}

namespace app {

// The autopilot's taps as fingers on the screen, for runs where the computer plays the
// human side (headless or in the window): each tap comes down on one frame and lifts on
// the next.
class AutopilotTaps {
 public:
  static constexpr int kFirstFinger = 1000;  // clear of the mouse's, the screen's, a script's

  explicit AutopilotTaps(PlayerPreset preset = PlayerPreset::kSkilled, uint32_t seed = 1)
      : autopilot_(preset, seed) {
    lifting_.reserve(1);
  }

  // Adds this frame's taps to `touches`; false when the pilot has a tap but the playing
  // level has no camera to aim it through.
  bool AddTaps(engine::Scene& scene, std::vector<engine::Touch>& touches);
  int restarts() const { return autopilot_.restarts(); }

 private:
  Autopilot autopilot_;
  PlayingMatch match_;
  std::vector<engine::Touch> lifting_;  // taps that came down last frame
  int nextFinger_ = kFirstFinger;
};

}  // namespace app

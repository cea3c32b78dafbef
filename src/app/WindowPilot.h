#pragma once

#include <vector>

#include "app/Autopilot.h"
#include "app/PlayingMatch.h"
#include "platform/input/Input.h"

namespace engine {
class Scene;
}

namespace app {

// The autopilot's taps as fingers on the window, for watching the computer play the
// human side: each tap comes down on one frame and lifts on the next.
class WindowPilot {
 public:
  static constexpr int kFirstFinger = 1000;  // clear of the mouse's and the screen's

  void AddTaps(engine::Scene& scene, std::vector<engine::Touch>& touches);

 private:
  Autopilot autopilot_;
  PlayingMatch match_;
  std::vector<engine::Touch> lifting_;  // taps that came down last frame
  int nextFinger_ = kFirstFinger;
};

}  // namespace app

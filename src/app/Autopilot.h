#pragma once

#include <vector>

#include "platform/Vec2.h"

namespace engine {
class Scene;
}

namespace app {

class PlayingMatch;

// Plays the human side with the computer players' own target evaluation, through taps
// only: every few seconds of game time it taps the chosen origin, then the target.
class Autopilot {
 public:
  static constexpr double kThinkSeconds = 1.0;
  static constexpr int kFramesBetweenTaps = 2;

  // World points to tap this frame (at most one).
  std::vector<engine::Vec2> Plan(engine::Scene& scene, PlayingMatch& match);

 private:
  double lastTurn_ = 0;
  int waitFrames_ = 0;
  bool haveTarget_ = false;
  engine::Vec2 target_;
};

}  // namespace app

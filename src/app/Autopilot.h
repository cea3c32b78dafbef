#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/PlayerPreset.h"
#include "battle/TeamList.h"
#include "opponent/TargetEvaluation.h"
#include "platform/Random.h"
#include "platform/Vec2.h"

namespace engine {
class Scene;
}

namespace app {

class PlayingMatch;

// Plays the human side through taps only: on each turn it taps the chosen origin, then the
// target.
class Autopilot {
 public:
  static constexpr double kSkilledThinkSeconds = 1.0;
  static constexpr double kCasualThinkSeconds[2] = {2.0, 3.0};  // drawn anew each turn
  static constexpr int kFramesBetweenTaps = 2;
  // Turns without holding more bases than ever before a casual player escalates: long
  // enough to leave an ordinary match alone.
  static constexpr int kCasualOrdersBeforeEscalating = 50;

  // `seed` jitters a casual player's pace, so that runs with different seeds differ.
  explicit Autopilot(PlayerPreset preset = PlayerPreset::kSkilled, uint32_t seed = 1);

  // World points to tap this frame (at most one).
  std::vector<engine::Vec2> Plan(engine::Scene& scene, PlayingMatch& match);

 private:
  double NextPause();
  std::optional<game::Move> StuckMove(const engine::GameObject& team, const game::TeamList& bases);

  PlayerPreset preset_;
  engine::Random pace_;
  double lastTurn_ = 0;
  double pause_;
  int waitFrames_ = 0;
  bool haveTarget_ = false;
  engine::Vec2 target_;
  int mostBases_ = 0;
  int ordersWithoutGain_ = 0;
};

}  // namespace app

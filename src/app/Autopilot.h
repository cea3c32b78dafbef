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

// A tap the autopilot wants: on a point of the map, or on a widget's screen point.
struct AutopilotTap {
  engine::Vec2 point;
  bool onScreen = false;
};

// The buffers a turn's choice fills, kept from turn to turn so that a turn allocates
// nothing once they have grown to the map's size.
struct AutopilotScratch {
  // Room for every base of `scene`, made as a level starts rather than at its first turn.
  void Reserve(engine::Scene& scene);

  // Launches to a front, by base, as a breadth-first walk from the fronts.
  struct Hops {
    static constexpr int kNoWay = -1;
    struct Node {
      const engine::GameObject* base = nullptr;
      int hops = kNoWay;
      std::vector<engine::GameObject*> ownInReach;
    };
    // The place of `base` among the nodes, added if new. Nodes past the used ones keep
    // their lists' room for the next walk.
    size_t Place(const engine::GameObject* base);
    int Of(const engine::GameObject* base) const;
    void clear() {
      used = 0;
      queue.clear();
    }
    std::vector<Node> all;
    size_t used = 0;
    std::vector<size_t> queue;
  };

  game::Mapping1 reach;
  game::Mapping1 innerReach;  // for questions asked while walking `reach`'s answer
  game::MoveScratch choice;
  std::vector<engine::GameObject*> kept;
  std::vector<engine::GameObject*> strongestFirst;
  Hops hops;
};

// Plays the human side through taps only: on each turn it taps the chosen origin, then the
// target. A match it can no longer move in, it restarts from the pause menu.
class Autopilot {
 public:
  static constexpr double kSkilledThinkSeconds = 1.0;
  static constexpr double kCasualThinkSeconds[2] = {2.0, 3.0};  // drawn anew each turn
  static constexpr int kFramesBetweenTaps = 2;
  // Turns without holding more bases than ever before a casual player escalates: long
  // enough to leave an ordinary match alone.
  static constexpr int kCasualOrdersBeforeEscalating = 50;
  // Turns in a row with nothing in reach that its packets could hurt before either player
  // restarts the match, as a person would who sees only "- 0" on the enemy's bases.
  static constexpr int kHopelessTurnsBeforeRestarting = 60;
  static constexpr double kMenuSeconds = 0.5;  // for the pause menu to come in, unscaled
  // Game seconds without ever holding more bases before either player restarts: two sides
  // can trade the same fronts for as long as the match lasts.
  static constexpr double kSecondsWithoutGainBeforeRestarting = 300;

  // `seed` jitters a casual player's pace, so that runs with different seeds differ.
  explicit Autopilot(PlayerPreset preset = PlayerPreset::kSkilled, uint32_t seed = 1);

  // What to tap this frame (at most one tap).
  std::optional<AutopilotTap> Plan(engine::Scene& scene, PlayingMatch& match);
  // Matches restarted from the pause menu so far.
  int restarts() const { return restarts_; }

 private:
  double NextPause();
  std::optional<game::Move> StuckMove(const engine::GameObject& team, const game::TeamList& bases);
  std::optional<AutopilotTap> Restart(engine::Scene& scene);
  AutopilotTap NextQueued();

  PlayerPreset preset_;
  engine::Random pace_;
  double lastTurn_ = 0;
  double pause_;
  int waitFrames_ = 0;
  std::vector<AutopilotTap> queued_;  // the rest of an order, a few frames apart
  AutopilotScratch scratch_;
  int mostBases_ = 0;
  int ordersWithoutGain_ = 0;
  double gainedAt_ = 0;  // game time of the last turn holding more bases than ever
  int hopelessTurns_ = 0;
  bool restarting_ = false;  // the pause menu is up: the restart button is next
  double pausedAt_ = 0;
  int restarts_ = 0;
};

}  // namespace app

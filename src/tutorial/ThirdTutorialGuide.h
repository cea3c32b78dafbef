#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Controls;
class GameManager;
class InfinityLauncherHability;

// The third tutorial's guided lines, one at a time in a banner, each shown once for
// kLineSeconds of game time when its moment comes: the speed button as the match starts,
// how to cancel a selection when the player first selects a base, the infinite launcher
// once it is ready, a blocked hit the first time one happens. A line whose moment comes
// while another shows waits its turn; none shows once the match has ended.
class ThirdTutorialGuide final : public engine::ComponentOf<ThirdTutorialGuide> {
 public:
  enum Line { kSpeed, kCancel, kLauncher, kBlocked, kLineCount };
  static constexpr float kLineSeconds = 6;

  std::array<engine::Ref<engine::GameObject>, kLineCount> lines;  // inactive until shown
  engine::Ref<GameManager> director;
  engine::Ref<Controls> controls;
  engine::Ref<InfinityLauncherHability> launcher;
  engine::Ref<engine::GameObject> map;  // its children are the bases

  // The line shown now, or kLineCount.
  Line showing() const { return showing_; }

  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  bool MomentCame(Line line) const;
  bool AnyBaseBlocked() const;
  void Show(Line line, bool shown);

  std::array<bool, kLineCount> due_{};
  std::array<Line, kLineCount> queue_{};  // in the order their moments came
  int queued_ = 0, nextInQueue_ = 0;
  Line showing_ = kLineCount;
  float shownSeconds_ = 0;
};

}  // namespace game

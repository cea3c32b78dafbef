#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Base;
class PlayerStats;

// Tells the player when no packet can hurt anyone any more: no neutral base is left (a
// neutral base takes a packet's attack whole, defence playing no part) and no team with
// bases has more attack than another such team's defence. After kSeconds of game time so,
// `notice` shows (its Restart plays the level again); it goes as soon as a hit could hurt
// again, and at the end of the match (that of the GameManager beside it). It watches the
// level its object stands in.
class StalemateWatch final : public engine::ComponentOf<StalemateWatch> {
 public:
  static constexpr float kSeconds = 60;

  engine::Ref<engine::GameObject> notice;

  bool stalemate() const { return shown_; }

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  bool NoOneCanHurtAnyone() const;
  void Show(bool shown);

  std::vector<engine::Ref<PlayerStats>> teams_;
  std::vector<engine::Ref<Base>> bases_;
  float seconds_ = 0;  // of game time with no hit able to hurt
  bool shown_ = false;
};

}  // namespace game

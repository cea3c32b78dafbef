#pragma once

#include "battle/InfiniteLauncher.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The infinite-launch ability of the human team: recharges over 20 seconds of game time,
// then shows its toggle; a launch ordered with the toggle on is unlimited, and the base
// then calls DesactivateInfinite, which hides the toggle and starts the next recharge.
class InfinityLauncherHability final : public engine::ComponentOf<InfinityLauncherHability>,
                                       public InfiniteLauncher {
 public:
  static constexpr float kRechargeFrom = 21.0f;

  engine::Ref<engine::GameObject> CheckInfinity;
  engine::Ref<engine::GameObject> CheckTimer;
  engine::Ref<engine::GameObject> CountDownText;

  float countDownSeconds() const { return countDown; }
  bool ready() const { return !boolRechargue && !boolNeedActivate; }

  void CountDownAcvtivate();
  void ActivateInfinite();
  void DesactivateInfinite() override;

  void Start() override { countDown = kRechargeFrom; }
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(CheckInfinity)(CheckTimer)(CountDownText);
  }

 private:
  float countDown = 0;
  bool boolRechargue = true;
  bool boolNeedActivate = true;
};

}  // namespace game

/*
 * Runs a cycle of recharging, ready and used on one countdown and two flags. Update counts down,
 * then activates once and idles with both flags clear until DesactivateInfinite sets them again.
 */
#include "control/InfinityLauncherHability.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Toggle.h"

namespace game {

using engine::Require;

void InfinityLauncherHability::Update() {
  // The countdown runs from 21 and stops at 1 or below, which makes the 20 seconds.
  if (countDown > 1.0f && boolRechargue) {
    CountDownAcvtivate();
  } else if (boolNeedActivate) {
    ActivateInfinite();
  }
}

void InfinityLauncherHability::CountDownAcvtivate() {
  countDown -= scene().time().deltaTime();
  auto& label =
      Require(CountDownText->GetComponentInChildren<engine::RichText>(), "count-down label");
  label.SetText(std::to_string(static_cast<long long>(std::trunc(countDown))));
}

void InfinityLauncherHability::ActivateInfinite() {
  // Refilled now, because DesactivateInfinite leaves the countdown as it finds it.
  countDown = kRechargeFrom;
  CheckTimer->SetActive(false);
  CheckInfinity->SetActive(true);
  boolRechargue = false;
  boolNeedActivate = false;
}

void InfinityLauncherHability::DesactivateInfinite() {
  CheckTimer->SetActive(true);
  // Switched off before it is hidden, so that the next recharge does not bring it back still on.
  Require(CheckInfinity->GetComponentInChildren<engine::Toggle>(true), "infinite toggle")
      .SetIsOn(false);
  CheckInfinity->SetActive(false);
  boolRechargue = true;
  boolNeedActivate = true;
}

}  // namespace game

#include "presentation/AdPacing.h"

#include <algorithm>

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/AdManager.h"

namespace game {

void AdPacing::LeaveThroughEndPanel() {
  // Several buttons in one frame are one leaving.
  askedInFrame_ = scene().time().frameCount();
}

void AdPacing::Update() {
  if (BattleOn()) playSeconds_ += scene().time().deltaTime();
  // The level left is destroyed at the end of the frame of the click: judge the next one.
  if (!askedInFrame_ || scene().time().frameCount() <= *askedInFrame_) return;
  askedInFrame_.reset();
  if (!Allowed()) return;
  engine::Require(adManager.Get(), "adManager").ShowAd();
  playSeconds_ = 0;
}

bool AdPacing::Allowed() const {
  return scene().preferences().GetFloat(kPreference, 1) != 0 && !BattleOn() && CampaignWon() &&
         playSeconds_ >= kPlaySecondsBetweenCards;
}

// Every level instance has its match director on an object of that name; templates are
// inactive, so only a level being played is found.
bool AdPacing::BattleOn() const {
  return scene().Find("GameManager") != nullptr;
}

// The progress names the furthest level won; the order's first entry is the tutorial.
bool AdPacing::CampaignWon() const {
  engine::GameObject* holder = scene().Find("TheManager");
  const auto* manager = holder != nullptr ? holder->GetComponent<TheManager>() : nullptr;
  if (manager == nullptr) return false;
  const auto& order = manager->OrderLevel;
  auto at = std::find(order.begin(), order.end(), manager->Progress());
  return at != order.end() && at != order.begin();
}

}  // namespace game

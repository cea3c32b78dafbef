#include "campaign/TutorialInvitation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/LevelRecords.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace game {

using engine::Require;

bool AtFirstSteps(const TheManager& manager) {
  const std::vector<std::string>& order = manager.OrderLevel;
  if (order.empty()) return true;
  // The chain's last step, the third tutorial, carries the tutorial's own name: its victory
  // is kept among the records, for this run and the next.
  const auto* records = manager.gameObject().GetComponent<LevelRecords>();
  const LevelRecord* tutorial = records != nullptr ? records->Find(order.front()) : nullptr;
  if (tutorial != nullptr && tutorial->completed) return false;
  // Without LevelOf, which logs every index it finds.
  return std::find(order.begin() + 1, order.end(), manager.Progress()) == order.end();
}

void TutorialPulse::Awake() {
  restScale_ = gameObject().localScale();
}

void TutorialPulse::Start() {
  TM = TheManager::Of(scene());
  button->onClick.AddListener(*this, &TutorialPulse::Pressed);
}

void TutorialPulse::Update() {
  pulsing_ = !pressed_ && AtFirstSteps(*TM);
  float growth = 0;
  if (pulsing_) {
    double turns = scene().time().unscaledTime() / kPeriodSeconds;
    // Growth runs from 0 at the start of a period to 0.07 at 0.8 seconds and back to 0 at 1.6.
    growth = kDepth * 0.5f * (1 - static_cast<float>(std::cos(2 * std::numbers::pi * turns)));
  }
  // Scaled from the saved rest size, so growth does not build up from frame to frame.
  gameObject().SetLocalScale(restScale_ * (1 + growth));
}

void TutorialSuggestion::Start() {
  Require(suggestion->GetComponentInChildren<engine::Button>(true), "suggestion button")
      .onClick.AddListener(*this, &TutorialSuggestion::Pressed);
}

void TutorialSuggestion::OnEnable() {
  suggestion->SetActive(AtFirstSteps(TheManager::Of(scene())));
}

void TutorialSuggestion::Pressed() {
  tutorialButton->onClick.Invoke();
}

}  // namespace game

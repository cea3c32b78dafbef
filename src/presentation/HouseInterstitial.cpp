/*
 * Plays the part of an advertising network with a timer and the game's own card. An advert is
 * created idle, Load gives it a ready time, and Update marks it loaded once that time comes; only
 * then will Show accept it. The card on display is tracked apart from the list of adverts, so an
 * advert can be destroyed while its card stays up until Close.
 */
#include "presentation/HouseInterstitial.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void HouseInterstitial::Awake() {
  scene().SetAds(this);
}

void HouseInterstitial::OnDestroy() {
  // A network set in the meantime is left in place.
  if (&scene().ads() == static_cast<engine::Ads*>(this)) scene().SetAds(nullptr);
}

// Nothing to set up: the cards are the game's own.
void HouseInterstitial::Initialise(std::string_view /*applicationId*/) {}

engine::AdHandle HouseInterstitial::CreateInterstitial(std::string_view /*unitId*/) {
  engine::AdHandle advert{++lastHandle_};
  // The infinite ready time keeps Update from marking it loaded before Load is called.
  adverts_.push_back({advert, std::numeric_limits<double>::infinity(), false});
  return advert;
}

void HouseInterstitial::Load(engine::AdHandle advert, const engine::AdRequest& /*request*/) {
  if (Advert* entry = Find(advert)) entry->readyAt = scene().time().unscaledTime() + kLoadSeconds;
}

void HouseInterstitial::Show(engine::AdHandle advert) {
  Advert* entry = Find(advert);
  if (entry == nullptr || !entry->loaded || showing_) return;
  showing_ = advert;
  shownFor_ = 0;
  ShowNextTip();
  engine::Require(card.Get(), "card").SetActive(true);
}

void HouseInterstitial::Destroy(engine::AdHandle advert) {
  std::erase_if(adverts_, [&](const Advert& entry) { return entry.handle == advert; });
}

void HouseInterstitial::Close() {
  if (!showing_) return;
  // The state is cleared before the callback, so onClosed may show another loaded advert, and a
  // second Close does nothing.
  engine::AdHandle closed = showing_;
  showing_ = {};
  if (engine::GameObject* shown = card.Get()) shown->SetActive(false);
  if (onClosed) onClosed(closed);
}

// Unscaled: the cards come between screens, where game time may stand still.
void HouseInterstitial::Update() {
  const double now = scene().time().unscaledTime();
  for (size_t i = 0; i < adverts_.size(); ++i) {
    Advert& entry = adverts_[i];
    if (entry.loaded || now < entry.readyAt) continue;
    entry.loaded = true;
    // The entry must not be touched after this call, since a new advert may move the vector's
    // storage.
    if (onLoaded) onLoaded(entry.handle);  // may create or destroy adverts: index, not iterator
  }
  if (!showing_) return;
  shownFor_ += scene().time().unscaledDeltaTime();
  if (shownFor_ >= kShownSeconds) Close();
}

HouseInterstitial::Advert* HouseInterstitial::Find(engine::AdHandle advert) {
  auto at = std::find_if(adverts_.begin(), adverts_.end(),
                         [&](const Advert& entry) { return entry.handle == advert; });
  return at != adverts_.end() ? &*at : nullptr;
}

void HouseInterstitial::ShowNextTip() {
  if (tips.empty()) return;
  for (size_t i = 0; i < tips.size(); ++i) {
    if (engine::GameObject* tip = tips[i].Get()) tip->SetActive(i == nextTip_);
  }
  // Three tips come up as 0, 1, 2, 0; a tip whose object is gone still uses its turn.
  nextTip_ = (nextTip_ + 1) % tips.size();
}

}  // namespace game

#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ads/Ads.h"

namespace engine {
class GameObject;
}

namespace game {

// Our own advertising network for the window: its adverts are cards the game draws (a tip
// about an ability), "loaded" a moment after the request. Once shown, a card stays until
// its close button is pressed, which works at once, or until 5 s of unscaled time have
// passed; destroying its handle does not take it away, as with a real network.
//
// It plugs itself into the scene as it is created and unplugs itself as it goes, so it
// must be created before anything asks the scene's network for anything.
class HouseInterstitial final : public engine::ComponentOf<HouseInterstitial>, public engine::Ads {
 public:
  static constexpr float kLoadSeconds = 0.5f;
  static constexpr float kShownSeconds = 5;

  engine::Ref<engine::GameObject> card;               // hidden until shown
  std::vector<engine::Ref<engine::GameObject>> tips;  // one shown per card, in turn

  void Initialise(std::string_view applicationId) override;
  engine::AdHandle CreateInterstitial(std::string_view unitId) override;
  void Load(engine::AdHandle advert, const engine::AdRequest& request) override;
  void Show(engine::AdHandle advert) override;
  void Destroy(engine::AdHandle advert) override;

  // The close button's.
  void Close();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(card);
    for (auto& tip : tips) visit(tip);
  }

 private:
  struct Advert {
    engine::AdHandle handle;
    double readyAt;  // unscaled time; infinite until loaded
    bool loaded;
  };
  Advert* Find(engine::AdHandle advert);
  void ShowNextTip();

  std::vector<Advert> adverts_;
  uint32_t lastHandle_ = 0;
  engine::AdHandle showing_;
  float shownFor_ = 0;
  size_t nextTip_ = 0;
};

}  // namespace game

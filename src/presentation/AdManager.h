#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ads/Ads.h"

namespace game {

// Full-screen interstitial adverts through the scene's advertising network: it is
// initialised with the application id as the component is created, one advert is
// requested as it starts, and each ShowAd shows the advert held, destroys it and requests
// the next, so that exactly one handle is held at any time. No network callback is
// listened to: a failed load waits for the next ShowAd.
//
// The identifiers are settings (see ReadAdIdentifiers), not level data.
class AdManager final : public engine::ComponentOf<AdManager> {
 public:
  // Bound by the screens that may show an advert; nothing checks that it has loaded.
  void ShowAd();

  // For the state line.
  int32_t shown() const { return shown_; }
  int32_t requests() const { return requests_; }

  void Awake() override;
  void Start() override;

 private:
  void RequestAd();

  std::string APP_ID;
  std::string Interticial_ID;
  std::string TestIntersicial_id;
  engine::AdHandle interstitial;
  int32_t shown_ = 0;
  int32_t requests_ = 0;
};

}  // namespace game

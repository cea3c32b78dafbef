/*
 * Keeps an interstitial requested ahead of need. Awake must come before Start, because the first
 * request uses the identifiers read there.
 */
#include "presentation/AdManager.h"

#include "platform/Scene.h"
#include "presentation/AdIdentifiers.h"

namespace game {

void AdManager::Awake() {
  AdIdentifiers ids =
      ReadAdIdentifiers(scene().storage(), engine::Storage::ProcessEnvironment, scene().log());
  APP_ID = std::move(ids.APP_ID);
  Interticial_ID = std::move(ids.Interticial_ID);
  TestIntersicial_id = std::move(ids.TestIntersicial_id);
  scene().ads().Initialise(APP_ID);
}

void AdManager::Start() {
  RequestAd();
}

void AdManager::RequestAd() {
  engine::Ads& ads = scene().ads();
  interstitial = ads.CreateInterstitial(Interticial_ID);
  engine::AdRequest request = ads.BuildRequest();
  ads.Load(interstitial, request);
  ++requests_;
}

void AdManager::ShowAd() {
  engine::Ads& ads = scene().ads();
  ads.Show(interstitial);
  // Released before RequestAd overwrites the handle, which is the only copy kept here.
  ads.Destroy(interstitial);
  // Counts calls, not cards seen: Show gives no result to check.
  ++shown_;
  RequestAd();
}

}  // namespace game

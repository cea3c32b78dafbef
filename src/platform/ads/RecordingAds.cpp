/*
 * Turns each network call into an entry of one list, without raising onLoaded or onClosed.
 */
#include "platform/ads/RecordingAds.h"

namespace engine {

void RecordingAds::Initialise(std::string_view applicationId) {
  calls_.push_back({Operation::kInitialise, {}, std::string(applicationId)});
}

AdHandle RecordingAds::CreateInterstitial(std::string_view unitId) {
  // Incremented before use, so the first advert gets id 1 and zero keeps meaning no advert.
  AdHandle advert{++lastHandle_};
  calls_.push_back({Operation::kCreateInterstitial, advert, std::string(unitId)});
  return advert;
}

AdRequest RecordingAds::BuildRequest() {
  calls_.push_back({Operation::kBuildRequest, {}, {}});
  return {};
}

void RecordingAds::Load(AdHandle advert, const AdRequest& /*request*/) {
  calls_.push_back({Operation::kLoad, advert, {}});
}

void RecordingAds::Show(AdHandle advert) {
  calls_.push_back({Operation::kShow, advert, {}});
}

void RecordingAds::Destroy(AdHandle advert) {
  // lastHandle_ stays as it is, so the next advert gets a new id and its entries stay distinct.
  calls_.push_back({Operation::kDestroy, advert, {}});
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "platform/ads/Ads.h"

namespace engine {

// The network of tests and headless runs: every call is kept in order; nothing loads and
// nothing is drawn.
class RecordingAds final : public Ads {
 public:
  enum class Operation { kInitialise, kCreateInterstitial, kBuildRequest, kLoad, kShow, kDestroy };

  struct Call {
    Operation operation;
    AdHandle advert;  // none for Initialise and BuildRequest
    std::string id;   // the application or unit id given, else empty

    friend bool operator==(const Call&, const Call&) = default;
  };

  void Initialise(std::string_view applicationId) override;
  AdHandle CreateInterstitial(std::string_view unitId) override;
  AdRequest BuildRequest() override;
  void Load(AdHandle advert, const AdRequest& request) override;
  void Show(AdHandle advert) override;
  void Destroy(AdHandle advert) override;

  const std::vector<Call>& calls() const { return calls_; }

 private:
  std::vector<Call> calls_;
  uint32_t lastHandle_ = 0;
};

}  // namespace engine

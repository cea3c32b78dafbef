// The window's house cards: plugged into the scene while they exist, ready a moment after
// the request, shown only when ready, and gone at a tap or after 5 s even while game time
// stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Scene.h"
#include "presentation/HouseInterstitial.h"

using engine::AdHandle;
using game::HouseInterstitial;

namespace {

constexpr float kFrame = 0.1f;

// The component sits on the root and the card is an inactive child of it, so hiding the card does
// not stop the component's frames. The tips are children of the card and appear only with it.
class HouseRun {
 public:
  HouseRun() {
    scene.log().SetEcho(false);
    engine::GameObject& root = scene.CreateObject("HouseInterstitial");
    card = &scene.CreateObject("AdCard", &root);
    card->SetActive(false);
    tips = {&scene.CreateObject("TipAttack", card), &scene.CreateObject("TipDefence", card)};
    house = &root.AddComponent<HouseInterstitial>();
    house->card = *card;
    for (engine::GameObject* tip : tips) house->tips.emplace_back(*tip);
    // Both callbacks capture this, so a HouseRun must stay where it was built and not be copied or
    // moved.
    house->onLoaded = [this](AdHandle advert) { loaded.push_back(advert); };
    house->onClosed = [this](AdHandle advert) { closed.push_back(advert); };
    scene.time().SetTimeScale(0);  // between screens game time may stand still
  }
  // The advert returned is requested but not yet ready; kLoadSeconds of frames must pass before
  // Show has an effect.
  AdHandle Requested() {
    AdHandle advert = house->CreateInterstitial("acct/1");
    house->Load(advert, house->BuildRequest());
    return advert;
  }
  void Wait(float seconds) {
    // Rounding keeps a quotient such as 2.9999 from being cut down to 2 frames.
    for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) scene.Frame(kFrame);
  }

  engine::Scene scene;
  engine::GameObject* card;
  std::vector<engine::GameObject*> tips;
  HouseInterstitial* house;
  std::vector<AdHandle> loaded;
  std::vector<AdHandle> closed;
};

}  // namespace

TEST(HouseInterstitial, IsTheScenesNetworkWhileItExists) {
  HouseRun run;
  EXPECT_EQ(&run.scene.ads(), static_cast<engine::Ads*>(run.house));
  run.scene.Destroy(*run.scene.Find("HouseInterstitial"));
  // The destruction takes effect in the course of a frame; only then is the recording network back
  // in place.
  run.scene.Frame(kFrame);
  EXPECT_EQ(&run.scene.ads(), static_cast<engine::Ads*>(&run.scene.recordingAds()));
}

TEST(HouseInterstitial, ShowsOnlyALoadedCardAndItsHandleMayGoAtOnce) {
  HouseRun run;
  const AdHandle advert = run.Requested();
  run.house->Show(advert);
  EXPECT_FALSE(run.card->activeSelf()) << "not loaded yet: nothing to show";
  run.Wait(HouseInterstitial::kLoadSeconds + kFrame);
  EXPECT_EQ(run.loaded, std::vector<AdHandle>{advert});
  run.house->Show(advert);
  // AdManager destroys a handle straight after showing it, so the card on screen must not depend
  // on the handle.
  run.house->Destroy(advert);
  EXPECT_TRUE(run.card->activeSelf()) << "a shown card outlives its handle";
  EXPECT_TRUE(run.tips[0]->activeSelf());
  EXPECT_FALSE(run.tips[1]->activeSelf());
  run.house->Close();
  EXPECT_FALSE(run.card->activeSelf()) << "the close button needs no wait";
  EXPECT_EQ(run.closed, std::vector<AdHandle>{advert});
}

TEST(HouseInterstitial, ClosesItselfAfterFiveSecondsOfUnscaledTime) {
  HouseRun run;
  const AdHandle first = run.Requested();
  run.Wait(HouseInterstitial::kLoadSeconds + kFrame);
  run.house->Show(first);
  // With 5 s on screen, this stops at about 4.8 s with the card still up; the four frames after it
  // reach about 5.2 s. The margins absorb rounding in the summed frame times.
  run.Wait(HouseInterstitial::kShownSeconds - 2 * kFrame);
  EXPECT_TRUE(run.card->activeSelf());
  run.Wait(4 * kFrame);
  EXPECT_FALSE(run.card->activeSelf());
  EXPECT_EQ(run.closed, std::vector<AdHandle>{first});

  const AdHandle second = run.Requested();
  run.Wait(HouseInterstitial::kLoadSeconds + kFrame);
  run.house->Show(second);
  // The tips take turns: the first showing used tip 0, so the second uses tip 1 and hides tip 0.
  EXPECT_TRUE(run.tips[1]->activeSelf()) << "the next tip";
  EXPECT_FALSE(run.tips[0]->activeSelf());
}

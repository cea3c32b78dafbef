// When the pacing lets an advert through: only after a level is left through an end panel,
// after the first campaign win, after 3 minutes of play, never into a battle, and never
// when the player has turned the cards off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "campaign/TheManager.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/ads/RecordingAds.h"
#include "presentation/AdManager.h"
#include "presentation/AdPacing.h"

using game::AdPacing;

namespace {

constexpr float kFrame = 1.0f / 3;  // the longest frame the clock counts

// An end panel's button, pressed during a frame as a finger presses it: the pacing is told,
// and the level goes at the end of that frame.
class EndPanelButton final : public engine::ComponentOf<EndPanelButton> {
 public:
  engine::Ref<AdPacing> pacing;
  engine::Ref<engine::GameObject> level;
  int presses = 0;

  void Update() override {
    for (; presses > 0; --presses) pacing->LeaveThroughEndPanel();
    if (engine::GameObject* left = level.Get()) scene().Destroy(*left);
  }
  void VisitRefs(engine::RefVisitor& visit) override { visit(pacing)(level); }
};

class PacedRun {
 public:
  PacedRun() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    engine::GameObject& holder = scene.CreateObject("TheManager");
    campaign = &holder.AddComponent<game::TheManager>();
    pacing = &holder.AddComponent<AdPacing>();
    pacing->adManager = holder.AddComponent<game::AdManager>();
    button = &scene.CreateObject("btnMainMenuVictory").AddComponent<EndPanelButton>();
    button->pacing = *pacing;
    scene.Frame(kFrame);  // the save is loaded, the first advert requested
  }

  void Win() { campaign->Progress("Andalucía"); }
  // A level is on screen for `seconds` of unscaled time at this time scale.
  void Play(float seconds, float timeScale = 1) {
    if (!level) level = &scene.CreateObject("GameManager");
    scene.time().SetTimeScale(timeScale);
    for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) scene.Frame(kFrame);
    scene.time().SetTimeScale(1);
  }
  // The end panel's button pressed `presses` times in one frame, then the frame after it;
  // `intoAnotherLevel` starts another level at once, as Restart and Next level do.
  void Leave(bool intoAnotherLevel = false, int presses = 1) {
    button->presses = presses;
    if (level) button->level = *level;
    scene.Frame(kFrame);
    level = intoAnotherLevel ? &scene.CreateObject("GameManager") : nullptr;
    scene.Frame(kFrame);
  }
  long Cards() {
    const auto& calls = scene.recordingAds().calls();
    return std::count_if(calls.begin(), calls.end(), [](const auto& call) {
      return call.operation == engine::RecordingAds::Operation::kShow;
    });
  }

  TempDir folder;
  engine::Scene scene;
  game::TheManager* campaign;
  AdPacing* pacing;
  EndPanelButton* button;
  engine::GameObject* level = nullptr;
};

}  // namespace

TEST(AdPacing, ACardOnlyWhenEveryRuleAllows) {
  struct Case {
    const char* what;
    bool won;
    float playSeconds;
    float timeScale;
    bool intoAnotherLevel;
    float adsPreference;
    long cards;
  } const cases[] = {
      {"allowed", true, 181, 1, false, 1, 1},
      {"before the first campaign win", false, 181, 1, false, 1, 0},
      {"within 3 minutes of play", true, 178, 1, false, 1, 0},
      {"paused time is no play", true, 400, 0, false, 1, 0},
      {"into another battle (restart, next level)", true, 181, 1, true, 1, 0},
      {"cards turned off", true, 181, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PacedRun run;
    run.scene.preferences().SetFloat(AdPacing::kPreference, c.adsPreference);
    if (c.won) run.Win();
    run.Play(c.playSeconds, c.timeScale);
    run.Leave(c.intoAnotherLevel);
    EXPECT_EQ(run.Cards(), c.cards);
  }
}

TEST(AdPacing, NoSecondCardWithoutAnotherLevelPlayed) {
  PacedRun run;
  run.Win();
  run.Play(181);
  run.Leave();
  ASSERT_EQ(run.Cards(), 1);
  run.Leave();  // back at the menu, no level played since
  EXPECT_EQ(run.Cards(), 1);
  run.Play(90);
  run.Leave();
  EXPECT_EQ(run.Cards(), 1) << "3 minutes count from the last card";
  run.Play(91);
  run.Leave();
  EXPECT_EQ(run.Cards(), 2);
}

TEST(AdPacing, TwoButtonsInOneFrameAreOneLeaving) {
  PacedRun run;
  run.Win();
  run.Play(400);
  run.Leave(false, 2);
  EXPECT_EQ(run.Cards(), 1);
}

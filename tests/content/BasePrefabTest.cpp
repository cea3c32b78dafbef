// How a level's bases look while its opening holds the clock.
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "battle/Base.h"
#include "content/Art.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/anim/ParticleEffect.h"

class BaseLooks : public CampaignLevels {};

// The first owners' capture bursts spread and end during the opening, rather than waiting
// unspread in the middle of their bases until the clock starts.
TEST_F(BaseLooks, NoCaptureBurstWaitsOnABaseDuringTheOpening) {
  const content::Art art = content::MakeArt();
  engine::Scene scene;
  scene.log().SetEcho(false);
  TempDir data;
  scene.storage().SetDataDirectory(data.path());
  content::Run run = content::BuildRun(scene, art, levels_);
  engine::GameObject& level = content::StartLevel(run, *run.levels[0]);
  for (int frame = 0; frame < 60; ++frame) scene.Frame(1.0f / 60);
  ASSERT_EQ(scene.time().timeScale(), 0) << "still in the opening";
  int owned = 0;
  std::vector<game::Base*> bases;
  level.GetComponentsInChildren(bases);
  for (const game::Base* base : bases) {
    if (base->DuenioBase1() == nullptr) continue;
    ++owned;
    const engine::ParticleEffect& burst = *base->CapturedParticle;
    EXPECT_FALSE(burst.isPlaying() && burst.progress() == 0) << base->gameObject().name();
  }
  EXPECT_GE(owned, 2);
}

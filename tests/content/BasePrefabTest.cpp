// How a level's bases look: while the opening holds the clock, and side by side on a phone.
#include <gtest/gtest.h>

#include "CampaignRun.h"
#include "LevelFixtures.h"
#include "battle/Base.h"
#include "content/Art.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/ui/KeepLegible.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BaseLooks : public CampaignLevels {};

// The first owners' capture bursts spread and end during the opening, rather than waiting
// unspread in the middle of their bases until the clock starts.
TEST_F(BaseLooks, NoCaptureBurstWaitsOnABaseDuringTheOpening) {
  const content::Art art = content::MakeArt();
  CampaignRun campaign(art, levels_);
  engine::Scene& scene = campaign.scene;
  content::Run& run = campaign.run;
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

// On a phone, at every campaign level's starting camera, the troop numbers (grown to the
// eye's floor) stand clear of each other: bases are about 50 CSS pixels apart on Mundial.
TEST_F(BaseLooks, GrownTroopNumbersOfNeighbouringBasesStandApartOnAPhone) {
  const content::Art art = content::MakeArt();
  CampaignRun campaign(art, levels_, {2532, 1170}, 3);
  engine::Scene& scene = campaign.scene;
  content::Run& run = campaign.run;
  for (size_t index = 0; index < levels_.size(); ++index) {
    SCOPED_TRACE(levels_[index].name);
    engine::GameObject& level = content::StartLevel(run, *run.levels[index]);
    for (int frame = 0; frame < 2; ++frame) scene.Frame(1.0f / 60);
    engine::Ref<engine::Camera> kept;
    const engine::Camera& camera = *engine::MainCamera(scene, kept);
    struct Box {
      std::string name;
      engine::Vec2 low, high;  // CSS pixels
    };
    std::vector<Box> boxes;
    std::vector<game::Base*> bases;
    level.GetComponentsInChildren(bases);
    for (const game::Base* base : bases) {
      const auto& label = *base->gameObject().GetComponentInChildren<engine::Text>();
      const auto& rect = *label.gameObject().GetComponent<engine::RectTransform>();
      engine::Vec2 size = label.Layout(art.font, rect.LocalRect().size()).text.size;
      float perUnit = engine::KeepLegible::CssPixels(label.gameObject(), 1, camera);
      engine::Vec2 centre =
          camera.WorldToScreenPoint(base->gameObject().position()) * (1 / scene.screen().density());
      engine::Vec2 half = size * (perUnit / 2);
      EXPECT_GE(2 * half.y, 12 * 0.999f) << "measured as grown";
      boxes.push_back({base->gameObject().name(), centre - half, centre + half});
    }
    for (size_t a = 0; a < boxes.size(); ++a) {
      for (size_t b = a + 1; b < boxes.size(); ++b) {
        bool apart = boxes[a].high.x <= boxes[b].low.x || boxes[b].high.x <= boxes[a].low.x ||
                     boxes[a].high.y <= boxes[b].low.y || boxes[b].high.y <= boxes[a].low.y;
        EXPECT_TRUE(apart) << boxes[a].name << " and " << boxes[b].name;
      }
    }
    scene.Destroy(level);
    scene.Frame(1.0f / 60);
  }
}

// How the teams tell apart on the board: their shapes, and the colours they are drawn in.
#include <gtest/gtest.h>

#include <set>

#include "LevelFixtures.h"
#include "battle/PlayerStats.h"
#include "content/Art.h"
#include "content/ArtPainter.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/TeamShapes.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/render/SpriteRenderer.h"

using content::LevelData;

namespace {

// Which pixels of a 64-pixel painting are inside the shape.
std::vector<bool> Silhouette(const content::UnitDistance& distance) {
  engine::Image8 image = content::PaintUnit(64, distance);
  std::vector<bool> inside;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) inside.push_back(image.at(x, y)[3] > 127);
  return inside;
}

int Count(const std::vector<bool>& mask) {
  return int(std::count(mask.begin(), mask.end(), true));
}

class TeamLooks : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ScopedAssetsDir repository(std::nullopt);  // the files in this checkout
    std::string error;
    levels_ = content::LoadCampaign(error);
    ASSERT_EQ(error, "");
  }
  static std::vector<LevelData> levels_;
};

std::vector<LevelData> TeamLooks::levels_;

}  // namespace

// Each team's shape differs from every other's and from the neutral pentagon by a good part
// of its area, yet none is so small that it reads as a speck.
TEST(TeamShapes, EachShapeHasASilhouetteOfItsOwn) {
  std::vector<std::pair<std::string, std::vector<bool>>> shapes;
  shapes.emplace_back("neutral pentagon", Silhouette([](engine::Vec2 p) {
                        return content::PolygonDistance(p, {0, 0}, 0.9f, 5);
                      }));
  for (size_t i = 0; i < content::kTeamShapeCount; ++i) {
    content::TeamShape shape = content::TeamShapeAt(i);
    shapes.emplace_back(content::TeamShapeName(shape), Silhouette([shape](engine::Vec2 p) {
                          return content::TeamShapeDistance(shape, p);
                        }));
  }
  const int pentagon = Count(shapes[0].second);
  for (size_t a = 0; a < shapes.size(); ++a) {
    EXPECT_GT(Count(shapes[a].second), pentagon * 6 / 10) << shapes[a].first;
    EXPECT_LT(Count(shapes[a].second), pentagon * 14 / 10) << shapes[a].first;
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      int either = 0, differ = 0;
      for (size_t i = 0; i < shapes[a].second.size(); ++i) {
        either += shapes[a].second[i] || shapes[b].second[i];
        differ += shapes[a].second[i] != shapes[b].second[i];
      }
      EXPECT_GE(differ * 100, either * 15) << shapes[a].first << " and " << shapes[b].first;
    }
  }
}

// On every campaign level each team draws its bases, packets and emblem in a shape no other
// team of the level and no neutral base has.
TEST_F(TeamLooks, EveryTeamOfALevelHasAShapeAndEmblemOfItsOwn) {
  const content::Art art = content::MakeArt();
  for (const LevelData& level : levels_) {
    SCOPED_TRACE(level.name);
    engine::Scene scene;
    scene.log().SetEcho(false);
    engine::GameObject& root = content::BuildLevelTemplate(scene, level, art, nullptr);
    std::set<const engine::Sprite*> shapes = {art.pentagon.get()}, emblems;
    for (const content::LevelTeam& team : level.teams) {
      engine::GameObject* object = root.FindChild(team.name);
      ASSERT_NE(object, nullptr) << team.name;
      const engine::SpritePtr& shape = object->GetComponent<game::PlayerStats>()->spriteEquipo;
      ASSERT_NE(shape, nullptr) << team.name;
      EXPECT_TRUE(shapes.insert(shape.get()).second) << team.name << " shares " << shape->name;
      engine::GameObject* avatar = object->FindChild(team.name + ".Avatar");
      ASSERT_NE(avatar, nullptr) << team.name;
      engine::GameObject* emblem = avatar->FindChild(team.name + ".Emblem");
      ASSERT_NE(emblem, nullptr) << team.name;
      const engine::Sprite* mark = emblem->GetComponent<engine::SpriteRenderer>()->sprite().get();
      EXPECT_TRUE(emblems.insert(mark).second) << team.name << " shares its emblem";
    }
  }
}

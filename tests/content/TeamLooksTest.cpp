// How the teams are told apart on the board: their shapes, and the colours they are drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "CampaignRun.h"
#include "ColourScience.h"
#include "LevelFixtures.h"
#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "content/Art.h"
#include "content/ArtPainter.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "content/TeamShapes.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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

class TeamLooks : public CampaignLevels {};

engine::Color SpriteColour(engine::GameObject& object) {
  return engine::Require(object.GetComponent<engine::SpriteRenderer>(), "sprite renderer").color();
}

// What a level's board shows, read off its built template.
struct Board {
  std::vector<std::pair<std::string, engine::Color>> teams;
  engine::Color neutral;
  // The background plain, and where the backdrop's light is brightest, at the centre.
  std::array<engine::Color, 2> backgrounds;
};

Board ReadBoard(engine::GameObject& root, const LevelData& level) {
  Board board;
  for (const content::LevelTeam& team : level.teams)
    board.teams.emplace_back(
        team.name, root.FindChild(team.name)->GetComponent<game::PlayerStats>()->ColorEquipo());
  board.neutral = SpriteColour(*root.FindChild("Map")->FindChild(level.bases[0].name));
  engine::Color light = SpriteColour(*root.FindChild("Backdrop")->FindChild("Light"));
  board.backgrounds = {engine::kBackdropColor, colour::Over(light, engine::kBackdropColor)};
  return board;
}

// A tint as the atlas draws it at the middle of `sprite`: the painting's shade times the
// tint, its alpha times the tint's.
engine::Color DrawnAtCentre(const content::Art& art, const engine::SpritePtr& sprite,
                            engine::Color tint) {
  const engine::Image8& texture = art.atlas.texture();
  engine::Vec2 uv = (sprite->uvMin + sprite->uvMax) * 0.5f;
  const uint8_t* texel =
      texture.at(int(uv.x * float(texture.width)), int(uv.y * float(texture.height)));
  auto channel = [&](int i) { return float(texel[i]) / 255.0f; };
  return {tint.r * channel(0), tint.g * channel(1), tint.b * channel(2), tint.a * channel(3)};
}

}  // namespace

// Published pairs of Sharma, Wu and Dalal's CIEDE2000 test data.
TEST(ColourScience, DeltaE2000MatchesThePublishedPairs) {
  struct Pair {
    colour::Lab one, two;
    double expected;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& pair : pairs) {
    EXPECT_NEAR(colour::DeltaE2000(pair.one, pair.two), pair.expected, 5e-5) << pair.expected;
    EXPECT_NEAR(colour::DeltaE2000(pair.two, pair.one), pair.expected, 5e-5) << pair.expected;
  }
  // sRGB white is the reference white, and a grey is seen as grey by every eye.
  colour::Lab white = colour::ToLab(colour::Linear(engine::Color::White()));
  EXPECT_NEAR(white.L, 100, 1e-3);
  EXPECT_NEAR(white.a, 0, 1e-2);
  EXPECT_NEAR(white.b, 0, 1e-2);
  for (colour::Vision vision : colour::kVisions) {
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    EXPECT_LT(colour::DeltaE(grey, grey, vision), 1e-9);
    EXPECT_LT(colour::DeltaE2000(colour::ToLab(colour::Seen(grey, vision)),
                                 colour::ToLab(colour::Linear(grey))),
              0.5)
        << colour::VisionName(vision);
  }
  // Red and green, far apart to most eyes, come close without the long- or middle-wave cones.
  const engine::Color red{0.8f, 0.25f, 0.2f, 1}, green{0.35f, 0.55f, 0.1f, 1};
  EXPECT_GT(colour::DeltaE(red, green, colour::Vision::kNormal), 40);
  EXPECT_LT(colour::DeltaE(red, green, colour::Vision::kDeuteranopia), 15);
  EXPECT_LT(colour::DeltaE(red, green, colour::Vision::kProtanopia), 20);
}

// Whatever the player's colour vision, every team of every campaign level looks different
// from every other, from the neutral bases and from the board.
TEST_F(TeamLooks, TeamColoursStayApartUnderEveryColourVision) {
  constexpr double kFloor = 15;
  const content::Art art = content::MakeArt();
  std::map<colour::Vision, double> lowest;
  for (const LevelData& level : levels_) {
    SCOPED_TRACE(level.name);
    engine::Scene scene;
    scene.log().SetEcho(false);
    Board board = ReadBoard(content::BuildLevelTemplate(scene, level, art, nullptr), level);
    std::vector<std::pair<std::string, engine::Color>> marks = board.teams;
    marks.emplace_back("neutral bases", board.neutral);
    std::vector<std::pair<std::string, engine::Color>> everything = marks;
    everything.emplace_back("the board", board.backgrounds[0]);
    everything.emplace_back("the board's lit centre", board.backgrounds[1]);
    for (colour::Vision vision : colour::kVisions) {
      // Every pair but the board with itself.
      for (size_t a = 0; a < marks.size(); ++a) {
        for (size_t b = a + 1; b < everything.size(); ++b) {
          double difference = colour::DeltaE(marks[a].second, everything[b].second, vision);
          auto [low, fresh] = lowest.emplace(vision, difference);
          if (!fresh) low->second = std::min(low->second, difference);
          EXPECT_GE(difference, kFloor) << marks[a].first << " and " << everything[b].first
                                        << " in " << colour::VisionName(vision) << " vision";
        }
      }
    }
  }
  for (const auto& [vision, difference] : lowest)
    std::cout << "lowest difference, " << colour::VisionName(vision) << ": " << difference << "\n";
}

// The troop numbers, on the bases and in the HUD, stand out against their outline whatever
// the outline is drawn over: any team's colour, a neutral base, the board.
TEST_F(TeamLooks, TroopNumbersContrastWithTheirOutline) {
  constexpr double kFloor = 4.5;
  const content::Art art = content::MakeArt();
  double lowest = 21;
  for (const LevelData& level : levels_) {
    SCOPED_TRACE(level.name);
    engine::Scene scene;
    scene.log().SetEcho(false);
    engine::GameObject& root = content::BuildLevelTemplate(scene, level, art, nullptr);
    Board board = ReadBoard(root, level);
    std::vector<engine::Color> beneath = {board.neutral, board.backgrounds[0],
                                          board.backgrounds[1]};
    for (const auto& team : board.teams) beneath.push_back(team.second);
    std::vector<std::pair<std::string, const engine::Text*>> labels;
    for (const content::LevelBase& base : level.bases) {
      engine::GameObject& object = *root.FindChild("Map")->FindChild(base.name);
      labels.emplace_back(
          base.name, object.FindChild("Canvas")->FindChild("Troops")->GetComponent<engine::Text>());
    }
    for (const content::LevelTeam& team : level.teams) {
      auto* stats = root.FindChild(team.name)->GetComponent<game::PlayerStats>();
      labels.emplace_back(team.name + " total",
                          stats->HUDCantidadTotalAliado->GetComponent<engine::Text>());
    }
    for (const auto& [name, label] : labels) {
      ASSERT_NE(label, nullptr) << name;
      ASSERT_GT(label->outline.a, 0) << name << " has no outline";
      for (engine::Color under : beneath) {
        double ratio = colour::ContrastRatio(label->color(), colour::Over(label->outline, under));
        lowest = std::min(lowest, ratio);
        EXPECT_GE(ratio, kFloor) << name;
      }
    }
  }
  std::cout << "lowest contrast of a troop number: " << lowest << ":1\n";
}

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

// A base's troop number, inked by its owner's colour, reads over what lies under its middle
// as drawn: the fill in the team's colour, or (a base less than half full) the back light in
// that colour over the grey body of the team's shape. The yellow team's star among them.
TEST_F(TeamLooks, TroopNumbersContrastWithEveryTeamsBaseAsDrawn) {
  constexpr double kFloor = 4.5;  // WCAG's AA for text
  const content::Art art = content::MakeArt();
  CampaignRun campaign(art, levels_);
  engine::Scene& scene = campaign.scene;
  content::Run& run = campaign.run;
  double lowest = 21;
  std::set<std::string> shapes;
  for (size_t index = 0; index < levels_.size(); ++index) {
    const LevelData& level = levels_[index];
    SCOPED_TRACE(level.name);
    engine::GameObject& root = content::StartLevel(run, *run.levels[index]);
    for (int frame = 0; frame < 3; ++frame) scene.Frame(1.0f / 60);
    engine::GameObject& map = *root.FindChild("Map");
    struct Seen {
      std::string what;
      engine::GameObject* base;
      engine::Color tint;
    };
    std::vector<Seen> seen;
    for (const content::LevelBase& record : level.bases) {
      engine::GameObject* base = map.FindChild(record.name);
      if (base->GetComponent<game::Base>()->DuenioBase1() != nullptr) continue;
      seen.push_back({"a neutral base", base, SpriteColour(*base)});
      break;
    }
    for (const content::LevelTeam& team : level.teams) {
      const auto* stats = root.FindChild(team.name)->GetComponent<game::PlayerStats>();
      seen.push_back({team.name, map.FindChild(team.firstBase), stats->ColorEquipo()});
    }
    for (const Seen& entry : seen) {
      SCOPED_TRACE(entry.what);
      engine::GameObject& base = *entry.base;
      engine::GameObject& canvas = *base.FindChild("Canvas");
      const auto& body = *base.GetComponent<engine::SpriteRenderer>();
      const auto& glow = *canvas.FindChild("BackLight")->GetComponent<engine::Image>();
      const auto& fill = *canvas.FindChild("Fill")->GetComponent<engine::Image>();
      ASSERT_EQ(fill.color(), entry.tint);
      shapes.insert(body.sprite()->name);
      engine::Color grey = DrawnAtCentre(art, body.sprite(), body.color());
      engine::Color lit = colour::Over(DrawnAtCentre(art, glow.sprite(), glow.color()), grey);
      engine::Color full = colour::Over(DrawnAtCentre(art, fill.sprite(), fill.color()), lit);
      engine::Color ink = canvas.FindChild("Troops")->GetComponent<engine::Text>()->color();
      for (engine::Color under : {lit, full}) {
        double ratio = colour::ContrastRatio(ink, under);
        lowest = std::min(lowest, ratio);
        EXPECT_GE(ratio, kFloor) << "under " << under.r << ", " << under.g << ", " << under.b;
      }
    }
    scene.Destroy(root);
    scene.Frame(1.0f / 60);
  }
  EXPECT_TRUE(shapes.count("team-star")) << "the star is among the shapes drawn";
  std::cout << "lowest contrast of a troop number over its base: " << lowest << ":1\n";
}

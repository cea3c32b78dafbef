// The ten campaign levels as shipped in assets/levels: they load, play and get harder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <sstream>

#include "LevelFixtures.h"
#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "content/TutorialBuilder.h"
#include "control/Controls.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using content::LevelData;
using testing::IsEmpty;

namespace {

class Campaign : public CampaignLevels {};

int Opponents(const LevelData& level) {
  return static_cast<int>(
      std::count_if(level.teams.begin(), level.teams.end(),
                    [](const content::LevelTeam& team) { return !team.human; }));
}

float FastestThink(const LevelData& level) {
  float fastest = 1e9f;
  for (const auto& team : level.teams)
    if (!team.human) fastest = std::min(fastest, team.TimeThink);
  return fastest;
}

size_t IndexOf(const LevelData& level, const std::string& name) {
  for (size_t i = 0; i < level.bases.size(); ++i)
    if (level.bases[i].name == name) return i;
  ADD_FAILURE() << name;
  return 0;
}

// Launches needed from `from` to every base, -1 where none leads.
std::vector<int> Hops(const LevelData& level, size_t from) {
  std::vector<int> hops(level.bases.size(), -1);
  std::deque<size_t> queue = {from};
  hops[from] = 0;
  while (!queue.empty()) {
    size_t origin = queue.front();
    queue.pop_front();
    for (size_t target = 0; target < level.bases.size(); ++target) {
      if (hops[target] < 0 && content::CanReach(level.bases[origin], level.bases[target])) {
        hops[target] = hops[origin] + 1;
        queue.push_back(target);
      }
    }
  }
  return hops;
}

}  // namespace

TEST(CampaignFolder, TheVariableWinsOverTheRepositoryFolder) {
  {
    ScopedAssetsDir assets("/tmp/my assets");
    EXPECT_EQ(content::LevelsDirectory(), fs::path("/tmp/my assets/levels"));
  }
  for (const std::optional<std::string>& unset :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScopedAssetsDir assets(unset);
    const fs::path folder = content::LevelsDirectory();
    EXPECT_TRUE(fs::exists(folder / "01-andalucia.json")) << folder;
  }
}

TEST_F(Campaign, AllTenLoadInOrderAndTheCheckCommandFindsNothing) {
  ASSERT_EQ(levels_.size(), 10u);
  for (size_t i = 0; i < levels_.size(); ++i) {
    EXPECT_EQ(levels_[i].name, content::kCampaignLevelNames[i]);
    EXPECT_THAT(content::PlayabilityWarnings(levels_[i], levels_[i].name), IsEmpty());
  }
  ScopedAssetsDir repository(std::nullopt);
  std::ostringstream out;
  EXPECT_EQ(content::CheckLevels({}, out), 0);
  EXPECT_EQ(out.str(), "checked 10 level files: 0 errors, 0 warnings\n");
}

TEST_F(Campaign, EachLevelIsBiggerOrFasterAndNeverEasierThanTheLastOne) {
  ASSERT_EQ(levels_.size(), 10u);
  for (size_t i = 1; i < levels_.size(); ++i) {
    SCOPED_TRACE(levels_[i].name);
    EXPECT_GE(levels_[i].bases.size(), levels_[i - 1].bases.size());
    EXPECT_GE(Opponents(levels_[i]), Opponents(levels_[i - 1]));
    EXPECT_LE(FastestThink(levels_[i]), FastestThink(levels_[i - 1]));
  }
  const LevelData& first = levels_.front();
  const LevelData& last = levels_.back();
  EXPECT_EQ(Opponents(first), 1);
  EXPECT_GE(FastestThink(first), 2.8f);
  EXPECT_GE(first.bases.size(), 8u);
  EXPECT_LE(first.bases.size(), 10u);
  EXPECT_GE(Opponents(last), 4);
  EXPECT_LE(FastestThink(last), 1.3f);
  EXPECT_GE(last.bases.size(), 35u);
  EXPECT_LE(last.bases.size(), 45u);
}

TEST_F(Campaign, TeamsAreNamedAndColouredTheSameWayEverywhere) {
  const std::string aiColors[] = {"#ED7F58", "#872AD2", "#65FCD4", "#FFFF27", "#A63A20"};
  for (const LevelData& level : levels_) {
    SCOPED_TRACE(level.name);
    ASSERT_GE(level.teams.size(), 2u);
    EXPECT_EQ(level.teams[0].name, "Jugador1");
    EXPECT_TRUE(level.teams[0].human);
    EXPECT_EQ(level.teams[0].color, engine::Color::FromHex("#8C9EFF"));
    for (size_t i = 1; i < level.teams.size(); ++i) {
      EXPECT_EQ(level.teams[i].name, Cat("IA", std::to_string(i)));
      EXPECT_EQ(level.teams[i].color, engine::Color::FromHex(aiColors[i - 1]));
    }
  }
}

// What makes a map readable and fair, beyond what the loader checks.
TEST_F(Campaign, MapsAreEvenlySpacedLandscapeAndStartFarApart) {
  for (const LevelData& level : levels_) {
    SCOPED_TRACE(level.name);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    bool prize = false;
    std::set<int32_t> troops;
    for (size_t i = 0; i < level.bases.size(); ++i) {
      const auto& base = level.bases[i];
      float nearest = 1e9f;
      for (size_t j = 0; j < level.bases.size(); ++j)
        if (j != i)
          nearest = std::min(nearest, engine::Distance(base.position, level.bases[j].position));
      EXPECT_GE(nearest, 3.0f) << base.name;  // room for the troop label and a finger
      EXPECT_LE(nearest, 5.0f) << base.name;
      left = std::min(left, base.position.x - base.radius);
      right = std::max(right, base.position.x + base.radius);
      bottom = std::min(bottom, base.position.y - base.radius);
      top = std::max(top, base.position.y + base.radius);
      prize = prize || (base.radius >= 1.0f && base.MaxTropas > 5000);
      troops.insert(base.Ntropas);
    }
    EXPECT_TRUE(prize);
    EXPECT_GE(troops.size(), level.bases.size() / 2) << "troop counts should vary";
    const float width = right - left, height = top - bottom;
    EXPECT_GT(width / height, 1.4f);
    // The whole map is in view at the start and at the widest zoom, on a 16:9 screen.
    const auto& camera = level.camera;
    EXPECT_LE(camera.size, camera.zoomOutMax);
    EXPECT_GE(camera.size, camera.zoomOutMin);
    for (float size : {camera.size, camera.zoomOutMax}) {
      EXPECT_LE(top - camera.center.y, size);
      EXPECT_LE(camera.center.y - bottom, size);
      EXPECT_LE(right - camera.center.x, size * 16 / 9);
      EXPECT_LE(camera.center.x - left, size * 16 / 9);
    }
    // Every computer team is at least three launches from the human start, and can reach
    // it back: nobody is stranded.
    const size_t human = IndexOf(level, level.teams[0].firstBase);
    const std::vector<int> fromHuman = Hops(level, human);
    for (size_t t = 1; t < level.teams.size(); ++t) {
      const size_t start = IndexOf(level, level.teams[t].firstBase);
      EXPECT_GE(fromHuman[start], 3) << level.teams[t].name;
      EXPECT_GE(Hops(level, start)[human], 3) << level.teams[t].name;
    }
    // The first captures are quick: the bases next to the human start hold few troops.
    for (size_t i = 0; i < level.bases.size(); ++i) {
      if (fromHuman[i] == 1) {
        EXPECT_LE(level.bases[i].Ntropas, 100) << level.bases[i].name;
      }
    }
  }
}

// However many opponents and whatever the screen's shape, every team's HUD row is on
// screen, apart from the others, with its avatar standing in it.
TEST_F(Campaign, HudRowsStayOnScreenApartWithTheirAvatars) {
  const LevelData& crowded = *std::max_element(
      levels_.begin(), levels_.end(),
      [](const LevelData& a, const LevelData& b) { return a.teams.size() < b.teams.size(); });
  ASSERT_GE(crowded.teams.size(), 4u);
  const content::Art art = content::MakeArt();
  struct Screen {
    int width, height;
  };
  for (Screen screen : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    engine::Scene scene;
    scene.log().SetEcho(false);
    TempDir data;
    scene.storage().SetDataDirectory(data.path());
    scene.screen().SetSize(screen.width, screen.height);
    content::Run run = content::BuildRun(scene, art, {crowded});
    content::StartLevel(run, *run.levels[0]);
    scene.Frame(1.0f / 60);
    auto* camera =
        scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
    std::vector<engine::Rect> rows;
    for (const content::LevelTeam& team : crowded.teams) {
      engine::GameObject* row = scene.Find(team.human ? "HUDJugador" : "HUD" + team.name);
      ASSERT_NE(row, nullptr) << team.name;
      engine::Rect rect = row->GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_GE(rect.min.x, 0) << team.name;
      EXPECT_GE(rect.min.y, 0) << team.name;
      EXPECT_LE(rect.max.x, float(screen.width)) << team.name;
      EXPECT_LE(rect.max.y, float(screen.height)) << team.name;
      for (const engine::Rect& other : rows) {
        bool apart = rect.max.x <= other.min.x || other.max.x <= rect.min.x ||
                     rect.max.y <= other.min.y + 0.01f || other.max.y <= rect.min.y + 0.01f;
        EXPECT_TRUE(apart) << team.name << " overlaps another team's row";
      }
      rows.push_back(rect);
      engine::GameObject* avatar = scene.Find(team.name + ".Avatar");
      ASSERT_NE(avatar, nullptr) << team.name;
      EXPECT_TRUE(rect.Contains(camera->WorldToScreenPoint(avatar->position()))) << team.name;
    }
  }
}

// The pause and speed buttons sit where nothing else a player touches lies: off the teams' rows and
// the launch panel, and clear of every base as each level and the third tutorial start, on
// every screen shape.
TEST_F(Campaign, ThePauseButtonCoversNoRowPanelOrBase) {
  const content::Art art = content::MakeArt();
  struct Screen {
    int width, height;
  };
  auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
  };
  std::vector<LevelData> levels = levels_;
  levels.push_back(content::ThirdTutorialLevel());
  for (const LevelData& level : levels) {
    const bool tutorial = level.name == content::kThirdTutorialName;
    for (Screen screen : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
      SCOPED_TRACE(level.name + " " + std::to_string(screen.width) + " x " +
                   std::to_string(screen.height));
      engine::Scene scene;
      scene.log().SetEcho(false);
      TempDir data;
      scene.storage().SetDataDirectory(data.path());
      scene.screen().SetSize(screen.width, screen.height);
      content::Run run = content::BuildRun(scene, art, {tutorial ? levels_[0] : level});
      content::StartLevel(run, tutorial ? *run.tutorials.third : *run.levels[0]);
      scene.Frame(1.0f / 60);
      for (const char* corner : {"btnPause", "btnSpeed"}) {
        SCOPED_TRACE(corner);
        engine::GameObject* button = scene.Find(corner);
        ASSERT_NE(button, nullptr);
        const engine::Rect pause = button->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(pause.min.x, 0);
        EXPECT_GE(pause.min.y, 0);
        EXPECT_LE(pause.max.x, float(screen.width));
        EXPECT_LE(pause.max.y, float(screen.height));
        std::vector<std::string> others = {"HUDJugador", "SliderLanzamiento", "CheckTimer"};
        for (const content::LevelTeam& team : level.teams)
          if (!team.human) others.push_back("HUD" + team.name);
        for (const std::string& name : others) {
          engine::GameObject* other = scene.Find(name);
          ASSERT_NE(other, nullptr) << name;
          EXPECT_TRUE(apart(pause, other->GetComponent<engine::RectTransform>()->ScreenRect()))
              << name;
        }
        auto* camera =
            scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
        const float pixelsPerUnit = float(screen.height) / (2 * camera->orthographicSize());
        for (const content::LevelBase& base : level.bases) {
          engine::Vec2 at = camera->WorldToScreenPoint(base.position);
          float r = base.radius * pixelsPerUnit;
          EXPECT_TRUE(apart(pause, {at - engine::Vec2{r, r}, at + engine::Vec2{r, r}}))
              << base.name;
        }
      }
    }
  }
}

namespace {

const struct AspectRatio {
  const char* name;
  int width, height;
} kAspectRatios[] = {{"4:3", 1024, 768}, {"16:9", 1920, 1080}, {"21:9", 2520, 1080}};

// Whether a screen rectangle covers any of a base's disc.
bool Covers(const engine::Rect& rect, engine::Vec2 centre, float radius) {
  const engine::Vec2 nearest{std::clamp(centre.x, rect.min.x, rect.max.x),
                             std::clamp(centre.y, rect.min.y, rect.max.y)};
  return (nearest - centre).LengthSquared() < radius * radius;
}

// A level started on a screen of that shape, one frame in.
struct StartedLevel {
  StartedLevel(const content::Art& art, const LevelData& level, const AspectRatio& screen) {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(data.path());
    scene.screen().SetSize(screen.width, screen.height);
    run = content::BuildRun(scene, art, {level});
    content::StartLevel(run, *run.levels[0]);
    scene.Frame(1.0f / 60);
  }
  engine::Rect RowOf(const std::string& team) {
    return scene.Find("HUD" + team)->GetComponent<engine::RectTransform>()->ScreenRect();
  }
  const engine::Camera* camera() {
    return scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
  }
  // Screen pixels per world unit through the starting camera.
  float PixelsPerUnit(const AspectRatio& screen) {
    return float(screen.height) / (2 * camera()->orthographicSize());
  }

  engine::Scene scene;
  TempDir data;
  content::Run run;
};

}  // namespace

// However crowded the map, the opponents' rows leave every base clear as the level starts,
// on the common screen shapes.
TEST_F(Campaign, OpponentRowsCoverNoBaseAtTheStart) {
  const content::Art art = content::MakeArt();
  for (const LevelData& level : levels_) {
    for (const AspectRatio& screen : kAspectRatios) {
      SCOPED_TRACE(level.name + " at " + screen.name);
      StartedLevel started(art, level, screen);
      const engine::Camera* camera = started.camera();
      const float pixelsPerUnit = started.PixelsPerUnit(screen);
      for (const content::LevelTeam& team : level.teams) {
        if (team.human) continue;
        const engine::Rect row = started.RowOf(team.name);
        EXPECT_GE(row.min.x, 0) << team.name;
        EXPECT_GE(row.min.y, 0) << team.name;
        EXPECT_LE(row.max.x, float(screen.width)) << team.name;
        EXPECT_LE(row.max.y, float(screen.height)) << team.name;
        for (const content::LevelBase& base : level.bases) {
          EXPECT_FALSE(
              Covers(row, camera->WorldToScreenPoint(base.position), base.radius * pixelsPerUnit))
              << team.name << "'s row covers " << base.name;
        }
      }
    }
  }
}

// Each opponent's row shows its attack, defence and speed as the player's row does, an icon
// and a number each, inside the row and clear of the bases, on a phone held sideways and at
// 1280 x 720, on every level.
TEST_F(Campaign, OpponentRowsShowAttackDefenceAndSpeed) {
  const content::Art art = content::MakeArt();
  const AspectRatio screens[] = {{"phone", 2532, 1170}, {"1280 x 720", 1280, 720}};
  for (const LevelData& level : levels_) {
    for (const AspectRatio& screen : screens) {
      SCOPED_TRACE(level.name + " at " + screen.name);
      StartedLevel started(art, level, screen);
      const engine::Camera* camera = started.camera();
      const float pixelsPerUnit = started.PixelsPerUnit(screen);
      for (const content::LevelTeam& team : level.teams) {
        if (team.human) continue;
        SCOPED_TRACE(team.name);
        engine::GameObject& row = *started.scene.Find("HUD" + team.name);
        const engine::Rect rowRect = started.RowOf(team.name);
        auto& stats = *started.scene.Find(team.name)->GetComponent<game::PlayerStats>();
        struct Cell {
          const char* role;
          int32_t value;
        };
        for (Cell cell : {Cell{"HUDATAQUE", stats.Ataque()}, Cell{"HUDDEFENSA", stats.Defensa()},
                          Cell{"HUDVELOCIDAD", stats.Velocidad()}}) {
          SCOPED_TRACE(cell.role);
          engine::GameObject* label = row.FindChild(team.name + "." + cell.role);
          ASSERT_NE(label, nullptr) << "in the row";
          EXPECT_EQ(label->GetComponent<engine::Text>()->text(), std::to_string(cell.value));
          EXPECT_TRUE(label->activeInHierarchy());
          engine::GameObject* icon = label->FindChild("Icon");
          ASSERT_NE(icon, nullptr);
          for (engine::GameObject* part : {label, icon}) {
            const engine::Rect rect = part->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(rect.min.x, rowRect.min.x - 0.01f) << part->name();
            EXPECT_LE(rect.max.x, rowRect.max.x + 0.01f) << part->name();
          }
        }
        EXPECT_EQ(row.FindChild(team.name + ".HUDGENERACION"), nullptr) << "kept compact";
        EXPECT_GE(rowRect.min.x, 0);
        EXPECT_GE(rowRect.min.y, 0);
        EXPECT_LE(rowRect.max.x, float(screen.width));
        EXPECT_LE(rowRect.max.y, float(screen.height));
        for (const content::LevelBase& base : level.bases) {
          EXPECT_FALSE(Covers(rowRect, camera->WorldToScreenPoint(base.position),
                              base.radius * pixelsPerUnit))
              << "covers " << base.name;
        }
      }
    }
  }
}

namespace {

// Each base of `level` that is not whole on the screen or lies under one of the player's
// widgets, as the camera frames it now.
std::vector<std::string> Misframed(engine::Scene& scene, const LevelData& level) {
  auto* camera = scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
  const engine::Vec2 screen = scene.screen().size();
  const float pixelsPerUnit = screen.y / (2 * camera->orthographicSize());
  std::vector<std::string> faults;
  for (const content::LevelBase& base : level.bases) {
    const engine::Vec2 at = camera->WorldToScreenPoint(base.position);
    const float radius = base.radius * pixelsPerUnit;
    if (at.x < radius || at.y < radius || at.x > screen.x - radius || at.y > screen.y - radius)
      faults.push_back(base.name + " is not whole on the screen");
    for (const char* name : {"HUDJugador", "SliderLanzamiento", "CheckTimer"}) {
      const engine::Rect rect =
          scene.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
      if (Covers(rect, at, radius)) faults.push_back(std::string(name) + " covers " + base.name);
    }
  }
  return faults;
}

}  // namespace

// The whole map shows as a level starts, clear of the player's row and launch panel: a tap
// meant for a base under them would work the widget instead (the infinite toggle, worst of
// all). A map that fits as the level frames it keeps that framing.
TEST_F(Campaign, TheWholeMapShowsClearOfThePlayersWidgetsAtTheStart) {
  const content::Art art = content::MakeArt();
  for (const LevelData& level : levels_) {
    for (const AspectRatio& screen : kAspectRatios) {
      SCOPED_TRACE(level.name + " at " + screen.name);
      StartedLevel started(art, level, screen);
      EXPECT_THAT(Misframed(started.scene, level), IsEmpty());
    }
  }
  StartedLevel first(art, levels_.front(), kAspectRatios[1]);
  engine::GameObject& eye = *first.scene.FindGameObjectsWithTag("MainCamera").front();
  EXPECT_EQ(eye.position(), levels_.front().camera.center);
  EXPECT_EQ(eye.GetComponent<engine::Camera>()->orthographicSize(), levels_.front().camera.size);
}

// A phone's browser bar going or full screen changes the screen after the level started:
// the map is framed again for it, and the zoom reaches that far out, until the player moves
// the camera, which then stays where they put it.
TEST_F(Campaign, TheMapIsFramedAgainForANewScreenUntilThePlayerMovesIt) {
  const content::Art art = content::MakeArt();
  const LevelData& level = levels_.back();
  StartedLevel started(art, level, kAspectRatios[1]);
  engine::Scene& scene = started.scene;
  engine::GameObject& eye = *scene.FindGameObjectsWithTag("MainCamera").front();
  auto* camera = eye.GetComponent<engine::Camera>();
  const float wide = camera->orthographicSize();

  scene.screen().SetSize(kAspectRatios[0].width, kAspectRatios[0].height);
  scene.Frame(1.0f / 60);
  EXPECT_THAT(Misframed(scene, level), IsEmpty());
  EXPECT_GT(camera->orthographicSize(), wide);
  const game::Controls* controls = scene.Find("Jugador1")->GetComponent<game::Controls>();
  EXPECT_GE(controls->zoomOutMax, camera->orthographicSize());

  const engine::Vec2 moved = eye.position() + engine::Vec2{3, 1};
  eye.SetPosition(moved);
  scene.screen().SetSize(kAspectRatios[2].width, kAspectRatios[2].height);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(eye.position(), moved);
}

// A beaten opponent's row goes, and the rows below it move up into its place.
TEST_F(Campaign, ABeatenOpponentsRowCollapses) {
  const content::Art art = content::MakeArt();
  const LevelData& level = levels_.back();
  ASSERT_GE(level.teams.size(), 4u);
  StartedLevel started(art, level, kAspectRatios[1]);
  for (int i = 0; i < 120; ++i) started.scene.Frame(1.0f / 60);  // past the opening
  const engine::Rect first = started.RowOf("IA1"), second = started.RowOf("IA2");
  // Jugador1 takes IA1's only base.
  engine::GameObject* human = started.scene.Find("Jugador1");
  engine::GameObject* home = started.scene.Find(level.teams[1].firstBase);
  home->GetComponent<game::Base>()->DuenioBase1(*human);
  started.scene.Frame(1.0f / 60);
  started.scene.Frame(1.0f / 60);
  EXPECT_FALSE(started.scene.Find("HUDIA1") != nullptr &&
               started.scene.Find("HUDIA1")->activeInHierarchy());
  EXPECT_EQ(started.RowOf("IA2").max.y, first.max.y) << "IA2 moves up to the top";
  EXPECT_EQ(started.RowOf("IA3").max.y, second.max.y);
}

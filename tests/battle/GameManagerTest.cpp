// The match director inside a level built from data: set-up, opening gate, end of match.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/PlayerStats.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/LevelFixtures.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

using engine::GameObject;
using game::Base;
using game::GameManager;
using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

// Ability draws on demand.
class ScriptedDraws : public engine::RandomSource {
 public:
  // The list must not be empty, because Range takes its index modulo the list's size.
  explicit ScriptedDraws(std::vector<float> draws) : draws_(std::move(draws)) {}
  // Checks that the caller asks for the ability range, then hands out the next scripted value,
  // starting over after the last. A single value therefore serves every base of a level.
  float Range(float low, float high) override {
    EXPECT_EQ(low, -0.5f);
    EXPECT_EQ(high, 3.5f);
    return draws_[next_++ % draws_.size()];
  }
  int32_t Below(int32_t) override { return 0; }

 private:
  std::vector<float> draws_;
  size_t next_ = 0;
};

// Runs a whole one-level campaign with its saves in a folder of its own. Each test begins with the
// level started and its opening still holding game time.
class DirectorTest : public ::testing::Test {
 protected:
  DirectorTest() {
    // The random suffix keeps test processes that run at the same time out of each other's saves.
    folder = fs::temp_directory_path() /
             ("conquista-director-" + std::to_string(std::random_device{}()));
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder);
    // Must be in place before the level starts, because that is when the bases draw their types.
    // 0.5 gives each of them ATAQUE.
    scene.random().SetSource(std::make_unique<ScriptedDraws>(std::vector<float>{0.5f}));
    // The name is split because a is a hexadecimal digit: written in one piece, it would be read
    // as part of the escape before it.
    run = content::BuildRun(scene, art,
                            {Duel("Andaluc\xC3\xAD"
                                  "a")});
    scene.Frame(0);  // the campaign manager loads the progress
    level = &content::StartLevel(run, *run.levels[0]);
    scene.Frame(0);  // the level starts
  }
  // remove_all also deletes a plain file, which is what one test puts at this path.
  ~DirectorTest() override { fs::remove_all(folder); }

  // Looks the object up on each call, so the helpers built on it still work after a test destroys
  // the level and starts another.
  GameObject& Named(const char* name) { return engine::Require(scene.Find(name), name); }
  Base& B(const char* name) { return *Named(name).GetComponent<Base>(); }
  game::PlayerStats& S(const char* name) { return *Named(name).GetComponent<game::PlayerStats>(); }
  GameManager& director() { return *Named("GameManager").GetComponent<GameManager>(); }
  game::TheManager& campaign() { return *Named("TheManager").GetComponent<game::TheManager>(); }
  // Ends the opening at once: later frames then run game time.
  void SkipOpening() {
    // The gate opens once the opening's normalized time is above 1, so playing from 1.5 is already
    // past it. The frame of zero length lets the director notice without moving any timer.
    director().InitialAnimation->Play("Opening", 0, 1.5f);
    scene.Frame(0);
  }

  fs::path folder;
  engine::Scene scene;
  content::Art art = content::MakeArt();
  content::Run run;
  // The running instance, not the template in run.levels. A test that destroys it has to store the
  // new one here.
  GameObject* level = nullptr;
};

}  // namespace

TEST(TipoRnd, DrawsMapToCodesByTruncation) {
  struct Case {
    float draw;
    const char* code;
  };
  // Truncation goes toward zero, so -0.5 becomes 0 and not -1, and 0.999 is not rounded up. The
  // codes thus get uneven shares of the range: ATAQUE 1.5 wide, DEFENSA and VELOCIDAD 1 each,
  // GENERACION 0.5.
  for (Case c : {Case{-0.5f, "ATAQUE"},
                 {0, "ATAQUE"},
                 {0.999f, "ATAQUE"},
                 {1.0f, "DEFENSA"},
                 {1.99f, "DEFENSA"},
                 {2.0f, "VELOCIDAD"},
                 {3.0f, "GENERACION"},
                 {3.5f, "GENERACION"}})
    EXPECT_EQ(GameManager::TipoForDraw(c.draw), c.code) << c.draw;
}

TEST_F(DirectorTest, StartUpGivesTypesThenFirstBasesSilently) {
  EXPECT_EQ(B("B1").DuenioBase1(), &Named("Jugador1"));
  EXPECT_EQ(B("B2").DuenioBase1(), &Named("IA1"));
  EXPECT_EQ(B("B3").DuenioBase1(), nullptr);
  for (const char* name : {"B1", "B2", "B3"}) EXPECT_EQ(B(name).Tipo(), "ATAQUE") << name;
  // The stat starts at 1 and the base adds one. It counts because the base already has its type
  // when it gets its owner.
  EXPECT_EQ(S("Jugador1").Ataque(), 2) << "the first base's type counts for its owner";
  EXPECT_EQ(S("IA1").Ataque(), 2);
  EXPECT_FALSE(Named("B1").GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_EQ(scene.screen().orientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(scene.time().timeScale(), 0) << "the opening holds game time";
}

TEST_F(DirectorTest, GenerationFirstBaseKeepsItsThreeTroopsPerTick) {
  // Types are drawn only as a level starts, so the fixture's level has to go and another start
  // once the new draws are set. 3.2 truncates to 3, which is GENERACION.
  scene.Destroy(*level);
  scene.Frame(0);
  scene.random().SetSource(std::make_unique<ScriptedDraws>(std::vector<float>{3.2f}));
  level = &content::StartLevel(run, *run.levels[0]);
  scene.Frame(0);
  // The owner arrives after the type, and that must not put the growth back to the ordinary
  // amount.
  EXPECT_EQ(B("B1").Incremento(), 3);
  EXPECT_EQ(B("B2").Incremento(), 3);
}

TEST_F(DirectorTest, OpeningGateOpensOnlyAboveOne) {
  auto& opening = *director().InitialAnimation;
  // Exactly 1.0 is the edge: the comparison is strict, so game time stays held here and is
  // released by the slightest step beyond.
  opening.Play("Opening", 0, 1.0f);
  scene.Frame(0);  // no time passes: the gate reads exactly 1.0
  EXPECT_EQ(scene.time().timeScale(), 0);
  opening.Play("Opening", 0, 1.0001f);
  scene.Frame(0);
  EXPECT_EQ(scene.time().timeScale(), 1);
  EXPECT_TRUE(director().initialAnimationDone());
  scene.time().SetTimeScale(0);  // a pause
  opening.Play("Opening", 0, 0);
  scene.Frame(0);
  EXPECT_EQ(scene.time().timeScale(), 0) << "the gate is not consulted again";
}

TEST_F(DirectorTest, OpeningRunsOnUnscaledTimeAndReleasesGameTime) {
  // Game time stands at 0 meanwhile, so an opening that ran on it would never end. The limit of 60
  // frames, 1.875 s, makes such a failure end the loop instead of hanging the test.
  for (int i = 0; i < 60 && scene.time().timeScale() == 0; ++i) scene.Frame(1.0f / 32);
  EXPECT_EQ(scene.time().timeScale(), 1);
  EXPECT_GT(scene.time().unscaledTime(), 1.5);
  EXPECT_LT(scene.time().unscaledTime(), 1.6);
}

TEST_F(DirectorTest, DefeatShowsItsPanelStopsTimeAndCleansPackets) {
  SkipOpening();
  // Stands in for a packet in flight: the clean-up finds packets by this tag.
  scene.CreateObject("stray").SetTag("Trop");
  scene.log().Clear();
  // This is the player's only base, so losing it is the defeat. The victory is reported before any
  // frame runs, which leaves the director to choose between both in the same one.
  B("B1").DuenioBase1(Named("IA1"));
  director().OthersDefeated(true);  // the same frame: defeat wins
  scene.Frame(1.0f / 32);
  EXPECT_TRUE(director().CDerrota->activeSelf());
  EXPECT_FALSE(director().CVictoria->activeSelf());
  EXPECT_EQ(director().EstadoPartida, GameManager::kEnded);
  EXPECT_EQ(scene.time().timeScale(), 0);
  EXPECT_TRUE(Named("GameManager").GetComponent<engine::AudioSource>()->mute());
  // The panel shows in the frame that ends the match, but the packets are checked only after one
  // more.
  scene.Frame(1.0f / 32);
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Trop").empty());
  EXPECT_EQ(campaign().Progress(), "Tutorial") << "nothing saved";
  for (const std::string& line : scene.log().lines())
    EXPECT_EQ(line.find("Guardado"), std::string::npos);
}

// Game time stops at the end, so nothing that fades on it may be left behind the panels:
// the damage labels and shield marks go as either panel shows.
TEST_F(DirectorTest, EitherEndTakesAwayTheDamageLabelsAndShieldMarks) {
  for (bool victory : {true, false}) {
    SCOPED_TRACE(victory ? "victory" : "defeat");
    // The victory round ended its match, and an ended match takes no second result, so the defeat
    // needs a fresh level.
    if (!victory) {
      scene.Destroy(*level);
      scene.Frame(0);
      level = &content::StartLevel(run, *run.levels[0]);
      scene.Frame(0);
    }
    SkipOpening();
    for (const char* name : {"B1", "B2", "B3"}) {
      // A hit of 0 brings up a label without costing troops. The single frame before the end is
      // far less than the label's half second, so only the end of the match can have removed it.
      B(name).RecibeDamage(0);
      B(name).ShowBlocked();
    }
    scene.Frame(1.0f / 32);
    if (victory) {
      director().OthersDefeated(true);
    } else {
      B("B1").DuenioBase1(Named("IA1"));
    }
    scene.Frame(1.0f / 32);
    ASSERT_EQ(director().EstadoPartida, GameManager::kEnded);
    for (const char* name : {"B1", "B2", "B3"}) {
      SCOPED_TRACE(name);
      // Counts hidden children too: the labels must be gone, not just switched off.
      EXPECT_EQ(B(name).TextoDamage->gameObject().parent()->childCount(), 1u)
          << "the template alone";
      EXPECT_FALSE(B(name).blocked());
      EXPECT_FALSE(B(name).blockedMark->activeSelf());
    }
  }
}

TEST_F(DirectorTest, VictorySavesThenReloadsAndLaterLossesChangeNothing) {
  SkipOpening();
  // Cleared after the opening so that the list below can name every line the victory writes, in
  // order: the save comes first and the reload after it.
  scene.log().Clear();
  int keepAsked = 0;
  scene.storage().SetKeeper([&keepAsked] { ++keepAsked; });
  director().OthersDefeated(true);
  scene.Frame(1.0f / 32);
  EXPECT_EQ(keepAsked, 1) << "a saved win asks to keep the data folder";
  EXPECT_TRUE(director().CVictoria->activeSelf());
  EXPECT_EQ(director().EstadoPartida, GameManager::kEnded);
  EXPECT_EQ(scene.time().timeScale(), 0);
  EXPECT_THAT(std::vector<std::string>(scene.log().lines().begin(), scene.log().lines().end()),
              ElementsAre("1", "0", "Save concedido",
                          "Guardado - Andaluc\xC3\xAD"
                          "a",
                          "Cargado - Andaluc\xC3\xAD"
                          "a"));
  // The player loses the last base after winning. The director must ignore it, as the state is
  // already kEnded.
  B("B1").DuenioBase1(Named("IA1"));
  scene.Frame(1.0f / 32);
  EXPECT_FALSE(director().CDerrota->activeSelf()) << "the match is over";
}

TEST_F(DirectorTest, VictoryThatCannotBeSavedSaysSoKeepsTheWinAndCleansPackets) {
  SkipOpening();
  scene.CreateObject("stray").SetTag("Trop");
  fs::remove_all(folder);
  // With a plain file at this path the data folder can't be created, so the save fails. The stream
  // is a temporary and closes the file at the end of the statement.
  std::ofstream(folder) << "a file where the data folder should be";
  director().OthersDefeated(true);
  scene.Frame(1.0f / 32);
  EXPECT_FALSE(scene.storage().askedToKeep()) << "nothing saved, nothing to keep";
  EXPECT_TRUE(director().CVictoria->activeSelf());
  ASSERT_TRUE(director().saveFailedNotice);
  EXPECT_TRUE(director().saveFailedNotice->activeInHierarchy()) << "said on the victory panel";
  // Progress is read from the running campaign, not from disk, so the win counts even though no
  // file holds it.
  EXPECT_EQ(campaign().Progress(),
            "Andaluc\xC3\xAD"
            "a")
      << "the win is kept for the rest of the run";
  EXPECT_EQ(campaign().failedSaves(), 1u);
  scene.Frame(1.0f / 32);
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Trop").empty()) << "packets go whatever the save did";
}

TEST_F(DirectorTest, EndPanelButtonLeavesForTheMenu) {
  SkipOpening();
  director().OthersDefeated(true);
  scene.Frame(1.0f / 32);
  // A Ref turns false once its object is destroyed, while the raw level pointer would dangle.
  // After the next frame only this one may be asked.
  engine::Ref<GameObject> instance(*level);
  director().btnMainMenuVictory->onClick.Invoke();
  // The click itself restores game time, shows the menu and hides the level. The instance is
  // destroyed only by the frame that follows.
  EXPECT_EQ(scene.time().timeScale(), 1);
  EXPECT_TRUE(run.menu->activeSelf());
  EXPECT_FALSE(level->activeSelf());
  scene.Frame(1.0f / 32);
  EXPECT_FALSE(instance) << "the instance is gone; the template stays";
  EXPECT_FALSE(run.levels[0]->activeSelf());
  // The campaign remembers the template, which outlives the instance, so the level can be started
  // again.
  EXPECT_EQ(campaign().LevelLoaded(), run.levels[0]);
}

TEST_F(DirectorTest, EndPanelButtonsDarkenWhilePressedAndClickPastTheirLevel) {
  SkipOpening();
  // Both buttons can be tried on one level before the match ends, since a release that is not a
  // click leaves the level running.
  for (bool victory : {true, false}) {
    engine::Button& button =
        victory ? *director().btnMainMenuVictory : *director().btnMainMenuDefeat;
    auto& face = *button.gameObject().GetComponent<engine::Image>();
    ASSERT_EQ(button.targetGraphic.Get(), &face) << victory;
    EXPECT_EQ(face.color(), button.normalColor);
    button.PointerDown({});
    EXPECT_EQ(face.color(), button.pressedColor) << "pressed, the button darkens";
    // The false marks a release that does not click: the colour returns but the level stays. With
    // true, further down, the button leaves for the menu.
    button.PointerUp({}, false);
    EXPECT_EQ(face.color(), button.normalColor);
  }
  director().OthersDefeated(true);
  scene.Frame(1.0f / 32);
  engine::Button& button = *director().btnMainMenuVictory;
  button.PointerDown({});
  button.PointerUp({}, true);
  scene.Frame(1.0f / 32);  // the level is gone
  // The click plays from the manager's source, outside the level. From here on the button must not
  // be touched, as it went with its level.
  auto* clicks = run.manager->GetComponent<engine::AudioSource>();
  ASSERT_NE(clicks, nullptr);
  EXPECT_EQ(clicks->clip(), art.clickSound);
  EXPECT_TRUE(clicks->isPlaying()) << "the click outlives the panel that made it";
}

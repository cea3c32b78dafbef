// The house cards in a built run: which way out of a level brings one, and its close
// button.
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "battle/GameManager.h"
#include "campaign/TheManager.h"
#include "content/AdCardBuilder.h"
#include "content/Art.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AdManager.h"

using engine::GameObject;

namespace {

const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

const std::string kAndalucia =
    "Andaluc\xC3\xAD"
    "a";

// A duel nobody can win: the two bases are out of each other's reach.
content::LevelData Standoff(const std::string& name) {
  content::LevelData level = Duel(name);
  level.bases = {{.name = "B1", .position = {-10, 0}}, {.name = "B2", .position = {10, 0}}};
  return level;
}

// A window's run of two standoffs with the campaign's first level already won, the first one
// played for a little over the 3 minutes between cards.
struct AdvertisedRun {
  AdvertisedRun() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    WriteBytes(folder.path() / game::TheManager::kSaveFile,
               R"({"Progress":")" + kAndalucia + "\"}");
    content::BuildHouseInterstitial(scene, SharedArt());
    run = content::BuildRun(scene, SharedArt(), {Standoff(kAndalucia), Standoff("Galicia")});
    scene.Frame(0);
    Click("btnPlay");
    Click("1");
    scene.Frame(0);
    director().InitialAnimation->Play("Opening", 0, 1.5f);
    for (int frame = 0; frame < 3 * 190; ++frame) scene.Frame(1.0f / 3);
  }
  game::GameManager& director() {
    return *scene.Find("GameManager")->GetComponent<game::GameManager>();
  }
  void Click(const std::string& name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  bool CardShown() { return scene.Find("AdCard") != nullptr; }

  TempDir folder;
  engine::Scene scene;
  content::Run run;
};

}  // namespace

TEST(Adverts, OnlyTheWayBackToTheMenuFromAnEndPanelBringsACard) {
  struct Case {
    const char* button;
    bool paused;  // left through the pause menu rather than an end panel
    bool card;
  } const cases[] = {
      {"btnMainMenuVictory", false, true},
      {"btnRetryVictory", false, false},  // straight into a new battle
      {"btnNextLevel", false, false},     // likewise
      {"btnExitMenu", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    AdvertisedRun run;
    ASSERT_EQ(run.director().EstadoPartida, 0) << "the duel is still being played";
    if (c.paused) {
      run.Click("btnPause");
    } else {
      run.director().OthersDefeated(true);
    }
    run.scene.Frame(1.0f / 60);
    run.Click(c.button);
    run.scene.Frame(1.0f / 60);
    run.scene.Frame(1.0f / 60);
    EXPECT_EQ(run.CardShown(), c.card);
    EXPECT_EQ(run.run.manager->GetComponent<game::AdManager>()->shown(), c.card ? 1 : 0);
  }
}

TEST(Adverts, TheCardClosesAtOnceWhenTapped) {
  AdvertisedRun run;
  run.director().OthersDefeated(true);
  run.scene.Frame(1.0f / 60);
  run.Click("btnMainMenuVictory");
  run.scene.Frame(1.0f / 60);
  run.scene.Frame(1.0f / 60);
  ASSERT_TRUE(run.CardShown());
  run.Click("btnCloseAd");
  EXPECT_FALSE(run.CardShown());
  EXPECT_NE(run.scene.Find("MenuInicial"), nullptr) << "the menu is there beneath";
}

// On a phone held sideways (844 x 390 CSS px at scale 3) the card's close button takes a
// finger: at least 44 CSS px both ways, wholly on the screen.
TEST(Adverts, TheCloseButtonTakesAFingerOnAPhone) {
  AdvertisedRun run;
  run.scene.screen().SetSize(2532, 1170);
  run.scene.screen().SetDensity(3);
  run.director().OthersDefeated(true);
  run.scene.Frame(1.0f / 60);
  run.Click("btnMainMenuVictory");
  run.scene.Frame(1.0f / 60);
  run.scene.Frame(1.0f / 60);
  ASSERT_TRUE(run.CardShown());
  const engine::Rect close =
      run.scene.Find("btnCloseAd")->GetComponent<engine::RectTransform>()->ScreenRect();
  const float density = run.scene.screen().density();
  EXPECT_GE(close.size().x / density, 44);
  EXPECT_GE(close.size().y / density, 44);
  EXPECT_GE(close.min.x, 0);
  EXPECT_GE(close.min.y, 0);
  EXPECT_LE(close.max.x, 2532);
  EXPECT_LE(close.max.y, 1170);
}

// The pause of the first two tutorials: the levels' pause menu, opened by its button,
// Escape, P or a lost focus, and its ways out (a fresh first battle, or the main menu).
#include "TutorialFixture.h"

#include "campaign/PauseFunctionsButtons.h"

using engine::GameObject;

namespace {

enum class Screen { kFirstBattle, kAbilities };

// The same names label the traces and find the running instance in Enter, so they have to be the
// names the instances carry in the scene.
const char* NameOf(Screen screen) {
  return screen == Screen::kFirstBattle ? content::kFirstTutorialName
                                        : content::kAbilitiesScreenName;
}

// Kept free of ::testing::Test so that a plain TEST can build one per loop pass, each with its own
// scene, storage folder and campaign. Enter must run first: pause() and Launch() look up objects
// that belong to a running screen.
class TutorialPause : public TutorialRun {
 public:
  // The screen as a player reaches it, its opening played out.
  GameObject& Enter(Screen screen) {
    StartFirst();
    if (screen == Screen::kAbilities) {
      // The abilities screen is reached by winning: giving the enemy base to the player ends the
      // battle, one frame later the victory panel's button can be clicked, and 40 frames of 1/32 s
      // (1.25 s) let the next screen open.
      B("BaseEnemiga").DuenioBase1(Team("Jugador1"));
      Frames(1);
      Click("btnMainMenuVictory");
      Frames(40);
    }
    return Object(NameOf(screen));
  }
  game::PauseFunctionsButtons& pause() {
    return *Object("PauseMenu").GetComponent<game::PauseFunctionsButtons>();
  }
  // Keys and window events last exactly one frame. Without the second SetFrame, a held key or a
  // repeated focus loss could leak into the frames a test runs next.
  void Input(const std::vector<engine::Key>& keys, engine::WindowEvents window = {}) {
    scene.input().SetFrame({}, 0, keys, window);
    Frames(1);
    scene.input().SetFrame({}, 0);
  }
  // Packets of the first battle, in flight.
  void Launch() {
    // Four frames are 0.125 s, enough for packets to appear but not to land. The assertion keeps
    // later checks for an empty "Trop" list from passing merely because nothing was launched.
    B("BaseAliada").LanzarTropas(Object("BaseNeutral"), 20, false);
    Frames(4);
    ASSERT_FALSE(scene.FindGameObjectsWithTag("Trop").empty());
  }
};

// The form for TEST_F, where one run per test is enough.
class TutorialPauseTest : public ::testing::Test, public TutorialPause {};

}  // namespace

TEST(TutorialPauseWays, TheButtonEscapePAndALostFocusPauseAndResumeResumes) {
  enum class Way { kButton, kEscape, kP, kFocus };
  for (Screen screen : {Screen::kFirstBattle, Screen::kAbilities}) {
    for (Way way : {Way::kButton, Way::kEscape, Way::kP, Way::kFocus}) {
      SCOPED_TRACE(testing::Message() << NameOf(screen) << ", way " << static_cast<int>(way));
      TutorialPause t;
      t.Enter(screen);
      ASSERT_NE(t.scene.Find("PauseMenu"), nullptr);
      ASSERT_FALSE(t.pause().IsOpen());
      switch (way) {
        case Way::kButton:
          // Click only invokes the handler, so this way runs its own frame; Input already includes
          // one.
          t.Click("btnPause");
          t.Frames(1);
          break;
        case Way::kEscape:
          t.Input({engine::Key::Escape});
          break;
        case Way::kP:
          t.Input({engine::Key::P});
          break;
        case Way::kFocus:
          t.Input({}, {.focusLost = true});
          break;
      }
      EXPECT_TRUE(t.pause().IsOpen());
      EXPECT_EQ(t.scene.time().timeScale(), 0);
      t.Click("btnReanude");
      t.Frames(1);
      EXPECT_FALSE(t.pause().IsOpen());
      EXPECT_EQ(t.scene.time().timeScale(), 1);
    }
  }
}

TEST_F(TutorialPauseTest, WhilePausedATouchOnABaseDoesNothingInTheFirstBattle) {
  Enter(Screen::kFirstBattle);
  game::GameManagerTutorial1& d = director();
  Input({engine::Key::P});
  Tap("BaseAliada");
  EXPECT_EQ(controls().PuntoOrigen(), nullptr);
  EXPECT_EQ(d.PendingStep(), 1);
  // P toggles, so this second press resumes. Repeating the identical tap shows that the first was
  // ignored because of the pause, not because it missed the base.
  Input({engine::Key::P});
  Tap("BaseAliada");
  EXPECT_EQ(controls().PuntoOrigen(), &Object("BaseAliada")) << "resumed, the touch selects";
  EXPECT_EQ(d.PendingStep(), 2);
}

TEST_F(TutorialPauseTest, RestartPlaysTheFirstBattleAfreshFromItsOpening) {
  // A Ref turns false once its object is destroyed, which a plain reference could not show. The
  // tap and the launch give the restart something to discard: a chain already at step 2 and
  // packets in flight.
  engine::Ref<GameObject> old = Enter(Screen::kFirstBattle);
  Tap("BaseAliada");
  Launch();
  Click("btnPause");
  Frames(1);
  // Cleared here so that the later search for errors covers the restart alone.
  scene.log().Clear();
  Click("btnBeguinAgain");
  Frames(1);
  EXPECT_FALSE(old) << "the old instance is gone";
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Trop").empty());
  GameObject& fresh = Object(content::kFirstTutorialName);
  EXPECT_NE(&fresh, run.tutorials.first) << "a clone, not the template";
  game::GameManagerTutorial1& d = director();
  EXPECT_EQ(d.PendingStep(), 1);
  EXPECT_FALSE(d.initialAnimationDone());
  EXPECT_EQ(scene.time().timeScale(), 0) << "its opening holds game time";
  EXPECT_FALSE(pause().IsOpen());
  EXPECT_FALSE(run.menu->activeSelf());
  EXPECT_EQ(campaign().LevelLoaded(), nullptr) << "the campaign manager is not told";
  EXPECT_THAT(Log(), ::testing::Not(::testing::Contains(::testing::StartsWith("Error"))));
  // The opening advances although the time scale is 0; 56 frames are 1.75 s, past its 1.5 s, after
  // which the scale returns to 1.
  Frames(kOpeningFrames);
  EXPECT_TRUE(Shown(d.Step_TouchBase));
  EXPECT_EQ(scene.time().timeScale(), 1);
}

TEST(TutorialPauseWays, BackToTheMainMenuLeavesEitherScreenAndTheAbilitiesHaveNoRestart) {
  for (Screen screen : {Screen::kFirstBattle, Screen::kAbilities}) {
    SCOPED_TRACE(NameOf(screen));
    TutorialPause t;
    engine::Ref<GameObject> instance = t.Enter(screen);
    if (screen == Screen::kFirstBattle) t.Launch();
    // Reached through the instance while the menu is still closed, so the check concerns what the
    // card contains, not what is on show.
    GameObject* card = instance->FindChild("PauseMenu")->FindChild("Card");
    EXPECT_EQ(card->FindChild("btnBeguinAgain") != nullptr, screen == Screen::kFirstBattle);
    t.Click("btnPause");
    t.Frames(1);
    t.Click("btnExitMenu");
    t.Frames(1);
    EXPECT_FALSE(instance) << "its instance is gone";
    EXPECT_TRUE(t.run.menu->activeSelf());
    EXPECT_NE(t.scene.Find("btnPlay"), nullptr) << "the main panel it was started from";
    EXPECT_TRUE(t.scene.FindGameObjectsWithTag("Trop").empty());
    // Both names are checked for either screen, since the abilities are entered by way of the
    // first battle and neither may remain.
    EXPECT_EQ(t.scene.Find(content::kFirstTutorialName), nullptr);
    EXPECT_EQ(t.scene.Find(content::kAbilitiesScreenName), nullptr);
  }
}

TEST_F(TutorialPauseTest, APauseTakenAsTheFirstBattleIsWonClosesAndNothingResumesGameTime) {
  Enter(Screen::kFirstBattle);
  Input({engine::Key::P});
  ASSERT_TRUE(pause().IsOpen());
  // The win comes while the time scale is already 0. It must close the pause without restoring the
  // scale, or the battle would run on behind the victory panel.
  B("BaseEnemiga").DuenioBase1(Team("Jugador1"));
  Frames(1);
  EXPECT_FALSE(pause().IsOpen());
  // Resume and Escape both act on the pause in an ordinary battle; after the win neither may bring
  // the scale back to 1, even two frames later.
  Click("btnReanude");
  Input({engine::Key::Escape});
  Frames(2);
  EXPECT_EQ(scene.time().timeScale(), 0);
  EXPECT_TRUE(Object("CVictoria").activeSelf());
}

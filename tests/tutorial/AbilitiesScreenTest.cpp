// The abilities screen: one panel open at a time, the neutral one after the opening, the
// way on once all five abilities were visited, and what it leaves behind.
#include "TutorialFixture.h"

#include "tutorial/TropasTutorial1.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// Kept free of `::testing::Test`, so that a plain test can build one as a local variable and get a
// fresh game for each case; the fixture below joins the two.
class AbilitiesScreen : public TutorialRun {
 public:
  static constexpr int kOpeningFrames = 36;  // past its one second

  // Straight from the first battle's victory, as a player gets here.
  game::GameManagerTutorial2& Enter(bool playOpening = true) {
    // Handing the enemy's base to the player's team wins the battle without playing it. The frame
    // after it lets the game act on the victory before its button is clicked, and the one after
    // the click lets the screen start.
    StartFirst();
    B("BaseEnemiga").DuenioBase1(Team("Jugador1"));
    Frames(1);
    Click("btnMainMenuVictory");
    Frames(1);
    // Without this the caller gets the screen while its opening still runs.
    if (playOpening) Frames(kOpeningFrames);
    return screen();
  }
  game::GameManagerTutorial2& screen() {
    // Looked up afresh at each call and dereferenced unchecked, so the screen must already have
    // been entered.
    GameObject& root = Object(content::kAbilitiesScreenName);
    return *root.GetComponentInChildren<game::GameManagerTutorial2>();
  }
  // Names come in the order of this list, not in the order of opening, so the neutral panel is
  // first whenever it is shown. `activeSelf` reads a panel's own flag, whatever its parents'
  // state.
  std::vector<std::string> PanelsShown() {
    game::GameManagerTutorial2& s = screen();
    std::vector<std::string> shown;
    for (const auto* panel :
         {&s._Iddle, &s._Generation, &s._Attack, &s._Infinite, &s._Defense, &s._Velocity})
      if ((*panel)->activeSelf()) shown.push_back((*panel)->name());
    return shown;
  }
  void Press(const std::string& button) {
    Click(button);
    Frames(1);
  }
};

class AbilitiesScreenTest : public ::testing::Test, public AbilitiesScreen {};

}  // namespace

TEST_F(AbilitiesScreenTest, EachButtonTogglesItsPanelAndOnlyOneIsOpen) {
  Enter(/*playOpening=*/false);
  EXPECT_THAT(PanelsShown(), ElementsAre()) << "nothing forced during the opening";
  Frames(kOpeningFrames);
  EXPECT_THAT(PanelsShown(), ElementsAre("_Iddle"));

  Press("btnAttack");
  EXPECT_THAT(PanelsShown(), ElementsAre("_Attack"));
  Press("btnDefense");
  EXPECT_THAT(PanelsShown(), ElementsAre("_Defense")) << "the open one closes";
  Press("btnDefense");
  EXPECT_THAT(PanelsShown(), ElementsAre("_Iddle")) << "pressed again, back to the neutral one";
  // The flags run Generation, Attack, Infinite, Defense, Velocity. Attack was pressed once and
  // Defense twice, so the second and fourth are set; closing Defense did not clear its flag.
  EXPECT_THAT(screen().visited(), ElementsAre(false, true, false, true, false))
      << "a press that closes still counts";
}

TEST_F(AbilitiesScreenTest, APanelOpenedDuringTheOpeningStaysBesideTheNeutralOne) {
  Enter(/*playOpening=*/false);
  Press("btnVelocity");
  // The end of the opening shows the neutral panel without closing what the player opened, so both
  // are shown until the next press closes them.
  Frames(kOpeningFrames);
  EXPECT_THAT(PanelsShown(), ElementsAre("_Iddle", "_Velocity"));
  Press("btnGeneration");
  EXPECT_THAT(PanelsShown(), ElementsAre("_Generation"));
}

// Tells distinct abilities from presses: five presses of one button are not enough, and a repeated
// button neither helps nor harms.
TEST(AbilitiesScreenExit, ShowsOnceEachOfTheFiveWasPressedWhateverTheOrder) {
  const struct {
    std::vector<std::string> presses;
    bool shown;
  } cases[] = {
      {{"btnAttack", "btnAttack", "btnAttack", "btnAttack", "btnAttack"}, false},
      {{"btnGeneration", "btnAttack", "btnInfinite", "btnDefense"}, false},
      {{"btnVelocity", "btnDefense", "btnInfinite", "btnAttack", "btnGeneration"}, true},
      {{"btnGeneration", "btnGeneration", "btnAttack", "btnInfinite", "btnDefense", "btnVelocity"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.presses));
    // A new game for each case, since visits made in one would count towards the next.
    AbilitiesScreen t;
    game::GameManagerTutorial2& s = t.Enter();
    for (const std::string& button : c.presses) {
      // Asked before each press, so an exit that shows too early is caught too. In the last case
      // five presses precede btnVelocity but only four abilities were visited, so it must still be
      // hidden.
      EXPECT_FALSE(s._btnExit->activeSelf()) << "before " << button;
      t.Press(button);
    }
    EXPECT_EQ(s._btnExit->activeSelf(), c.shown);
  }
}

TEST_F(AbilitiesScreenTest, ContinueStartsTheThirdTutorialAndRecordsItsTemplate) {
  game::GameManagerTutorial2& s = Enter();
  // Taken before leaving, so that the check further down can tell a hidden screen from a destroyed
  // one.
  engine::Ref<GameObject> instance = s.Scene_LevelTemplate;
  for (const char* button :
       {"btnGeneration", "btnAttack", "btnInfinite", "btnDefense", "btnVelocity"})
    Press(button);
  // Stops time first, so that the 1 expected below can only come from the click. The log is
  // cleared for the same reason: what it then holds was written by leaving.
  scene.time().SetTimeScale(0);
  scene.log().Clear();
  Click("_btnExit");
  EXPECT_EQ(scene.time().timeScale(), 1);
  EXPECT_THAT(Log(), ElementsAre("Level 3 Tutorial"));
  EXPECT_EQ(campaign().LevelLoaded(), run.tutorials.third) << "the template, not its clone";
  Frames(1);
  GameObject* playing = scene.Find(content::kThirdTutorialName);
  ASSERT_NE(playing, nullptr);
  EXPECT_NE(playing, run.tutorials.third);
  ASSERT_TRUE(instance) << "the screen stays, hidden";
  EXPECT_FALSE(instance->activeInHierarchy());

  // A restart (the pause menu's) plays the third tutorial afresh.
  campaign().ResetLevel();
  // The old instance and the new one share a name and `Find` gives back a single object, so the
  // active roots are counted instead.
  std::vector<GameObject*> thirds;
  for (size_t i = 0; i < scene.rootCount(); ++i)
    if (scene.root(i).name() == content::kThirdTutorialName && scene.root(i).activeSelf())
      thirds.push_back(&scene.root(i));
  EXPECT_EQ(thirds.size(), 2u) << "the caller destroys the old instance; a new one plays";
  EXPECT_NE(thirds.back(), run.tutorials.third);
}

TEST_F(AbilitiesScreenTest, PacketsLeftFlyingByTheFirstBattleAreRemoved) {
  StartFirst();
  game::BaseTutorial1& origin = B("BaseAliada");
  origin.LanzarTropas(Object("BaseNeutral"), 20, false);
  Frames(4);
  // Makes sure packets really are in flight; otherwise the empty result at the end would prove
  // nothing.
  ASSERT_FALSE(scene.FindGameObjectsWithTag("Trop").empty());
  B("BaseEnemiga").DuenioBase1(Team("Jugador1"));  // the end, while they fly
  Frames(1);
  Click("btnMainMenuVictory");
  Frames(2);
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Trop").empty());
  // Shows that the abilities screen was reached, so the packets are gone after the change of
  // screen and not in a battle that never ended.
  EXPECT_NE(scene.Find(content::kAbilitiesScreenName), nullptr);
}

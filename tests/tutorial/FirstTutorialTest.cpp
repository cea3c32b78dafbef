// The guided first battle: its chain of steps, what completes each and what does not, the
// labels, and how it ends and leads on.
#include "TutorialFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// Drives the guided battle as a plain class, not a gtest fixture, so the table-driven tests can
// build a fresh one inside each loop pass and no step, selection or slider value carries over from
// one case to the next.
class FirstTutorial : public TutorialRun {
 public:
  // Completes the pending step the way a player does.
  void CompleteStep() {
    // Only steps 1 to 3 can be completed this way. At step 4 FAIL records the failure and returns
    // at once, so the frame after the switch is not run; callers should ask for three steps at
    // most.
    switch (director().PendingStep()) {
      case 1:
        Tap("BaseAliada");
        break;
      case 2:
        // The new value is relative to the current one so that it is a real change wherever the
        // slider stands: from its starting 40 it goes to 47.
        slider().SetValue(slider().value() + 7);
        break;
      case 3:
        // Sets the owner directly, so the capture needs no launch and no frames for packets to
        // travel.
        B("BaseNeutral").DuenioBase1(Team("Jugador1"));
        break;
      default:
        FAIL() << "no step to complete";
    }
    Frames(1);
  }
  // Returns names in the fixed order of the list below, not the order in which the hints appeared.
  // Comparing the whole result therefore also catches an earlier step's hint that stayed on
  // screen.
  std::vector<std::string> HintsShown() {
    game::GameManagerTutorial1& d = director();
    std::vector<std::string> shown;
    for (const auto* hint : {&d.Step_TouchBase, &d.Step_SliderSelector, &d.Step_SliderSelectorArrow,
                             &d.Step_Conquista, &d.Step_Victoria})
      if (Shown(*hint)) shown.push_back((*hint)->name());
    return shown;
  }
  std::string LabelText(const char* name) {
    return Object(name).GetComponent<engine::Text>()->text();
  }
};

// Joins the same helpers to gtest's fixture so that TEST_F bodies can call them unqualified. It
// needs its own name because gtest does not let TEST and TEST_F share one suite, and the
// table-driven tests use FirstTutorial.
class FirstTutorialTest : public ::testing::Test, public FirstTutorial {};

}  // namespace

TEST_F(FirstTutorialTest, EachStepShowsItsHintAndItsEventLeadsToTheNext) {
  game::GameManagerTutorial1& d = StartFirst();
  EXPECT_EQ(d.PendingStep(), 1);
  EXPECT_THAT(HintsShown(), ElementsAre("Step_TouchBase"));

  Tap("BaseAliada");
  EXPECT_EQ(controls().PuntoOrigen(), &Object("BaseAliada")) << "the touch also selects";
  EXPECT_EQ(d.PendingStep(), 2);
  EXPECT_THAT(HintsShown(), ElementsAre("Step_SliderSelector", "Step_SliderSelectorArrow"));

  // The value set here is the size of the launch checked below: 60 on the slider gives a launch
  // counter of 60.
  slider().SetValue(60);
  Frames(1);
  EXPECT_EQ(d.PendingStep(), 3);
  EXPECT_THAT(HintsShown(), ElementsAre("Step_Conquista")) << "the arrow goes with its step";

  Tap("BaseNeutral");  // the launch: sixty packets, the neutral base's forty fall
  EXPECT_EQ(B("BaseAliada").ContadorLanzamientoVigente(), 60);
  Frames(64);
  EXPECT_EQ(B("BaseNeutral").DuenioBase1(), &Team("Jugador1"));
  EXPECT_EQ(d.PendingStep(), 4);
  EXPECT_THAT(HintsShown(), ElementsAre("Step_Victoria"));
  // Each step's flag must be down again by step 4; one left standing would mean an event was not
  // used up by its step.
  EXPECT_FALSE(d.event_TouchBase || d.event_SliderSelector || d.event_Conquista);
  EXPECT_THAT(Log(), ::testing::Not(::testing::Contains(::testing::StartsWith("Error"))));
}

TEST(FirstTutorial, AnyBaseTouchedCompletesTheFirstStepButOnlyAnOwnOneIsSelected) {
  const struct {
    const char* base;
    bool selected;
  } cases[] = {{"BaseAliada", true}, {"BaseEnemiga", false}, {"BaseNeutral", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    FirstTutorial fresh;
    game::GameManagerTutorial1& d = fresh.StartFirst();
    fresh.Tap(c.base);
    EXPECT_EQ(d.PendingStep(), 2);
    EXPECT_EQ(fresh.controls().PuntoOrigen() != nullptr, c.selected);
  }
}

TEST(FirstTutorial, EventsOutOfTurnCompleteNothing) {
  // Each case: the steps completed first, then an event that is not the pending one.
  enum class Event { kTouch, kSlider, kCapture };
  // `completed` is also the index of the pending step less one: {2, kTouch} completes the touch
  // and the slider, leaves step 3 pending, and then taps a base, which must not move it on.
  const struct {
    int completed;
    Event event;
  } cases[] = {{0, Event::kSlider}, {0, Event::kCapture}, {1, Event::kCapture}, {2, Event::kTouch},
               {3, Event::kTouch},  {3, Event::kSlider},  {3, Event::kCapture}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "after " << c.completed << " steps, event " << static_cast<int>(c.event));
    FirstTutorial fresh;
    game::GameManagerTutorial1& d = fresh.StartFirst();
    for (int i = 0; i < c.completed; ++i) fresh.CompleteStep();
    // Stops here if the setup did not reach the intended step, since the checks after the event
    // would then prove nothing.
    ASSERT_EQ(d.PendingStep(), c.completed + 1);
    std::vector<std::string> before = fresh.HintsShown();
    switch (c.event) {
      case Event::kTouch:
        // A touch on any base counts for step 1, the enemy's included, so this is a genuine touch
        // event that merely comes at the wrong time.
        fresh.Tap("BaseEnemiga");
        break;
      case Event::kSlider:
        fresh.slider().SetValue(fresh.slider().value() - 3);
        break;
      case Event::kCapture:
        // A base captured by the computer team, so that nothing ends.
        fresh.B("BaseNeutral").DuenioBase1(fresh.Team("IA1"));
        break;
    }
    fresh.Frames(1);
    EXPECT_EQ(d.PendingStep(), c.completed + 1);
    EXPECT_EQ(fresh.HintsShown(), before);
  }
}

TEST_F(FirstTutorialTest, ATouchDuringTheOpeningCompletesTheFirstStepUnseen) {
  game::GameManagerTutorial1& d = StartFirst(/*playOpening=*/false);
  EXPECT_EQ(slider().value(), 40) << "the launch panel's own start completed nothing";
  EXPECT_EQ(d.PendingStep(), 1);
  Tap("BaseAliada");
  EXPECT_EQ(scene.time().timeScale(), 0) << "still in the opening";
  EXPECT_EQ(d.PendingStep(), 2);
  // The hints and the stopped clock are checked before each further frame, so the tap already
  // counted must stay invisible for the whole opening.
  while (!d.initialAnimationDone()) {
    EXPECT_THAT(HintsShown(), ElementsAre()) << "no hint before the opening ends";
    EXPECT_EQ(scene.time().timeScale(), 0);
    Frames(1);
  }
  EXPECT_EQ(scene.time().timeScale(), 1) << "the frame the opening ends";
  // Time resumes in the frame the opening ends, but the hints are looked for one frame later, and
  // the first ones expected are those of step 2.
  Frames(1);
  EXPECT_THAT(HintsShown(), ElementsAre("Step_SliderSelector", "Step_SliderSelectorArrow"));
}

TEST_F(FirstTutorialTest, ATouchInTheBattlesFirstFrameIsAnswered) {
  Click("btnTutorial");
  Tap("BaseAliada");  // the finger comes down in the frame the battle's objects start
  EXPECT_THAT(Log(), ::testing::Not(::testing::Contains(::testing::StartsWith("Error"))));
  EXPECT_EQ(controls().PuntoOrigen(), &Object("BaseAliada"));
  EXPECT_EQ(director().PendingStep(), 2);
}

TEST_F(FirstTutorialTest, TheGenerationLabelCountsTheBasesAndTheTotalTheirTroops) {
  game::GameManagerTutorial1& d = StartFirst();
  EXPECT_EQ(LabelText("HUDGENERACION"), "1");
  EXPECT_EQ(LabelText("HUDGENERACIONEN"), "1");
  for (const char* name : {"BaseAliada", "BaseNeutral", "BaseEnemiga"}) {
    B(name).secondsToCount = 1e6f;  // no growth to follow
    // BaseAliada already belongs to this team, so giving it again also checks that the list gains
    // no duplicate: three names are expected below, not four.
    B(name).DuenioBase1(Team("Jugador1"));
  }
  B("BaseAliada").Ntropas1(100);
  B("BaseNeutral").Ntropas1(50);
  B("BaseEnemiga").Ntropas1(7);
  // The computer's team now has no base, which also meets the victory condition; the labels must
  // still be brought up to date in this frame. The total is 100 + 50 + 7 = 157.
  Frames(1);
  EXPECT_THAT(Names(d.Equipo1), ElementsAre("BaseAliada", "BaseNeutral", "BaseEnemiga"));
  EXPECT_EQ(LabelText("HUDGENERACION"), "3");
  EXPECT_EQ(LabelText("HUDGENERACIONEN"), "0");
  EXPECT_EQ(LabelText("HUDCantidadTotalAliado"), "157");
  EXPECT_EQ(LabelText("HUDCantidadTotalEnemigo"), "0");
  // Compares addresses, not contents: an equal copy would fail, because later changes to the
  // director's list would not reach it.
  EXPECT_EQ(d.Jugador1->GetComponent<game::PlayerStatsTutorial1>()->BasesConquistadas(), &d.Equipo1)
      << "the team's list is the director's own";
}

TEST(FirstTutorial, DefeatComesBeforeVictoryAndVictoryStopsTheMusic) {
  // The first row fixes the order: with both teams out of bases only the defeat panel may show.
  const struct {
    bool humanLoses, computerLoses;
    bool defeat, victory;
  } cases[] = {{true, true, true, false}, {false, true, false, true}, {true, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.humanLoses << c.computerLoses);
    FirstTutorial fresh;
    game::GameManagerTutorial1& d = fresh.StartFirst();
    // Each team starts with one base, so removing it empties the list; the base's owner is left as
    // it was.
    if (c.humanLoses) d.Equipo1.Remove(fresh.Object("BaseAliada"));
    if (c.computerLoses) d.Equipo2.Remove(fresh.Object("BaseEnemiga"));
    fresh.Frames(1);
    EXPECT_EQ(fresh.Shown(d.CDerrota), c.defeat);
    EXPECT_EQ(fresh.Shown(d.CVictoria), c.victory);
    EXPECT_EQ(d.EstadoPartida, game::GameManagerTutorial1::kEnded);
    EXPECT_EQ(fresh.scene.time().timeScale(), 0);
    EXPECT_EQ(d.backgroundMusic->activeSelf(), !c.victory) << "only victory silences it";
  }
}

TEST_F(FirstTutorialTest, CapturingTheEnemyWinsAndTheVictoryButtonLeadsToTheAbilities) {
  game::GameManagerTutorial1& d = StartFirst();
  // Taken before the click and kept as a Ref, which tests false once its object is destroyed, so
  // it can still be asked afterwards.
  engine::Ref<GameObject> instance = d.Scene_LevelTemplate;
  B("BaseEnemiga").DuenioBase1(Team("Jugador1"));
  Frames(1);
  ASSERT_TRUE(Shown(d.CVictoria));
  // Drops the lines logged so far, so the exact match below sees only what the click logs.
  scene.log().Clear();
  Click("btnMainMenuVictory");
  EXPECT_EQ(scene.time().timeScale(), 1);
  EXPECT_THAT(Log(), ElementsAre("Level 2 Tutorial"));
  Frames(1);
  EXPECT_FALSE(instance) << "the battle's instance is destroyed";
  EXPECT_NE(scene.Find(content::kAbilitiesScreenName), nullptr);
  EXPECT_EQ(campaign().LevelLoaded(), nullptr) << "the campaign manager is not told";
}

TEST_F(FirstTutorialTest, ACaptureSoundsForATeamsFirstBaseToo) {
  // The opening is not played, so the sounds are checked right at the start, when the two teams
  // have just received their first bases and the neutral one has no team.
  StartFirst(/*playOpening=*/false);
  EXPECT_TRUE(Object("BaseAliada").GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_TRUE(Object("BaseEnemiga").GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_FALSE(Object("BaseNeutral").GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(FirstTutorialTest, TheDefeatPanelsButtonLeadsBackToTheMainMenu) {
  game::GameManagerTutorial1& d = StartFirst();
  engine::Ref<GameObject> instance = d.Scene_LevelTemplate;
  d.Equipo1.Remove(Object("BaseAliada"));
  Frames(2);  // the panel shows, then its button starts listening
  ASSERT_TRUE(Shown(d.CDerrota));
  Click("btnMainMenuDefeat");
  Frames(1);
  EXPECT_FALSE(instance);
  EXPECT_TRUE(run.menu->activeSelf());
  // The defeat had stopped time, so the way back must set it running again for the menu.
  EXPECT_EQ(scene.time().timeScale(), 1);
}

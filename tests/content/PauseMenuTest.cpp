// A level's pause menu, its end panels' restart and next-level buttons, as a run builds
// them: what they show, what they block, and where they lead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "battle/Base.h"
#include "battle/GameManager.h"
#include "campaign/PauseFunctionsButtons.h"
#include "campaign/ResetLevel.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/Run.h"
#include "control/Controls.h"
#include "localisation/ObtenerTexto.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using game::PauseFunctionsButtons;

namespace {

// The bytes C3 AD are the UTF-8 form of the accented i. The literal is split because a hex escape
// runs on through the hex digits after it: "\xADa" would be read as one escape, not as a byte
// followed by the letter "a".
const std::string kAndalucia =
    "Andaluc\xC3\xAD"
    "a";

// A function-local static: the art is made on the first call and reused by the matches after it.
// It also outlives them, so a run may go on using the reference it was built from.
const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

// A run of three duels in its own data folder, its first level started from the level
// selection as a player starts it.
struct Match {
  // The data folder is set before the run is built, so that saves are read and written in this
  // match's own folder. An ASSERT that fails inside Click returns from Click alone: the
  // constructor goes on and the test sees the failure only as a recorded one.
  Match() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(),
                            {Duel(kAndalucia), Duel("Galicia"), Duel("Catalunya")});
    scene.Frame(0);
    Click("btnPlay");
    Click("1");
    scene.Frame(0);
  }

  // Invokes the listeners directly, with no touch and no raycast, so it works even on a button
  // that something covers. Tap and TapTogether are for the tests where what lies over a button
  // matters.
  void Click(const std::string& name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    auto& button = *object->GetComponent<engine::Button>();
    ASSERT_TRUE(button.IsInteractable()) << name;
    button.onClick.Invoke();
  }
  // Looked up afresh at each call, because a restart or the next level replaces the whole
  // instance; a reference kept from before would then point at a destroyed object.
  game::GameManager& director() {
    return *scene.Find("GameManager")->GetComponent<game::GameManager>();
  }
  game::TheManager& campaign() { return *run.manager->GetComponent<game::TheManager>(); }
  PauseFunctionsButtons& pause() {
    return *scene.Find("PauseMenu")->GetComponent<PauseFunctionsButtons>();
  }
  // In spite of the field's name this is the instance being played, not a template from
  // run.levels: the tests watch it disappear when the level is left, while the templates remain.
  GameObject& level() { return *director().Scene_LevelTemplate; }
  // The level instances playing, by template name.
  std::vector<GameObject*> Playing() {
    std::vector<GameObject*> playing;
    for (size_t i = 0; i < scene.rootCount(); ++i) {
      GameObject& root = scene.root(i);
      // An instance carries the same name as its template, so the two are told apart by address.
      // Both are roots with a GameManager child, which is what sets them apart from loose packets.
      bool isTemplate = std::find(run.levels.begin(), run.levels.end(), &root) != run.levels.end();
      if (!isTemplate && root.activeSelf() && root.FindChild("GameManager") != nullptr)
        playing.push_back(&root);
    }
    return playing;
  }
  // Moves the opening to 1.5 instead of playing it through, then runs one frame for the scene to
  // act on it. The opening holds game time, so tests that need the match under way call this
  // first.
  void SkipOpening() {
    director().InitialAnimation->Play("Opening", 0, 1.5f);
    scene.Frame(1.0f / 60);
  }
  void End(bool victory) {
    SkipOpening();
    Decide(victory);
    scene.Frame(1.0f / 60);
  }
  // The match is decided; the director sees it in the coming frame.
  void Decide(bool victory) {
    // A victory is told to the director outright, while a defeat is brought about on the map, by
    // handing the player's base B1 to IA1.
    if (victory) {
      director().OthersDefeated(true);
    } else {
      scene.Find("B1")->GetComponent<game::Base>()->DuenioBase1(*scene.Find("IA1"));
    }
  }
  // A frame in which these keys are pressed and the window may lose the focus.
  void Press(const std::vector<engine::Key>& keys, bool focusLost = false) {
    scene.input().SetFrame({}, 0, keys, {.focusLost = focusLost});
    scene.Frame(1.0f / 60);
    // Without this the next frame would still carry the keys and the lost focus.
    scene.input().SetFrame({}, 0);
  }
  // Unscaled frames, for the menus' animations.
  void Wait(float seconds) {
    // Half a second makes about 30 frames, enough for the pause card to slide fully into or out of
    // view.
    for (float t = 0; t < seconds; t += 1.0f / 60) scene.Frame(1.0f / 60);
  }
  engine::Vec2 ScreenPointOf(const char* base) {
    auto& camera =
        *scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
    return camera.WorldToScreenPoint(scene.Find(base)->position());
  }
  // Goes through the input layer, so the interface can take the finger before the map does. The
  // press and the lift need a frame each, and the last call leaves no finger on the screen.
  void Tap(engine::Vec2 at) {
    scene.input().SetFrame({{7, at, {}, engine::TouchPhase::Began}}, 0);
    scene.Frame(1.0f / 60);
    scene.input().SetFrame({{7, at, {}, engine::TouchPhase::Ended}}, 0);
    scene.Frame(1.0f / 60);
    scene.input().SetFrame({}, 0);
  }
  // One finger on each button, all down in one frame and lifted together in the next.
  void TapTogether(const std::vector<std::string>& buttons) {
    std::vector<engine::Touch> down, up;
    for (const std::string& name : buttons) {
      GameObject* object = scene.Find(name);
      ASSERT_NE(object, nullptr) << name << " is not shown";
      engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
      const engine::Vec2 at = (rect.min + rect.max) * 0.5f;
      // The size before the push numbers the fingers 0, 1 and so on in the order of the names. A
      // name given twice puts two different fingers on the same button.
      const int finger = static_cast<int>(down.size());
      down.push_back({finger, at, {}, engine::TouchPhase::Began});
      up.push_back({finger, at, {}, engine::TouchPhase::Ended});
    }
    scene.input().SetFrame(down, 0);
    scene.Frame(1.0f / 60);
    scene.input().SetFrame(up, 0);
    scene.Frame(1.0f / 60);
    scene.input().SetFrame({}, 0);
  }
  void AddPackets() {
    for (int i = 0; i < 3; ++i) scene.CreateObject("Tropas").SetTag("Trop");
  }

  // Members are destroyed in reverse order: the run goes first, then the scene, and last the
  // folder the scene keeps its data in. Moving the folder down would remove it under a living
  // scene.
  TempDir folder;
  engine::Scene scene;
  content::Run run;
};

}  // namespace

TEST(PauseMenu, EachLevelHasItsMenuAndButtonsWiredWithTheirTexts) {
  Match match;
  GameObject& level = match.level();
  GameObject* menu = level.FindChild("PauseMenu");
  ASSERT_NE(menu, nullptr) << "a direct child of the instance's root";
  EXPECT_EQ(match.director().CanvasPausedMenu.Get(), menu);
  ASSERT_NE(menu->GetComponent<game::ResetLevel>(), nullptr);
  // The closed menu is hidden through its canvas while its object stays active, which is why
  // pause() can find it by name at any time.
  EXPECT_FALSE(menu->GetComponent<engine::Canvas>()->enabled()) << "out of sight until a pause";
  auto& pause = *menu->GetComponent<PauseFunctionsButtons>();
  EXPECT_EQ(pause.mPauseMenu.Get(), menu);
  EXPECT_EQ(pause.btnPause->gameObject().name(), "btnPause");
  EXPECT_EQ(pause.btnReanude->gameObject().name(), "btnReanude");

  // Each button: its click sound, then what it does; the end panels' ways out also tell
  // the adverts' pacing.
  std::vector<engine::Button*> buttons;
  // The flag takes in inactive objects too; the end panels are still hidden here, and their
  // buttons would be missed without it.
  level.GetComponentsInChildren(buttons, true);
  std::vector<std::string> names;
  for (engine::Button* button : buttons) {
    names.push_back(button->gameObject().name());
    const std::string panel = button->gameObject().parent()->name();
    // Told by the parent's name: btnNextLevel under CVictoria must have three listeners, btnPause
    // two. btnStalemateRestart sits in neither end panel, so it counts among those with two.
    const size_t expected = panel == "CVictoria" || panel == "CDerrota" ? 3u : 2u;
    EXPECT_EQ(button->onClick.listenerCount(), expected) << names.back();
  }
  EXPECT_THAT(names, testing::UnorderedElementsAre(
                         "btnPause", "btnSpeed", "btnReanude", "btnBeguinAgain", "btnExitMenu",
                         "btnRetryVictory", "btnMainMenuVictory", "btnNextLevel", "btnRetryDefeat",
                         "btnMainMenuDefeat", "btnStalemateRestart"));

  // Paths run from the level's root, one child name per step. The three ways back to the menu
  // share text 29.
  const std::pair<const char*, int32_t> texts[] = {{"PauseMenu/Card/Title", 15},
                                                   {"PauseMenu/Card/btnReanude/Label", 16},
                                                   {"PauseMenu/Card/btnExitMenu/Label", 29},
                                                   {"CVictoria/Title", 28},
                                                   {"CVictoria/btnMainMenuVictory/Label", 29},
                                                   {"CDerrota/Title", 30},
                                                   {"CDerrota/btnMainMenuDefeat/Label", 29}};
  auto& languages = *match.run.manager->GetComponent<game::Traducciones>();
  for (const auto& [path, id] : texts) {
    GameObject* label = &level;
    // Walks down one name at a time: "CVictoria/Title" finds CVictoria, then Title. At the last
    // name find gives npos, so substr takes all that is left and the rest becomes empty. A missing
    // child ends the walk with a null label, which the assertion below reports with its path.
    for (std::string_view rest = path; label != nullptr && !rest.empty();) {
      size_t slash = rest.find('/');
      label = label->FindChild(std::string(rest.substr(0, slash)));
      rest = slash == rest.npos ? std::string_view() : rest.substr(slash + 1);
    }
    ASSERT_NE(label, nullptr) << path;
    auto* binding = label->GetComponent<game::ObtenerTexto>();
    ASSERT_NE(binding, nullptr) << path;
    EXPECT_EQ(binding->IDTexto, id) << path;
    // A label in a hidden panel has not had its text written yet, so only its id can be checked
    // here; the victory title is read again once its panel shows.
    if (label->activeInHierarchy()) {
      EXPECT_EQ(label->GetComponent<engine::Text>()->text(), languages.GetText(id)) << path;
    }
  }
  match.End(true);
  EXPECT_EQ(level.FindChild("CVictoria")->FindChild("Title")->GetComponent<engine::Text>()->text(),
            languages.GetText(28))
      << "written as the panel shows";
}

TEST(PauseMenu, TheOpenMenuBlocksTheMapAndTheClosedOneCatchesNothing) {
  Match match;
  match.SkipOpening();
  auto& controls = *match.scene.Find("Jugador1")->GetComponent<game::Controls>();
  const engine::Vec2 base = match.ScreenPointOf("B1");
  EXPECT_EQ(match.scene.ui().Raycast(base), nullptr) << "nothing over the base before";
  match.Click("btnPause");
  match.Wait(0.5f);
  engine::Graphic* hit = match.scene.ui().Raycast(base);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->canvas(), match.scene.Find("PauseMenu")->GetComponent<engine::Canvas>())
      << "the menu's shade or card takes the finger";
  match.Tap(base);
  // Tapping an own base makes it the origin of a launch, so a null origin shows that the tap never
  // reached the map. The same tap after resuming must pick B1.
  EXPECT_EQ(controls.PuntoOrigen(), nullptr) << "the map is out of reach while paused";
  auto& resume = *match.pause().btnReanude;
  engine::Rect shown = resume.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_GE(shown.min.y, 0) << "the card is in view";
  EXPECT_LE(shown.max.y, match.scene.screen().size().y) << "the card is in view";

  match.Click("btnReanude");
  match.Wait(0.5f);
  EXPECT_EQ(match.scene.ui().Raycast(base), nullptr) << "the closed menu lets the map through";
  // Screen y grows upwards from 0 at the bottom edge, so a top edge below 0 means the whole card
  // has sunk out of view.
  EXPECT_LT(resume.gameObject().GetComponent<engine::RectTransform>()->ScreenRect().max.y, 0)
      << "the card is out of view";
  match.Tap(base);
  EXPECT_EQ(controls.PuntoOrigen(), match.scene.Find("B1"));
}

TEST(PauseMenu, TheClosingMenuLetsFingersThroughAtOnce) {
  Match match;
  match.SkipOpening();
  // The point is taken before the menu opens and used after it closes, as a player's finger would
  // return to the same spot.
  const engine::Rect pause =
      match.pause().btnPause->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Vec2 pauseButton = (pause.min + pause.max) * 0.5f;
  match.Click("btnPause");
  match.Wait(0.5f);
  EXPECT_NE(match.scene.ui().Raycast(match.ScreenPointOf("B1")), nullptr);
  match.Click("btnReanude");
  match.scene.Frame(1.0f / 60);  // the menu is still sinking out of view
  EXPECT_EQ(match.scene.ui().Raycast(match.ScreenPointOf("B1")), nullptr)
      << "nothing over the base as the menu goes";
  // A real tap and not Click: if the sinking card or its shade still caught fingers, the pause
  // button would not get this one and the menu would stay closed.
  match.Tap(pauseButton);
  EXPECT_TRUE(match.pause().IsOpen()) << "a quick second tap on the pause button pauses again";
  EXPECT_EQ(match.scene.time().timeScale(), 0);
  match.Wait(0.5f);
  EXPECT_NE(match.scene.ui().Raycast(match.ScreenPointOf("B1")), nullptr)
      << "the menu shown again takes every touch";
}

TEST(PauseMenu, RestartAfterTheEndPlaysTheSameLevelAfreshAndLeavesTheSaveAsTheEndLeftIt) {
  for (bool victory : {true, false}) {
    SCOPED_TRACE(victory ? "after a victory" : "after a defeat");
    Match match;
    match.End(victory);
    // The Ref turns null once the object is destroyed, so it can be asked safely later, unlike a
    // plain reference.
    engine::Ref<GameObject> old = match.level();
    // Read after the end and compared again after the restart. A victory has already recorded the
    // level won; a defeat leaves "Tutorial", the progress of a player who has won nothing here.
    const std::string saved = ReadBytes(match.folder.path() / "SaveFile.json");
    EXPECT_EQ(saved, victory ? Cat(R"({"Progress":")", kAndalucia, R"("})")
                             : std::string(R"({"Progress":"Tutorial"})"));
    match.AddPackets();
    match.Click(victory ? "btnRetryVictory" : "btnRetryDefeat");
    match.scene.Frame(1.0f / 60);
    EXPECT_EQ(old.Get(), nullptr) << "the old instance is gone";
    std::vector<GameObject*> playing = match.Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->name(), kAndalucia);
    // LevelLoaded gives the template, not the instance, so a restart leads to the same pointer
    // although the instance is new.
    EXPECT_EQ(match.campaign().LevelLoaded(), match.run.levels[0]);
    EXPECT_TRUE(match.scene.FindGameObjectsWithTag("Trop").empty());
    EXPECT_EQ(match.director().EstadoPartida, game::GameManager::kPlaying) << "a fresh match";
    EXPECT_FALSE(match.director().CVictoria->activeSelf());
    EXPECT_FALSE(match.run.menu->activeSelf());
    EXPECT_EQ(ReadBytes(match.folder.path() / "SaveFile.json"), saved);
  }
}

TEST(PauseMenu, ExitWhilePausedShowsThePanelThatWasShowingAndKeepsTimeStopped) {
  Match match;
  match.SkipOpening();
  engine::Ref<GameObject> instance = match.level();
  match.Click("btnPause");
  match.AddPackets();
  match.Click("btnExitMenu");
  match.scene.Frame(1.0f / 60);
  EXPECT_EQ(instance.Get(), nullptr);
  EXPECT_TRUE(match.run.menu->activeSelf());
  // The level was started from the selection, so that panel must come back and not the main menu.
  EXPECT_NE(match.scene.Find("SelectionWorld"), nullptr) << "the level selection, as it was";
  EXPECT_EQ(match.scene.Find("MainMenu"), nullptr);
  EXPECT_TRUE(match.scene.FindGameObjectsWithTag("Trop").empty());
  EXPECT_EQ(match.scene.time().timeScale(), 0);
}

TEST(PauseMenu, NextLevelStartsTheFollowingLevelAndRecordsIt) {
  Match match;
  match.End(true);
  engine::Ref<GameObject> old = match.level();
  match.Click("btnNextLevel");
  // The campaign has moved on as soon as the click returns, but the old instance is only expected
  // to be gone after the following frame.
  EXPECT_EQ(match.campaign().LevelLoaded(), match.run.levels[1]);
  EXPECT_FALSE(match.run.menu->activeSelf());
  match.scene.Frame(1.0f / 60);
  EXPECT_EQ(old.Get(), nullptr);
  std::vector<GameObject*> playing = match.Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->name(), "Galicia");
  EXPECT_EQ(match.scene.time().timeScale(), 0) << "its opening holds game time";
  // The progress names the level won, Andalucía, not Galicia, which has only been started.
  EXPECT_EQ(match.campaign().Progress(), kAndalucia);

  // The last level of the run leads nowhere.
  GameObject& last = *match.run.levels.back();
  EXPECT_EQ(last.FindChild("CVictoria")->FindChild("btnNextLevel"), nullptr);
  EXPECT_NE(match.run.levels[1]->FindChild("CVictoria")->FindChild("btnNextLevel"), nullptr);
}

// Tries the ordered pairs of ways out on each screen, a button paired with itself included: 4
// paused, 9 after a victory and 4 after a defeat, with a new match for each.
TEST(PauseMenu, TwoWaysOutPressedInOneFrameLeaveTheLevelOnceByTheFirst) {
  enum class Screen { kPaused, kVictory, kDefeat };
  struct Way {
    const char* button;
    std::vector<std::string> playing;  // the levels playing once it is taken
  };
  const Way restart{"btnBeguinAgain", {kAndalucia}}, exit{"btnExitMenu", {}};
  const Way retryVictory{"btnRetryVictory", {kAndalucia}}, menuVictory{"btnMainMenuVictory", {}};
  const Way next{"btnNextLevel", {"Galicia"}};
  const Way retryDefeat{"btnRetryDefeat", {kAndalucia}}, menuDefeat{"btnMainMenuDefeat", {}};
  const std::pair<Screen, std::vector<Way>> screens[] = {
      {Screen::kPaused, {restart, exit}},
      {Screen::kVictory, {retryVictory, menuVictory, next}},
      {Screen::kDefeat, {retryDefeat, menuDefeat}}};
  for (const auto& [screen, ways] : screens) {
    for (const Way& first : ways) {
      for (const Way& second : ways) {
        SCOPED_TRACE(Cat(first.button, " then ", second.button));
        Match match;
        if (screen == Screen::kPaused) {
          match.SkipOpening();
          match.Click("btnPause");
          // The fingers land where the buttons are on the screen, so the card must have finished
          // sliding in.
          match.Wait(0.5f);
        } else {
          match.End(screen == Screen::kVictory);
        }
        match.TapTogether({first.button, second.button});
        match.scene.Frame(1.0f / 60);
        std::vector<std::string> playing;
        for (GameObject* level : match.Playing()) playing.push_back(level->name());
        // Only the first way counts. With btnExitMenu then btnBeguinAgain no level may be playing
        // and the menu shows; in the opposite order Andalucía plays and the menu stays hidden.
        EXPECT_EQ(playing, first.playing);
        EXPECT_EQ(match.run.menu->activeSelf(), first.playing.empty());
      }
    }
  }
}

TEST(PauseMenu, APauseTakenAsTheMatchIsDecidedClosesAndNothingResumesGameTime) {
  using engine::Key;
  enum class Way { kButton, kEscape, kP, kFocus };
  const std::pair<Way, const char*> ways[] = {{Way::kButton, "the pause button"},
                                              {Way::kEscape, "Escape"},
                                              {Way::kP, "P"},
                                              {Way::kFocus, "the focus lost"}};
  for (bool victory : {true, false}) {
    for (bool sameFrame : {false, true}) {
      for (const auto& [way, what] : ways) {
        SCOPED_TRACE(Cat(what, sameFrame ? " in the frame the end is seen" : " a frame before",
                         victory ? ", victory" : ", defeat"));
        Match match;
        match.SkipOpening();
        // Deciding before the pause makes a single frame handle both. Otherwise the pause gets a
        // frame of its own and the end arrives while the menu is already open.
        if (sameFrame) match.Decide(victory);
        switch (way) {
          case Way::kButton:
            match.Click("btnPause");  // as the event layer does, before the director looks
            match.scene.Frame(1.0f / 60);
            break;
          case Way::kEscape:
            match.Press({Key::Escape});
            break;
          case Way::kP:
            match.Press({Key::P});
            break;
          case Way::kFocus:
            match.Press({}, true);
            break;
        }
        if (!sameFrame) {
          match.Decide(victory);
          match.scene.Frame(1.0f / 60);
        }
        EXPECT_EQ(match.director().EstadoPartida, game::GameManager::kEnded);
        EXPECT_FALSE(match.pause().IsOpen()) << "the end panel shows, not the pause";
        // Each of these could toggle the pause or resume time in a running match. The resume
        // button is invoked without Click, whose check that the button can be used might stop the
        // test from reaching its listeners.
        match.Press({Key::Escape});
        match.Press({Key::P});
        match.pause().btnReanude->onClick.Invoke();
        match.Press({}, true);
        // Gives a late effect, such as a closing animation, time to show before game time is
        // checked.
        match.Wait(0.5f);
        EXPECT_EQ(match.scene.time().timeScale(), 0);
        EXPECT_FALSE(match.pause().IsOpen());
        EXPECT_TRUE(
            (victory ? match.director().CVictoria : match.director().CDerrota)->activeSelf());
      }
    }
  }
}

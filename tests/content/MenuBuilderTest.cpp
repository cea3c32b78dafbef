// The menu root as a run builds it: its panels wired to the menu components, the level
// buttons in campaign order, and the way back from a level won.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "LevelFixtures.h"
#include "battle/GameManager.h"
#include "campaign/ButtonsMenu.h"
#include "campaign/LevelButtonLook.h"
#include "campaign/TheManager.h"
#include "campaign/WorldLoadLevels.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/MenuBuilder.h"
#include "content/Run.h"
#include "content/TutorialBuilder.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using game::ButtonsMenu;

namespace {

// The literal is cut in two because a hex escape takes in all hex digits that follow it, and the a
// after \xAD is one.
const std::string kAndalucia =
    "Andaluc\xC3\xAD"
    "a";

// The art is made once for the suite and shared by its tests, while each test has its own folder,
// scene and run. Members are destroyed in reverse order of declaration, so run goes first, then
// scene, and last the folder that the scene's storage points at.
class MenuBuilderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art_ = new content::Art(content::MakeArt()); }
  static void TearDownTestSuite() { delete art_; }

  // Starts a run on the test's own folder. The folder and the locale are set before the run is
  // built and before the first frame loads the progress, so a test that wants saved progress or
  // records writes the files before it calls Build.
  void Build(const std::vector<content::LevelData>& levels) {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    scene.locale() = engine::Locale(FakeEnvironment({{"LANG", "en_GB"}}));
    run = content::BuildRun(scene, *art_, levels);
    scene.Frame(0);  // the progress loads, the menu wires its buttons
  }
  ButtonsMenu& menu() { return *run.menu->GetComponent<ButtonsMenu>(); }
  game::TheManager& campaign() { return *run.manager->GetComponent<game::TheManager>(); }
  // Runs the button's listeners directly, with no touch involved, and leaves a button alone when
  // it is not interactable. The ASSERT returns from Click only, so a test goes on after a missing
  // button with the failure already recorded.
  void Click(const std::string& name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    auto& button = *object->GetComponent<engine::Button>();
    if (button.IsInteractable()) button.onClick.Invoke();
  }
  // Lists the panels that scene.Find comes upon, in the fixed order of the array, so that a test
  // can compare the whole list and also catch a second panel left open.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const char* name : {"MainMenu", "OptionsMenu", "SelectionWorld", "ComprobeDelete"})
      if (scene.Find(name) != nullptr) shown.push_back(name);
    return shown;
  }
  // Whether a level entry looks locked: a dimmed face and its padlock shown.
  bool LooksLocked(const char* entry) {
    GameObject& object = *scene.Find(entry);
    auto& button = *object.GetComponent<engine::Button>();
    bool lockShown = object.FindChild("Lock")->activeSelf();
    bool dimmed = button.targetGraphic->color() != button.normalColor;
    // The two signs have to agree, and a mismatch fails here, in whichever test asked; the answer
    // itself is the padlock's state.
    EXPECT_EQ(lockShown, dimmed) << entry;
    return lockShown;
  }

  static content::Art* art_;
  TempDir folder;
  engine::Scene scene;
  content::Run run;
};

content::Art* MenuBuilderTest::art_ = nullptr;

}  // namespace

TEST_F(MenuBuilderTest, EveryButtonAndPanelIsWiredAndTheMainPanelShows) {
  Build({Duel(kAndalucia), Duel("Galicia")});
  ButtonsMenu& m = menu();
  EXPECT_EQ(m.Scene_MainMenu.Get(), run.menu);
  EXPECT_EQ(campaign()._MenuInicial.Get(), run.menu) << "the root the campaign manager shows";
  for (GameObject* level : run.levels) {
    auto& director = *level->GetComponentInChildren<game::GameManager>(true);
    EXPECT_EQ(director.Scene_MainMenu.Get(), run.menu) << "the end panels come back here";
  }
  // Pairs each reference with the object name it must lead to, so that a reference wired to a
  // different button fails as surely as an unset one.
  const std::pair<const engine::Ref<engine::Button>*, const char*> buttons[] = {
      {&m.btnPlay, "btnPlay"},
      {&m.btnOptions, "btnOptions"},
      {&m.btnExit, "btnExit"},
      {&m.btnBackOptions, "btnBackOptions"},
      {&m.btnBackSelectionWorld, "btnBackSelectionWorld"},
      {&m.btnYes, "btnYes"},
      {&m.btnNo, "btnNo"}};
  for (auto [button, name] : buttons) {
    ASSERT_TRUE(*button) << name;
    EXPECT_EQ((*button)->gameObject().name(), name);
    EXPECT_EQ((*button)->onClick.listenerCount(), 2u) << name << ": the click sound, then its own";
  }
  EXPECT_THAT(Shown(), ::testing::ElementsAre("MainMenu"));
  GameObject* logo = scene.Find(ButtonsMenu::kLogo);
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->GetComponent<engine::Animator>()->HasState(ButtonsMenu::kLogoExit));
  ASSERT_NE(m._SelectionWorld->GetComponentInChildren<game::WorldLoadLevels>(true), nullptr);

  // Two levels: two entries, the rest left unset.
  for (int number = 1; number <= ButtonsMenu::kLevels; ++number) {
    SCOPED_TRACE(number);
    // Level numbers count from 1 and run.levels from 0, so number 2 goes with run.levels[1]. From
    // 3 on, neither a button nor a scene may be set, and the rest of the loop body would have
    // nothing to look at.
    bool present = number <= 2;
    EXPECT_EQ(bool(m.LevelButton(number)), present);
    EXPECT_EQ(bool(m.LevelScene(number)), present);
    if (!present) continue;
    GameObject& entry = m.LevelButton(number)->gameObject();
    EXPECT_EQ(entry.name(), std::to_string(number));
    EXPECT_EQ(entry.tag(), "Level");
    EXPECT_EQ(m.LevelScene(number).Get(), run.levels[size_t(number) - 1]);
    EXPECT_EQ(entry.FindChild("Label")->GetComponent<engine::Text>()->text(),
              run.levels[size_t(number) - 1]->name());
  }
}

TEST_F(MenuBuilderTest, TheCampaignsTemplatesStandBehindTheirButtonsInOrder) {
  std::string error;
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  ASSERT_EQ(levels.size(), 10u) << error;
  Build(levels);
  // OrderLevel is read at the level number itself, unlike run.levels, where level 1 stands at
  // index 0.
  for (int number = 1; number <= ButtonsMenu::kLevels; ++number)
    EXPECT_EQ(menu().LevelScene(number)->name(), campaign().OrderLevel[size_t(number)]);
}

TEST_F(MenuBuilderTest, WinningLevelOneUnlocksLevelTwoOnTheWayBack) {
  Build({Duel(kAndalucia), Duel("Galicia")});
  Click("btnPlay");
  scene.Frame(0);  // the looks follow the locks before the frame is drawn
  EXPECT_FALSE(LooksLocked("1"));
  EXPECT_TRUE(LooksLocked("2"));
  Click("2");
  EXPECT_TRUE(run.menu->activeSelf()) << "a locked level does not start";
  Click("1");
  EXPECT_FALSE(run.menu->activeSelf());
  auto& director = *scene.Find("GameManager")->GetComponent<game::GameManager>();
  scene.Frame(0);
  director.InitialAnimation->Play("Opening", 0, 1.5f);
  director.OthersDefeated(true);
  scene.Frame(0.05f);
  // Checked after a frame has followed the defeat, and with an ASSERT, because all that comes next
  // rests on level one being the recorded progress.
  ASSERT_EQ(campaign().Progress(), kAndalucia);
  director.btnMainMenuVictory->onClick.Invoke();
  EXPECT_THAT(Shown(), ::testing::ElementsAre("SelectionWorld"));
  // The way back alone has to lift the lock. The dimmed face and the padlock follow it in a frame,
  // so LooksLocked is asked only after the next one.
  EXPECT_TRUE(menu().level2->interactable) << "without any further action";
  scene.Frame(0.05f);
  EXPECT_FALSE(LooksLocked("2"));
  Click("2");
  EXPECT_EQ(campaign().LevelLoaded(), run.levels[1]);
}

TEST_F(MenuBuilderTest, LevelSelectionReadsTheLoadedProgressOnItsFirstShowing) {
  // The level lookups log their index alone: which ones ran, and when.
  auto lookups = [&] {
    std::vector<std::string> found;
    // Keeps the log's order and takes two kinds of line: the exact text for Galicia and lines made
    // of digits alone. find_first_not_of gives npos when no other character is found, so "2" is
    // kept and "Level 2" is not.
    for (const std::string& line : scene.log().lines())
      if (line == "Cargado - Galicia" || line.find_first_not_of("0123456789") == std::string::npos)
        found.push_back(line);
    return found;
  };
  WriteBytes(folder.path() / "SaveFile.json", R"({"Progress":"Galicia"})");
  Build({Duel(kAndalucia), Duel("Galicia"), Duel("Catalunya"),
         Duel("Espa\xC3\xB1"
              "a")});
  EXPECT_THAT(lookups(), ::testing::ElementsAre("Cargado - Galicia"))
      << "nothing looks the progress up before it is loaded";
  Click("btnPlay");
  // The first showing adds two lookups, both giving 2, Galicia's place counted from 1. ElementsAre
  // compares the whole list, so one lookup more or fewer fails too.
  EXPECT_THAT(lookups(), ::testing::ElementsAre("Cargado - Galicia", "2", "2"));
  scene.Frame(0);
  // Galicia is the saved progress and the second of four levels, so 1 and 2 are open, 3 is the
  // next to win and 4 is still locked.
  for (const char* entry : {"1", "2", "3"}) EXPECT_FALSE(LooksLocked(entry)) << entry;
  EXPECT_TRUE(LooksLocked("4"));
}

// The saved progress and records, whether the tutorial button is pressed, and then whether it
// pulses and the level selection suggests the tutorial.
struct Invitation {
  const char* progress;
  const char* records;  // Records.json, or none
  bool pressed;
  bool pulses, suggested;
};

constexpr const char* kChainFinished = R"({"Tutorial": {"completed": true, "bestSeconds": 95}})";

class TutorialInvitationTest : public MenuBuilderTest,
                               public ::testing::WithParamInterface<Invitation> {};

TEST_P(TutorialInvitationTest, TheTutorialDrawsTheEyeUntilALevelIsWon) {
  const Invitation& c = GetParam();
  WriteBytes(folder.path() / "SaveFile.json", std::string(R"({"Progress":")") + c.progress + "\"}");
  if (c.records != nullptr) WriteBytes(folder.path() / "Records.json", c.records);
  Build({Duel(kAndalucia)});
  engine::Button& tutorial = content::TutorialButton(*run.menu);
  // The press starts the first tutorial, so the menu is put back by hand and the tutorial
  // destroyed before the sizes are taken.
  if (c.pressed) {
    tutorial.onClick.Invoke();
    run.menu->SetActive(true);  // back from the tutorials
    scene.Destroy(*scene.Find(content::kFirstTutorialName));
  }
  // Sixty frames of 1/30 s cover two seconds. A still button leaves one size in the set and a
  // pulsing one a new size in many of the frames; more than 10 counts as a pulse.
  std::set<float> sizes;
  for (int frame = 0; frame < 60; ++frame) {
    scene.Frame(1.0f / 30);
    sizes.insert(tutorial.gameObject().localScale().x);
  }
  EXPECT_EQ(sizes.size() > 10, c.pulses);
  EXPECT_LE(*sizes.rbegin(), 1.07f) << "gently";
  EXPECT_GE(*sizes.begin(), 1.0f);
  Click("btnPlay");
  EXPECT_EQ(scene.Find("btnTutorialSuggestion") != nullptr, c.suggested);
}

// The values run in the order progress, records, pressed, pulses, suggested. The third row is the
// one where the last two differ: a press ends the pulse but the suggestion stays, while a won
// level or the finished chain ends both.
INSTANTIATE_TEST_SUITE_P(Progress, TutorialInvitationTest,
                         ::testing::Values(Invitation{"Tutorial", nullptr, false, true, true},
                                           // outside the campaign: as good as nothing won
                                           Invitation{"Somewhere", nullptr, false, true, true},
                                           Invitation{"Tutorial", nullptr, true, false, true},
                                           Invitation{"Galicia", nullptr, false, false, false},
                                           // the chain finished: its last battle won
                                           Invitation{"Tutorial", kChainFinished, false, false,
                                                      false}));

TEST_F(MenuBuilderTest, TheSuggestionStartsTheTutorialAsItsButtonDoes) {
  Build({Duel(kAndalucia)});
  Click("btnPlay");
  scene.Frame(0);
  // Cleared once the panel is open, so that the exact comparison below sees nothing but the lines
  // of this press.
  scene.log().Clear();
  Click("btnTutorialSuggestion");
  EXPECT_FALSE(run.menu->activeSelf());
  EXPECT_NE(scene.Find(content::kFirstTutorialName), nullptr);
  EXPECT_THAT(std::vector<std::string>(scene.log().lines().begin(), scene.log().lines().end()),
              ::testing::ElementsAre("Level 1 Tutorial"));
  EXPECT_EQ(campaign().BtnTutorial.Get(), &content::TutorialButton(*run.menu));
  EXPECT_EQ(campaign()._Tutorial1.Get(), run.tutorials.first);
}

TEST_F(MenuBuilderTest, ALockedLevelAnswersAPressWithAShakeAndAMutedClickAndStartsNothing) {
  Build({Duel(kAndalucia), Duel("Galicia")});
  Click("btnPlay");
  scene.Frame(0);
  // Sends a touch where Click would only run listeners, because a locked entry has to answer a
  // press that starts nothing. The touch goes down at the centre of the entry, a frame passes, it
  // lifts at the same point and another frame passes. The empty input at the end keeps the lifted
  // touch out of later frames.
  auto tap = [&](const char* entry) {
    auto& rect = *scene.Find(entry)->GetComponent<engine::RectTransform>();
    engine::Rect on = rect.ScreenRect();
    engine::Vec2 at = (on.min + on.max) * 0.5f;
    scene.input().SetFrame({{3, at, {}, engine::TouchPhase::Began}}, 0);
    scene.Frame(0.01f);
    scene.input().SetFrame({{3, at, {}, engine::TouchPhase::Ended}}, 0);
    scene.Frame(0.01f);
    scene.input().SetFrame({}, 0);
  };
  auto shaking = [&](const char* entry) {
    return scene.Find(entry)->GetComponent<engine::Animator>()->GetCurrentStateInfo(0).name ==
           game::LevelButtonLook::kShake;
  };
  auto& lockedClick = *scene.Find("2")->GetComponent<game::LevelButtonLook>()->lockedClick;
  ASSERT_TRUE(LooksLocked("2"));
  tap("2");
  EXPECT_TRUE(shaking("2"));
  EXPECT_TRUE(lockedClick.isPlaying());
  EXPECT_EQ(lockedClick.clip(), art_->lockedSound);
  EXPECT_EQ(&lockedClick.gameObject(), run.manager) << "beside the button clicks";
  EXPECT_EQ(&lockedClick, scene.Find("1")->GetComponent<game::LevelButtonLook>()->lockedClick.Get())
      << "one source for every entry";
  EXPECT_TRUE(run.menu->activeSelf()) << "nothing starts";
  EXPECT_EQ(campaign().LevelLoaded(), nullptr);
  EXPECT_FALSE(shaking("1"));
  for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60);
  // Neighbours in the row stand 350 apart in x, so the place of 2 is worked out from that of 1,
  // which was not shaken.
  const engine::Vec2 rest =
      scene.Find("1")->localPosition() + engine::Vec2{350, 0};  // the next one in the row
  EXPECT_EQ(scene.Find("2")->localPosition(), rest) << "back in its place once shaken";
  tap("1");
  EXPECT_FALSE(run.menu->activeSelf()) << "an unlocked level starts";
}

TEST(MenuQuit, ShowsOnlyWhereThePlatformCanCloseTheGameAndAsksItToClose) {
  const content::Art art = content::MakeArt();
  for (bool available : {false, true}) {
    SCOPED_TRACE(available);
    TempDir folder;
    engine::Scene scene;
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    // Set before the run is built, and with a fresh scene and folder for each value, so that
    // nothing of the first pass reaches the second.
    scene.SetQuitAvailable(available);
    content::Run run = content::BuildRun(scene, art, {Duel(kAndalucia)});
    scene.Frame(0);
    GameObject* quit = scene.Find("btnQuit");
    ASSERT_EQ(quit != nullptr, available);
    if (!available) continue;
    EXPECT_EQ(quit->parent(), scene.Find("MainMenu"));
    quit->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(scene.quitRequested());
  }
}

TEST_F(MenuBuilderTest, EscapeTakesTheOptionsBackToTheMainPanel) {
  Build({Duel(kAndalucia)});
  Click("btnOptions");
  scene.input().SetFrame({}, 0, {engine::Key::Escape});
  scene.Frame(0);
  EXPECT_THAT(Shown(), ::testing::ElementsAre("MainMenu"));
}

// The main panel's buttons, and the level selection's tutorial tag among the entries, each
// keep to their own part of the screen, on wide, very wide and squarer screens alike.
TEST(MenuLayout, TheTutorialButtonAndItsTagLieApartFromEverythingOnEveryScreenShape) {
  const content::Art art = content::MakeArt();
  std::vector<content::LevelData> levels;
  for (int number = 1; number <= ButtonsMenu::kLevels; ++number)
    levels.push_back(Duel("Level " + std::to_string(number)));
  auto rectOf = [](const GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
  };
  // Holds each rectangle to the screen and compares it only with those before it in the list, so
  // each pair is checked once. Two count as apart when one ends at or before the start of the
  // other on either axis: spans of 0 to 100 and 100 to 200 in x touch and still pass.
  auto expectApartOnScreen = [&](const std::vector<GameObject*>& parts, engine::Rect screen) {
    for (size_t i = 0; i < parts.size(); ++i) {
      const engine::Rect rect = rectOf(*parts[i]);
      EXPECT_TRUE(rect.min.x >= screen.min.x && rect.min.y >= screen.min.y &&
                  rect.max.x <= screen.max.x && rect.max.y <= screen.max.y)
          << parts[i]->name() << " is off the screen";
      for (size_t j = 0; j < i; ++j) {
        const engine::Rect other = rectOf(*parts[j]);
        EXPECT_TRUE(rect.max.x <= other.min.x || other.max.x <= rect.min.x ||
                    rect.max.y <= other.min.y || other.max.y <= rect.min.y)
            << parts[i]->name() << " overlaps " << parts[j]->name();
      }
    }
  };
  for (engine::Vec2 size : {engine::Vec2{1920, 1080}, {2340, 1080}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
    TempDir folder;
    engine::Scene scene;
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    scene.SetQuitAvailable(true);
    scene.screen().SetSize(int(size.x), int(size.y));
    content::Run run = content::BuildRun(scene, art, levels);
    scene.Frame(0);
    const engine::Rect screen{{0, 0}, size};
    GameObject& main = *run.menu->FindChild("MainMenu");
    std::vector<GameObject*> parts = {scene.Find("Logo_Initial"), main.FindChild("SaveFailed")};
    for (const char* name : {"btnPlay", content::kTutorialButton, "btnOptions", "btnQuit"})
      parts.push_back(main.FindChild(name));
    expectApartOnScreen(parts, screen);

    main.FindChild("btnPlay")->GetComponent<engine::Button>()->onClick.Invoke();
    scene.Frame(0);
    GameObject& selection = *run.menu->FindChild("SelectionWorld");
    parts = {selection.FindChild("Title"), scene.Find("btnTutorialSuggestion"),
             selection.FindChild("btnBackSelectionWorld"), selection.FindChild("btnExit")};
    GameObject& grid = *selection.FindChild("Levels");
    for (size_t i = 0; i < grid.childCount(); ++i) parts.push_back(&grid.child(i));
    // Four parts named above and one entry for each level. Without the count, a grid with entries
    // missing would pass the check for overlaps.
    ASSERT_EQ(parts.size(), 4u + ButtonsMenu::kLevels);
    expectApartOnScreen(parts, screen);
  }
}

// A level card's record line lies inside the card with a margin: clear of its edge, where
// the rim and shadow run along the bottom.
TEST_F(MenuBuilderTest, TheRecordLineLiesInsideItsCardWithAMargin) {
  Build({Duel(kAndalucia), Duel("Galicia")});
  scene.screen().SetSize(1920, 1080);  // an interface unit a pixel
  Click("btnPlay");
  scene.Frame(0);
  for (const char* number : {"1", "2"}) {
    SCOPED_TRACE(number);
    GameObject& entry = *scene.Find(number);
    const engine::Rect card = entry.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect line =
        entry.FindChild("Record")->GetComponent<engine::RectTransform>()->ScreenRect();
    // Each margin is measured inwards, so a line that sticks out gives a negative one and fails. y
    // grows upwards, so min.y is the bottom edge, where twice the margin of the other sides is
    // asked for.
    EXPECT_GE(line.min.x - card.min.x, 10);
    EXPECT_GE(card.max.x - line.max.x, 10);
    EXPECT_GE(line.min.y - card.min.y, 20) << "above the bottom edge";
    EXPECT_GE(card.max.y - line.max.y, 10);
  }
}

// The first Play sends the logo away for good (a later press finds it gone, and only logs
// so), yet the game's name comes back where it stood whenever the main panel or the options
// show again, and leaves with them.
TEST_F(MenuBuilderTest, TheGamesNameComesBackToTheMenuOnceTheLogoHasGone) {
  Build({Duel(kAndalucia)});
  // Whether the menu shows the game's name: its picture drawn, all but faded in.
  auto nameShown = [&] {
    // Looks for the picture by its sprite and not by object name, so it finds the logo as well as
    // whatever stands in for it later. An alpha above 0.9 counts as shown, so a fade need not be
    // quite finished.
    std::vector<engine::Image*> images;
    run.menu->GetComponentsInChildren(images);
    for (const engine::Image* image : images)
      if (image->sprite() == art_->logo && image->isActiveAndEnabled() && image->color().a > 0.9f)
        return true;
    return false;
  };
  auto wait = [&](float seconds) {
    // Plays the time in steps of 1/60 s instead of one long frame, so that fades and timers run as
    // they do in play; wait(1) is about 60 frames.
    for (float at = 0; at < seconds; at += 1.0f / 60) scene.Frame(1.0f / 60);
  };
  ASSERT_NE(art_->logo, nullptr);
  EXPECT_TRUE(nameShown());
  Click("btnPlay");
  wait(ButtonsMenu::kLogoSeconds + 0.5f);
  EXPECT_EQ(scene.Find(ButtonsMenu::kLogo), nullptr) << "the logo is gone";
  EXPECT_FALSE(nameShown()) << "not over the level selection";
  Click("btnBackSelectionWorld");
  wait(1);
  EXPECT_TRUE(nameShown()) << "back on the main panel";
  Click("btnOptions");
  wait(1);
  EXPECT_TRUE(nameShown()) << "over the options, as before";
  Click("btnBackOptions");
  // The message expected below has to come from this second Play, so the log is emptied first.
  scene.log().Clear();
  Click("btnPlay");
  wait(1);
  EXPECT_TRUE(scene.log().Contains("Este objeto ya ha sido eliminado"));
  EXPECT_FALSE(nameShown());
  EXPECT_THAT(Shown(), ::testing::ElementsAre("SelectionWorld"));
}

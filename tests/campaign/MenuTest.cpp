// The main menu and the level selection: panel switching, unlocking from the progress,
// deleting the progress, the logo's exit and starting a level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "campaign/ButtonsMenu.h"
#include "campaign/MenuEscape.h"
#include "campaign/QuitGame.h"
#include "campaign/TheManager.h"
#include "campaign/WorldLoadLevels.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

using engine::GameObject;
using game::ButtonsMenu;
using game::TheManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

namespace fs = std::filesystem;

// Writes "+name" and "-name" to the log as its object is shown and hidden.
class ShowRecorder final : public engine::ComponentOf<ShowRecorder> {
 public:
  void OnEnable() override { scene().log().Write("+" + gameObject().name()); }
  void OnDisable() override { scene().log().Write("-" + gameObject().name()); }
};

// Writes which level the campaign manager holds at the moment its object is hidden.
class HideProbe final : public engine::ComponentOf<HideProbe> {
 public:
  // The manager is asked at the moment of hiding, so the line shows the order of two steps: had
  // the menu been hidden before the level was recorded, it would say "nothing".
  void OnDisable() override {
    TheManager& manager = *scene().Find("TheManager")->GetComponent<TheManager>();
    GameObject* loaded = manager.LevelLoaded();
    scene().log().Write("hidden holding " + (loaded ? loaded->name() : std::string("nothing")));
  }
};

// A quarter of a second is exact in binary, so repeated steps add up without drift and waits come
// out as whole frames.
constexpr float kFrame = 0.25f;

// Build is left to each test instead of the constructor, because tests differ in the names of
// their entries and in how many levels have a template. The pointers below stay null until it has
// run.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    folder =
        fs::temp_directory_path() / ("conquista-menu-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    scene.log().SetEcho(false);
    // Set before Build creates the manager, so that progress is read from and saved to this test's
    // own folder.
    scene.storage().SetDataDirectory(folder);
  }
  ~MenuTest() override { fs::remove_all(folder); }

  // A menu root as a run has it; entries named `entries` (a level's button on a child of
  // its entry, none on the entry named `bare`), the first `templates` levels with a
  // template. Started, log cleared.
  void Build(const std::vector<std::string>& entries = Numbers(), int templates = 10,
             const std::string& bare = "none") {
    GameObject& holder = scene.CreateObject("TheManager");
    manager = &holder.AddComponent<TheManager>();
    root = &scene.CreateObject("MenuRoot");
    menu = &root->AddComponent<ButtonsMenu>();
    GameObject& logo = scene.CreateObject(ButtonsMenu::kLogo, root);
    // The logo fades from 1 to 0 over two seconds of unscaled time, so its progress does not
    // depend on the game's time scale. Tests that check normalizedTime count on this length.
    engine::AnimationState exit{.name = ButtonsMenu::kLogoExit, .length = 2};
    exit.tracks.push_back({.alpha = {{0, 1}, {2, 0}}});
    logo.AddComponent<engine::Animator>(
        engine::AnimatorData{.states = {exit}, .timeMode = engine::TimeMode::kUnscaled});
    menu->_MainMenu = Panel("Main");
    menu->_OptionsMenu = Panel("Options");
    menu->_SelectionWorld = Panel("Selection");
    menu->_ComprobeDelete = Panel("Confirm");
    menu->btnPlay = AddButton("btnPlay", *menu->_MainMenu);
    menu->btnOptions = AddButton("btnOptions", *menu->_MainMenu);
    menu->btnBackOptions = AddButton("btnBackOptions", *menu->_OptionsMenu);
    menu->btnExit = AddButton("btnExit", *menu->_SelectionWorld);
    menu->btnBackSelectionWorld = AddButton("btnBackSelectionWorld", *menu->_SelectionWorld);
    menu->btnYes = AddButton("btnYes", *menu->_ComprobeDelete);
    menu->btnNo = AddButton("btnNo", *menu->_ComprobeDelete);
    for (size_t i = 0; i < entries.size(); ++i) {
      GameObject& entry = scene.CreateObject(entries[i], menu->_SelectionWorld.Get());
      entry.SetTag("Level");
      // The bare entry keeps its place in the list, but its level button stays unset.
      if (entries[i] == bare) continue;
      engine::Button& button = AddButton("Face" + entries[i], entry);
      // The level number comes from the entry's position, not from its name, so an entry called
      // "x3" in third place still supplies the button of level 3.
      if (i < ButtonsMenu::kLevels) menu->LevelButton(int(i) + 1) = button;
    }
    for (int number = 1; number <= templates; ++number) {
      // OrderLevel is indexed by the level number itself, starting from 1 here. The template
      // carries the level's name and stays inactive; what is played is a clone.
      GameObject& level = scene.CreateObject(manager->OrderLevel[size_t(number)]);
      level.SetActive(false);
      menu->LevelScene(number) = level;
    }
    // Created while its entries are active, as the menu builder does.
    selection = &menu->_SelectionWorld->AddComponent<game::WorldLoadLevels>();
    for (auto* hidden : {&menu->_OptionsMenu, &menu->_SelectionWorld, &menu->_ComprobeDelete})
      (*hidden)->SetActive(false);
    // These references are in place before the first frame, which starts the components.
    manager->_MenuInicial = root;
    menu->Scene_MainMenu = root;
    scene.Frame(kFrame);
    // What starting up logged is dropped, so that tests see just the lines their own clicks cause.
    scene.log().Clear();
  }
  static std::vector<std::string> Numbers() {
    std::vector<std::string> names;
    for (int n = 1; n <= ButtonsMenu::kLevels; ++n) names.push_back(std::to_string(n));
    return names;
  }
  GameObject& Panel(const std::string& name) {
    GameObject& panel = scene.CreateObject(name, root);
    // The recorder logs each showing and hiding of the panel, in the order they happen.
    panel.AddComponent<ShowRecorder>();
    return panel;
  }
  engine::Button& AddButton(const std::string& name, GameObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<engine::Button>();
  }
  // As a finger does: only an active, interactable button takes the click.
  void Click(const std::string& name) {
    // Find passes over hidden objects, so clicking a button on a panel that is not showing fails
    // here instead of working by accident.
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    // Searching the children as well lets a level be clicked by its entry's name, such as "3",
    // although its button sits on the child "Face3".
    auto& button = *object->GetComponentInChildren<engine::Button>();
    // A locked button swallows the click without failing, as it would for a player. A test that
    // needs the click to count must unlock the level first.
    if (button.IsInteractable()) button.onClick.Invoke();
  }
  // Reads the interactable flag alone, so it also works while the selection panel is hidden. Each
  // level's button must be set, as in a default Build.
  std::set<int> Pressable() {
    std::set<int> numbers;
    for (int n = 1; n <= ButtonsMenu::kLevels; ++n)
      if (menu->LevelButton(n)->interactable) numbers.insert(n);
    return numbers;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    // The names are tried in a fixed order, so the result says which panels show but not in which
    // order they were shown.
    for (const char* name : {"Main", "Options", "Selection", "Confirm"})
      if (scene.Find(name) != nullptr) shown.push_back(name);
    return shown;
  }
  std::vector<std::string> Log() {
    return {scene.log().lines().begin(), scene.log().lines().end()};
  }
  // The panels shown and hidden, as the recorders logged them.
  std::vector<std::string> Switches() {
    std::vector<std::string> lines;
    for (const std::string& line : scene.log().lines())
      if (line.starts_with('+') || line.starts_with('-')) lines.push_back(line);
    return lines;
  }
  void Wait(float seconds) {
    // Rounds up to whole frames: 1 s is four frames, while 2.1 s takes nine and really lasts 2.25
    // s.
    for (float t = 0; t < seconds; t += kFrame) scene.Frame(kFrame);
  }

  fs::path folder;
  engine::Scene scene;
  TheManager* manager = nullptr;
  GameObject* root = nullptr;
  ButtonsMenu* menu = nullptr;
  game::WorldLoadLevels* selection = nullptr;
};

std::set<int> UpTo(int last) {
  std::set<int> numbers;
  for (int n = 1; n <= last; ++n) numbers.insert(n);
  return numbers;
}

}  // namespace

TEST_F(MenuTest, PanelsSwitchHidingFirstAndExactlyOneShows) {
  struct Case {
    std::vector<std::string> clicks;
    std::vector<std::string> switches;  // of the last click
    std::string shown;
  };
  const Case cases[] = {
      {{"btnOptions"}, {"-Main", "+Options"}, "Options"},
      {{"btnOptions", "btnBackOptions"}, {"-Options", "+Main"}, "Main"},
      {{"btnPlay"}, {"-Main", "+Selection"}, "Selection"},
      {{"btnPlay", "btnBackSelectionWorld"}, {"-Selection", "+Main"}, "Main"},
      {{"btnPlay", "btnExit"}, {"-Selection", "+Confirm"}, "Confirm"},
      {{"btnPlay", "btnExit", "btnNo"}, {"-Confirm", "+Selection"}, "Selection"},
  };
  Build();
  // The walk back at the end of a case depends on its order: btnNo leads from Confirm to
  // Selection, and from there btnBackSelectionWorld reaches Main.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks.back());
    for (const std::string& click : c.clicks) {
      // Cleared before each click, so that after the loop the log holds the switches of the last
      // one. Hiding must be logged before showing, or two panels would be up at once.
      scene.log().Clear();
      Click(click);
    }
    EXPECT_THAT(Switches(), ElementsAreArray(c.switches));
    EXPECT_THAT(Shown(), ElementsAre(c.shown));
    // Back to the main panel for the next case.
    for (const char* back : {"btnNo", "btnBackOptions", "btnBackSelectionWorld"})
      if (scene.Find(back) != nullptr) Click(back);
  }
}

TEST_F(MenuTest, LevelNIsPressableExactlyUpToTheProgressIndexPlusOne) {
  // Galicia has index 2 and opens levels 1 to 3. A name that is no level counts like the tutorial
  // and opens level 1, and the last name stops at 10 instead of going one further.
  const std::pair<const char*, int> cases[] = {{"Tutorial", 1},
                                               {"Somewhere", 1},
                                               {"Andaluc\xC3\xAD"
                                                "a",
                                                2},
                                               {"Galicia", 3},
                                               {"Africa", 10},
                                               {"Mundial", 10}};
  Build();
  Click("btnPlay");
  EXPECT_EQ(Pressable(), UpTo(1)) << "fresh progress";
  for (auto [progress, last] : cases) {
    // Changing the progress does not touch the buttons by itself. Leaving the panel and returning
    // enables it again, and that is when WorldLoadLevels refreshes them.
    manager->Progress(progress);
    Click("btnBackSelectionWorld");
    Click("btnPlay");
    EXPECT_EQ(Pressable(), UpTo(last)) << progress;
    EXPECT_EQ(selection->levelUnlockedNumber(), manager->LevelOf(progress)) << progress;
  }
}

TEST_F(MenuTest, ReturningFromALevelWonShowsTheNextOneUnlocked) {
  Build();
  Click("btnPlay");
  Click("1");
  ASSERT_FALSE(root->activeSelf());
  // The victory is saved and read back before the menu returns, since the refresh uses the
  // progress held at the moment the panel is enabled again.
  manager->SaveData();  // the level's victory
  manager->LoadProgress();
  manager->MainMenu();
  // The selection panel was never switched off, just hidden together with its root, so showing the
  // root brings it back and refreshes its buttons.
  EXPECT_THAT(Shown(), ElementsAre("Selection")) << "the panel that was showing";
  EXPECT_EQ(Pressable(), UpTo(2)) << "without any further action";
}

TEST_F(MenuTest, DeletingTheProgressLogsWritesAndShowsTheMainPanel) {
  Build();
  manager->Progress("Galicia");
  Click("btnPlay");
  ASSERT_EQ(Pressable(), UpTo(3));
  Click("btnExit");
  scene.log().Clear();
  Click("btnYes");
  // The order is part of the check: the question closes, the reset progress is saved, and then the
  // main panel shows. A notice about a failed save can therefore be up to date when the panel
  // appears.
  EXPECT_THAT(Log(),
              ElementsAre("Bum, partida borrada", "-Confirm", "Guardado - Tutorial", "+Main"));
  EXPECT_THAT(Shown(), ElementsAre("Main"));
  EXPECT_EQ(manager->Progress(), "Tutorial");
  Click("btnPlay");
  // The buttons lock again when the selection is next enabled, not at the moment of deletion.
  EXPECT_EQ(Pressable(), UpTo(1)) << "the next visit";
}

TEST_F(MenuTest, DeletingWhenTheSaveCannotBeWrittenStillShowsTheMainPanelAndSaysSo) {
  Build();
  // The notice is a child of the main panel, so it can be seen just where the deletion ends. It
  // starts hidden.
  GameObject& notice = scene.CreateObject("SaveFailed", menu->_MainMenu.Get());
  notice.SetActive(false);
  menu->saveFailedNotice = notice;
  Click("btnPlay");
  Click("btnExit");
  fs::remove_all(folder);
  // An ordinary file now has the folder's name, so nothing can be created inside it. This makes
  // the save fail without depending on file permissions.
  std::ofstream(folder) << "a file where the data folder should be";
  scene.log().Clear();
  Click("btnYes");
  EXPECT_THAT(Shown(), ElementsAre("Main")) << "the menu is not stuck";
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_THAT(Log(), ::testing::Contains(::testing::StartsWith("No guardado - Tutorial - ")));
  EXPECT_FALSE(manager->saveError().empty());

  // Only the blocking file is removed and the folder is not made again, so the save that succeeds
  // below has to create it.
  fs::remove(folder);
  Click("btnPlay");
  Click("btnExit");
  Click("btnYes");
  EXPECT_FALSE(notice.activeSelf()) << "a later deletion that is saved clears the notice";
  EXPECT_TRUE(manager->saveError().empty());
}

TEST_F(MenuTest, PlayAfterTheLogoLeftIsOnlyLogged) {
  Build();
  Click("btnPlay");
  auto* animator = scene.Find(ButtonsMenu::kLogo)->GetComponent<engine::Animator>();
  EXPECT_EQ(animator->GetCurrentStateInfo().name, ButtonsMenu::kLogoExit);
  // Thirteen frames, 3.25 s, take the scene past the logo's removal at 3 s. The animator found
  // above goes with it and must not be used after this.
  Wait(3.1f);
  EXPECT_EQ(scene.Find(ButtonsMenu::kLogo), nullptr) << "gone 3 s after the first press";
  Click("btnBackSelectionWorld");
  scene.log().Clear();
  Click("btnPlay");
  // A missing logo costs a log line and nothing more: the panels still switch.
  EXPECT_THAT(Log(), ::testing::Contains("Este objeto ya ha sido eliminado"));
  EXPECT_THAT(Shown(), ElementsAre("Selection"));
}

TEST_F(MenuTest, PlayWhileTheLogoIsLeavingPlaysItsExitAgain) {
  Build();
  Click("btnPlay");
  Wait(1);
  GameObject* logo = scene.Find(ButtonsMenu::kLogo);
  ASSERT_NE(logo, nullptr) << "within 3 s the logo is still there";
  auto* animator = logo->GetComponent<engine::Animator>();
  // One second into a two second exit is about 0.5, which proves that the animation was well under
  // way before the second press resets it to 0.
  ASSERT_GT(animator->GetCurrentStateInfo().normalizedTime, 0.4f);
  Click("btnBackSelectionWorld");
  scene.log().Clear();
  Click("btnPlay");
  EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0) << "from the start again";
  EXPECT_THAT(Log(), ::testing::Not(::testing::Contains("Este objeto ya ha sido eliminado")));
  // 1 s and 2.25 s add up to 3.25 s since the first press. A removal counted again from the second
  // press would come at 4 s, and the logo would still be found here.
  Wait(2.1f);
  EXPECT_EQ(scene.Find(ButtonsMenu::kLogo), nullptr) << "the first destruction still holds";
}

TEST_F(MenuTest, StartingALevelRecordsItsTemplateBeforeTheMenuHides) {
  Build();
  // The probe sits on the root because starting a level hides the root, not the selection panel.
  root->AddComponent<HideProbe>();
  Click("btnPlay");
  manager->Progress("Galicia");
  // Going back and in again refreshes the buttons after the progress changed; without it, level 3
  // would still be locked and the click below would do nothing.
  Click("btnBackSelectionWorld");
  Click("btnPlay");
  scene.log().Clear();
  Click("3");
  EXPECT_THAT(Log(), ::testing::Contains("hidden holding Catalunya"));
  EXPECT_EQ(manager->LevelLoaded(), menu->Scene_Level3.Get()) << "the template, not the clone";
  EXPECT_FALSE(menu->Scene_Level3->activeSelf());
  // The clone keeps its template's name, and since the template is inactive, Find returns the
  // clone.
  GameObject* playing = scene.Find("Catalunya");
  ASSERT_NE(playing, nullptr);
  EXPECT_NE(playing, menu->Scene_Level3.Get());
  EXPECT_TRUE(menu->_SelectionWorld->activeSelf()) << "stays active inside the hidden root";
}

TEST_F(MenuTest, LevelsWithoutATemplateOnlyLog) {
  Build(Numbers(), 1);
  // The highest progress makes level 2 pressable, so the click gets as far as the missing template
  // instead of stopping at a locked button.
  manager->Progress("Mundial");
  Click("btnPlay");
  scene.log().Clear();
  Click("2");
  EXPECT_THAT(Log(), ElementsAre("LoadLevel: level 2 has no template in this run"));
  // The check for a template comes before any change: the menu stays up and no level is recorded.
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(manager->LevelLoaded(), nullptr);
}

struct BadEntry {
  const char* name;
  std::vector<std::string> entries;
  std::string bare;  // the entry without a button
  std::string error;
};

class MenuBadEntryTest : public MenuTest, public ::testing::WithParamInterface<BadEntry> {};

// The refresh walks the entries in order and throws at the bad one, in third place. The scene logs
// the exception with the component and object it came from, and the menu goes on running.
TEST_P(MenuBadEntryTest, RefreshStopsThereAndLaterEntriesKeepTheirState) {
  Build(GetParam().entries, 0, GetParam().bare);
  Click("btnPlay");
  EXPECT_THAT(Log(),
              ::testing::Contains("Error in game::WorldLoadLevels.OnEnable on \"Selection\": " +
                                  GetParam().error));
  // Looks the buttons up by their own names, since an entry may be named badly. The selection
  // panel must be showing for Find to reach them.
  auto interactable = [&](const char* entry) {
    return scene.Find(std::string("Face") + entry)->GetComponent<engine::Button>()->interactable;
  };
  EXPECT_TRUE(interactable("1"));
  EXPECT_FALSE(interactable("2")) << "locked before the bad entry";
  // With fresh progress a refreshed level 4 would be locked, so finding it pressable shows that
  // the loop stopped at the third entry.
  EXPECT_TRUE(interactable("4")) << "never reached: left as it was";
}

// "3 " and the empty name guard against a lenient number parser, which could accept the trailing
// space or read nothing as 0. The names given to the cases use letters alone, as GoogleTest does
// not accept spaces or punctuation there.
INSTANTIATE_TEST_SUITE_P(
    Entries, MenuBadEntryTest,
    ::testing::Values(
        BadEntry{"LetterInName",
                 {"1", "2", "x3", "4"},
                 "none",
                 "level entry \"x3\" is not named with a decimal level number"},
        BadEntry{"TrailingSpace",
                 {"1", "2", "3 ", "4"},
                 "none",
                 "level entry \"3 \" is not named with a decimal level number"},
        BadEntry{"EmptyName",
                 {"1", "2", "", "4"},
                 "none",
                 "level entry \"\" is not named with a decimal level number"},
        BadEntry{"NoButton", {"1", "2", "3", "4"}, "3", "level entry \"3\" has no button"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EscapeGoesBackOnePanelAsThatPanelsBackButtonDoes) {
  struct Case {
    std::vector<std::string> clicks;  // from the main panel
    std::string shown;                // after Escape
  };
  // From the main panel Escape has nowhere to go and changes nothing. From the confirmation it
  // answers like btnNo and must stop at the selection, not run on to the main panel.
  const Case cases[] = {
      {{}, "Main"},
      {{"btnOptions"}, "Main"},
      {{"btnPlay"}, "Main"},
      {{"btnPlay", "btnExit"}, "Selection"},
  };
  Build();
  root->AddComponent<game::MenuEscape>().menu = *menu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + " after " + std::to_string(c.clicks.size()) + " clicks");
    for (const std::string& click : c.clicks) Click(click);
    // The key is down for a single frame. The empty frame after it shows that one press does not
    // go on to close a second panel.
    scene.input().SetFrame({}, 0, {engine::Key::Escape});
    scene.Frame(kFrame);
    scene.input().SetFrame({}, 0);
    scene.Frame(kFrame);
    EXPECT_THAT(Shown(), ElementsAre(c.shown)) << "one panel back, and only one";
    for (const char* back : {"btnBackOptions", "btnBackSelectionWorld"})
      if (scene.Find(back) != nullptr) Click(back);
  }
  scene.input().SetFrame({}, 0, {engine::Key::P});
  scene.Frame(kFrame);
  EXPECT_THAT(Shown(), ElementsAre("Main")) << "other keys do nothing here";
}

TEST_F(MenuTest, QuitWritesThePreferencesAndAsksTheWindowToClose) {
  Build();
  auto& quit = menu->_MainMenu->AddComponent<game::QuitGame>();
  // The button is assigned before the frame that starts the component.
  quit.btnQuit = AddButton("btnQuit", *menu->_MainMenu);
  scene.Frame(kFrame);
  // A changed preference gives the quit something to write. Quitting raises a flag on the scene,
  // so the test can go on and look at the file.
  scene.preferences().SetFloat("Music", -20);
  EXPECT_FALSE(scene.quitRequested());
  Click("btnQuit");
  EXPECT_TRUE(scene.quitRequested());
  EXPECT_TRUE(fs::exists(folder / "preferences.json"));
}

// A level's pause menu and its two ways out: restart and back to the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/MenuPause.h"
#include "campaign/PauseControls.h"
#include "campaign/PauseFunctionsButtons.h"
#include "campaign/ResetLevel.h"
#include "campaign/TheManager.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

using engine::GameObject;
using game::PauseFunctionsButtons;

namespace {

// Stands for the map's controls, which the pause holds.
class MapControls final : public engine::ComponentOf<MapControls> {};

// The campaign manager, a hidden menu and a level template "Galicia" whose pause menu
// ("PauseMenu", a direct child) holds Resume, Restart and Main menu; the pause button sits
// beside it.
class PauseTest : public ::testing::Test {
 protected:
  PauseTest() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(data.path());
    auto& manager = scene.CreateObject("TheManager").AddComponent<game::TheManager>();
    menu = &scene.CreateObject("Menu");
    manager._MenuInicial = menu;
    level = &BuildTemplate();
    scene.Frame(0.01f);  // the progress loads
    // Hidden only after the first frame, so each test begins as when a level is being played, and
    // a visible menu later on means the code under test showed it.
    menu->SetActive(false);
    campaign = &manager;
  }

  // Builds the inactive object from which each played level is copied. The copies carry the same
  // name, and scene.Find passes over inactive objects, so a lookup such as "PauseMenu" reaches the
  // copy in play and gives null when no level plays, although the template still has one.
  GameObject& BuildTemplate() {
    GameObject& root = scene.CreateObject("Galicia");
    root.SetActive(false);
    GameObject& pauseMenu = scene.CreateObject("PauseMenu", &root);
    pauseMenu.AddComponent<engine::Canvas>().SetEnabled(false);
    // Pausing sets the time scale to 0, so on scaled time the opening animation would stand still
    // at its first moment.
    engine::AnimatorData data{.timeMode = engine::TimeMode::kUnscaled};
    for (const char* state : {PauseFunctionsButtons::kOpening, PauseFunctionsButtons::kClosing})
      data.states.push_back({.name = state, .length = 0.3f});
    pauseMenu.AddComponent<engine::Animator>(data);
    auto& pause = pauseMenu.AddComponent<PauseFunctionsButtons>();
    auto& reset = pauseMenu.AddComponent<game::ResetLevel>();
    pauseMenu.AddComponent<game::MenuPause>();
    auto& hold = pauseMenu.AddComponent<game::PauseControls>();
    hold.pause = pause;
    // This reference and the ones below point inside the template. Instantiate has to turn them to
    // the copy's own objects, since the tests look at the copy's map controls and buttons.
    hold.heldWhilePaused.emplace_back(scene.CreateObject("Map", &root).AddComponent<MapControls>());
    pause.mPauseMenu = pauseMenu;
    // The pause and resume buttons are handed over as fields, and PauseFunctionsButtons connects
    // them itself. Restart and exit get their listeners here, as they go to ResetLevel.
    pause.btnPause = scene.CreateObject("btnPause", &root).AddComponent<engine::Button>();
    pause.btnReanude = scene.CreateObject("btnReanude", &pauseMenu).AddComponent<engine::Button>();
    scene.CreateObject("btnBeguinAgain", &pauseMenu)
        .AddComponent<engine::Button>()
        .onClick.AddListener(reset, &game::ResetLevel::BeguinAgain);
    scene.CreateObject("btnExitMenu", &pauseMenu)
        .AddComponent<engine::Button>()
        .onClick.AddListener(reset, &game::ResetLevel::ExitMenu);
    return root;
  }

  // Plays a fresh instance of the template, as the level selection starts it.
  GameObject& Play() {
    // The template is recorded before its copy starts, because a restart makes its new copy from
    // what is recorded here. The frame at the end lets the copy's components start before a test
    // clicks anything.
    campaign->LevelLoaded(level);
    GameObject& instance = scene.Instantiate(*level);
    instance.SetActive(true);
    scene.Frame(0.01f);
    return instance;
  }
  void Click(const char* name) {
    // Invokes the listeners directly, past the pointer and the button's interactable flag, so a
    // click also works while time stands still and the button is idle.
    scene.Find(name)->GetComponent<engine::Button>()->onClick.Invoke();
  }
  PauseFunctionsButtons& Pause() {
    return *scene.Find("PauseMenu")->GetComponent<PauseFunctionsButtons>();
  }
  engine::AnimatorStateInfo MenuState() {
    return scene.Find("PauseMenu")->GetComponent<engine::Animator>()->GetCurrentStateInfo(0);
  }
  void AddPackets() {
    // The packets are created at the scene's root, not under the level. Destroying the level does
    // not take them along, so restart and exit must find them by their tag.
    for (int i = 0; i < 3; ++i) scene.CreateObject("Tropas").SetTag("Trop");
  }

  // Declared before the scene and so destroyed after it: the folder is still there while the scene
  // shuts down.
  TempDir data;
  engine::Scene scene;
  GameObject* menu = nullptr;
  GameObject* level = nullptr;
  game::TheManager* campaign = nullptr;
};

}  // namespace

TEST_F(PauseTest, PausingStopsTimeAndResumingSetsOneWhateverItWas) {
  Play();
  auto* canvas = scene.Find("PauseMenu")->GetComponent<engine::Canvas>();
  EXPECT_FALSE(canvas->enabled()) << "the menu is out of sight until the first pause";
  EXPECT_FALSE(Pause().IsOpen());
  // Resuming does not bring back the earlier scale: 0.5, 0 and 3 all end at 1.
  for (float before : {1.0f, 0.5f, 0.0f, 3.0f}) {
    SCOPED_TRACE(before);
    scene.time().SetTimeScale(before);
    Click("btnPause");
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(MenuState().name, PauseFunctionsButtons::kOpening);
    EXPECT_EQ(scene.time().timeScale(), 0);
    EXPECT_TRUE(Pause().IsOpen());
    // Lets the opening run for a while, so the normalized time of 0 after resuming shows that the
    // closing starts from its beginning.
    scene.Frame(0.1f);
    Click("btnReanude");
    EXPECT_EQ(scene.time().timeScale(), 1);
    EXPECT_EQ(MenuState().name, PauseFunctionsButtons::kClosing);
    EXPECT_EQ(MenuState().normalizedTime, 0);
    EXPECT_TRUE(canvas->enabled()) << "the closing animation takes it out of view";
    EXPECT_FALSE(Pause().IsOpen());
  }
}

TEST_F(PauseTest, PausePressedTwicePlaysTheOpeningAgainAndKeepsTimeStopped) {
  Play();
  Click("btnPause");
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  // Two frames of 0.1 s in a state of 0.3 s reach about 0.67. The second click must then bring
  // this back to 0.
  EXPECT_GT(MenuState().normalizedTime, 0.5f) << "the opening runs on unscaled time";
  Click("btnPause");
  EXPECT_EQ(MenuState().name, PauseFunctionsButtons::kOpening);
  EXPECT_EQ(MenuState().normalizedTime, 0);
  EXPECT_EQ(scene.time().timeScale(), 0);
}

TEST_F(PauseTest, RestartPlaysAFreshCloneOfTheRecordedTemplateWithoutPacketsOrTimeChanges) {
  // A Ref turns null once its object is destroyed, which a plain reference could not show.
  engine::Ref<GameObject> old = Play();
  Click("btnPause");
  AddPackets();
  // Taken before the restart and compared at the end: starting a level again must leave the saved
  // progress as it was.
  const std::string saved = ReadBytes(data.path() / "SaveFile.json");
  Click("btnBeguinAgain");
  scene.Frame(0.01f);
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Trop").empty());
  std::vector<GameObject*> playing;
  // The template has the same name and is a root too, so the active flag separates it from the
  // copies.
  for (size_t i = 0; i < scene.rootCount(); ++i)
    if (scene.root(i).name() == "Galicia" && scene.root(i).activeSelf())
      playing.push_back(&scene.root(i));
  ASSERT_EQ(playing.size(), 1u) << "the old instance is gone, one fresh one plays";
  EXPECT_NE(playing[0], level);
  EXPECT_EQ(old.Get(), nullptr);
  // The record must still name the template, not the new copy, or a second restart would copy a
  // level already played.
  EXPECT_EQ(campaign->LevelLoaded(), level);
  EXPECT_FALSE(Pause().IsOpen()) << "the new instance starts unpaused";
  EXPECT_EQ(scene.time().timeScale(), 0) << "left to the new level's director";
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(ReadBytes(data.path() / "SaveFile.json"), saved);
}

TEST_F(PauseTest, ExitWhilePausedShowsTheMenuRemovesLevelAndPacketsAndKeepsTimeStopped) {
  engine::Ref<GameObject> instance = Play();
  Click("btnPause");
  AddPackets();
  Click("btnExitMenu");
  // The menu is back within the click itself, while the level and the packets are gone only after
  // the next frame.
  EXPECT_TRUE(menu->activeSelf());
  scene.Frame(0.01f);
  EXPECT_EQ(instance.Get(), nullptr);
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Trop").empty());
  EXPECT_EQ(scene.time().timeScale(), 0);
  EXPECT_EQ(scene.Find("PauseMenu"), nullptr) << "no level plays";
}

TEST_F(PauseTest, RestartWithNoLevelRecordedGoesBackToTheMenuRatherThanToNothing) {
  GameObject& instance = scene.Instantiate(*level);  // as a tutorial starts: nothing recorded
  instance.SetActive(true);
  scene.Frame(0.01f);
  // Cleared so that the message of the restart has to be the one line in the log.
  scene.log().Clear();
  Click("btnBeguinAgain");
  scene.Frame(0.01f);
  EXPECT_THAT(scene.log().lines(),
              ::testing::ElementsAre("ResetLevel: no level has been played yet"));
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(scene.Find("Galicia"), nullptr);
}

TEST_F(PauseTest, KeysPauseOnlyWhileGameTimeRunsAndTheFocusLostWaitsForTheClock) {
  using engine::Key;
  struct Case {
    const char* what;
    bool openBefore;
    float scaleBefore;  // 0 with the menu closed: the opening, or the match is over
    std::vector<Key> keys;
    bool focusLost;
    bool openAfter;
    float scaleAfter;
  };
  // The order of these cases matters, since one level runs through them all. The focus lost while
  // time stands still opens nothing but is remembered, and the case after it, with no input and
  // the clock at 1, opens the menu because of that. The last case shows the memory is used up: the
  // same input then leaves the menu closed.
  const Case cases[] = {
      {"Escape pauses", false, 1, {Key::Escape}, false, true, 0},
      {"P pauses", false, 1, {Key::P}, false, true, 0},
      {"losing the focus pauses", false, 1, {}, true, true, 0},
      {"Escape resumes", true, 0, {Key::Escape}, false, false, 1},
      {"P resumes", true, 0, {Key::P}, false, false, 1},
      {"losing the focus keeps the pause", true, 0, {}, true, true, 0},
      {"Escape while time stands still", false, 0, {Key::Escape}, false, false, 0},
      {"losing the focus while time stands still", false, 0, {}, true, false, 0},
      {"the clock starts: the pause kept opens", false, 1, {}, false, true, 0},
      {"nothing pressed", false, 1, {}, false, false, 1},
  };
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.openBefore) Pause().ShowPauseMenu();
    if (!c.openBefore && Pause().IsOpen()) Pause().HidePauseMenu();
    // Set after the menu calls above, because showing and hiding the menu change the time scale
    // themselves: hiding leaves 1, which would spoil the cases that start at 0 with the menu
    // closed.
    scene.time().SetTimeScale(c.scaleBefore);
    scene.input().SetFrame({}, 0, c.keys, {.focusLost = c.focusLost});
    scene.Frame(0.01f);
    // Empties the input before the second frame below. Escape seen there again would turn the menu
    // back to where it was.
    scene.input().SetFrame({}, 0);
    EXPECT_EQ(Pause().IsOpen(), c.openAfter);
    EXPECT_EQ(scene.time().timeScale(), c.scaleAfter);
    EXPECT_EQ(scene.Find("Map")->GetComponent<MapControls>()->enabled(), !c.openAfter)
        << "the map rests while the menu is open";
    scene.Frame(0.01f);
    // Checked one frame later than the rest, once the button has had a full frame with the new
    // state. It can be used with the menu open even at scale 0, and with the menu closed only
    // while time runs.
    EXPECT_EQ(Pause().btnPause->interactable, c.openAfter || c.scaleAfter > 0)
        << "the button is idle while time stands still with the menu closed";
  }
}

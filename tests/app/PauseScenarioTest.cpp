// Scenarios that pause, leave and quit: keys, the window's focus, sliders set by name, and
// the state line's pause and menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScenarioFixtures.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/storage/Preferences.h"

using nlohmann::json;

namespace {

// The duel straight from the start; its opening lasts 90 frames at the default 1/60 s.
Outcome PlayDuel(const std::string& actions, const std::string& dump, int frames = 200) {
  // Both `actions` and `dump` are spliced in as raw JSON, so a caller passes a list such as "[1,
  // 2]", or a text with its own quotes.
  return Play(WithLevel(R"("frames": )" + std::to_string(frames) + R"(, "actions": )" + actions +
                        R"(, "dump": )" + dump));
}

}  // namespace

// All cases but the last are wrong as written. The last is a well-formed action that fails only
// when it is carried out, because btnPause has no slider to set; it ends with the same code 2.
TEST(PauseScenario, BadKeysFocusAndSlidersAreRefusedNamingTheField) {
  struct Case {
    std::string actions;
    std::string error;
  };
  // The value 1e39 is a valid double but exceeds the largest 32-bit float, about 3.4e38. Errors
  // are compared by their beginning, so the case with two actions in one entry can leave out the
  // list of names that follows.
  const Case cases[] = {
      {R"([{"frame": 1, "key": "Tab"}])",
       "scenario test.json: /actions/0/key must be \"Escape\", \"P\", \"1\", \"2\", \"3\", \"+\", "
       "\"-\", \"Backspace\" or \"Enter\", got \"Tab\""},
      {R"([{"frame": 1, "key": 27}])", "scenario test.json: /actions/0/key must be a text"},
      {R"([{"frame": 1, "type": 27}])", "scenario test.json: /actions/0/type must be a text"},
      {R"([{"frame": 1, "touch": "B1", "ctrl": true}])",
       "scenario test.json: /actions/0/ctrl goes only with wheel"},
      {R"([{"frame": 1, "focus": true}])",
       "scenario test.json: /actions/0/focus must be false (the focus is lost)"},
      {R"([{"frame": 1, "set_slider": 3}])",
       "scenario test.json: /actions/0/set_slider must be {\"name\": object name, \"value\": v}"},
      {R"([{"frame": 1, "set_slider": {"value": 3}}])",
       "scenario test.json: /actions/0/set_slider/name is missing"},
      {R"([{"frame": 1, "set_slider": {"name": "x", "value": 1e39}}])",
       "scenario test.json: /actions/0/set_slider/value must be a finite number in the 32-bit "
       "float range, got 1e+39"},
      {R"([{"frame": 1, "set_slider": {"name": "x", "value": 1, "step": 2}}])",
       "scenario test.json: /actions/0/set_slider/step is not a scenario field"},
      {R"([{"frame": 1, "key": "P", "focus": false}])",
       "scenario test.json: /actions/0 must hold exactly one of"},
      {R"([{"frame": 2, "set_slider": {"name": "btnPause", "value": 1}}])",
       "scenario test.json: /actions/0 no active object \"btnPause\" with a slider at frame 2"},
  };
  for (const Case& c : cases) {
    // Three frames are enough to reach the action at frame 2, the latest one in the table.
    Outcome outcome = PlayDuel(c.actions, "[]", 3);
    EXPECT_EQ(outcome.code, 2) << c.actions;
    EXPECT_THAT(outcome.error, ::testing::StartsWith(c.error)) << c.actions;
  }
}

TEST(PauseScenario, EscapePAndLosingTheFocusPauseARunningMatchAndEscapeResumes) {
  // Each dumped frame is also the frame of an action, so a line shows the state that action left
  // behind. The first Escape, at frame 20, falls within the 90-frame opening and must do nothing;
  // the later ones fall in a running or paused match and switch between the two.
  Outcome outcome = PlayDuel(R"([
      {"frame": 20, "key": "Escape"},
      {"frame": 100, "key": "Escape"}, {"frame": 110, "key": "Escape"},
      {"frame": 120, "key": "P"}, {"frame": 130, "click": "btnReanude"},
      {"frame": 140, "focus": false}, {"frame": 150, "click": "btnPause"},
      {"frame": 160, "key": "Escape"}])",
                             "[20, 100, 110, 120, 130, 140, 150, 160]");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 8u);
  // Each pair is the paused flag and the time scale. The first pair shows why both are checked:
  // the opening also holds time at 0, without being a pause.
  const std::pair<bool, double> expected[] = {
      {false, 0},  // during the opening: nothing to pause
      {true, 0},  {false, 1}, {true, 0}, {false, 1}, {true, 0},  // the focus went
      {true, 0},  // pressed again while paused: still paused
      {false, 1}};
  for (size_t i = 0; i < outcome.lines.size(); ++i) {
    const json& line = outcome.lines[i];
    EXPECT_EQ(line["paused"], expected[i].first) << line["frame"];
    EXPECT_EQ(line["time_scale"], expected[i].second) << line["frame"];
    EXPECT_EQ(line["menu"], nullptr) << "the menu root is hidden";
  }
}

TEST(PauseScenario, TheFocusLostDuringTheOpeningPausesAsTheClockStarts) {
  // The focus goes at frame 20, while the opening has no running match to pause. The loss has to
  // be remembered: at frame 90 the line still says not paused, and by frame 120 the pause is
  // there.
  Outcome outcome = PlayDuel(R"([{"frame": 20, "focus": false}])", "[20, 90, 120]", 120);
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  for (const json& line : outcome.lines) {
    // Time must not run at any of the three frames, first because of the opening and then because
    // of the pause, so only the paused flag tells them apart.
    EXPECT_EQ(line["time_scale"], 0) << line["frame"];
    EXPECT_EQ(line["paused"], line["frame"] == 120) << line["frame"];
  }
}

// The frames sit around the two keys: 99 is just before P, 139 is 39 frames after it, and 180 is
// 40 frames after Escape. At 1/60 s a frame that leaves about 0.65 s for the card to move in or
// out.
TEST(PauseScenario, ThePauseMenusLabelsAreListedOnlyWhileItShows) {
  // Before the first pause its canvas is off; once closed, its card lies below the screen.
  Outcome outcome = PlayDuel(R"([{"frame": 100, "key": "P"}, {"frame": 140, "key": "Escape"}])",
                             "[99, 139, 180]");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  const bool shown[] = {false, true, false};
  for (size_t i = 0; i < outcome.lines.size(); ++i) {
    const json& texts = outcome.lines[i]["texts"];
    // The lookup is by key, so a label that is off the screen must be absent from the list, not
    // present with an empty text.
    for (const char* label : {"Card/Title", "btnReanude", "btnExitMenu"})
      EXPECT_EQ(texts.contains(label), shown[i]) << label << " at " << outcome.lines[i]["frame"];
  }
}

// A third of a second is about 7 frames of 0.05 s. The line at 55 comes 9 frames after the click
// at 46, so the menu has left and its button is no longer listed.
TEST(PauseScenario, TheFirstBattleShowsItsPauseInTheStateLine) {
  // At 20 frames a second the first battle's opening ends at frame 32; the menu takes a
  // third of a second to come in and to go.
  Outcome outcome = Play(R"({"start": "menu", "dt": 0.05, "frames": 60, "actions": [
      {"frame": 2, "click": "btnTutorial"},
      {"frame": 40, "key": "P"}, {"frame": 46, "click": "btnReanude"}],
      "dump": [39, 45, 55]})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  const bool paused[] = {false, true, false};
  for (size_t i = 0; i < outcome.lines.size(); ++i) {
    const json& line = outcome.lines[i];
    EXPECT_EQ(line["tutorial"]["director"], "first");
    EXPECT_EQ(line["paused"], paused[i]) << line["frame"];
    EXPECT_EQ(line["texts"].contains("btnReanude"), paused[i]) << line["frame"];
  }
}

// Restarting at frame 101 begins another 90-frame opening, which is over by about frame 191. The
// second P must come later than that, here at 200, or it would find nothing to pause.
TEST(PauseScenario, RestartAndExitFromThePauseMenu) {
  Outcome outcome = PlayDuel(R"([
      {"frame": 100, "key": "P"}, {"frame": 101, "click": "btnBeguinAgain"},
      {"frame": 200, "key": "P"}, {"frame": 201, "click": "btnExitMenu"}])",
                             "[100, 101, 200, 201]", 201);
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 4u);
  EXPECT_TRUE(outcome.lines[0]["paused"]);
  // This line is from the very frame of the click, so the level has already been replaced when the
  // state is written.
  const json& restarted = outcome.lines[1];
  EXPECT_EQ(restarted["level"], "Duel");
  EXPECT_FALSE(restarted["paused"]);
  EXPECT_EQ(restarted["time_scale"], 0) << "the fresh level's opening holds game time";
  EXPECT_EQ(restarted["teams"][0]["BasesConquistadas"], json::array({"B1"}));
  const json& left = outcome.lines[3];
  // Outside a level the level field is null and the menu field is filled, the reverse of the lines
  // during a match.
  EXPECT_EQ(left["level"], nullptr);
  EXPECT_FALSE(left["paused"]);
  EXPECT_EQ(left["time_scale"], 0) << "leaving a pause leaves game time stopped";
  EXPECT_EQ(left["menu"]["panel"], "MainMenu") << "the run started in the level";
  EXPECT_EQ(left["bases"], json::array()) << "the level is gone";
}

// Two touches on one frame: two fingers down together, lifted together on the next.
TEST(PauseScenario, TwoFingersOnTheMenusWaysOutLeaveTheLevelOnceByTheFirst) {
  // All four pairings run, including the same button under both fingers.
  const std::string ways[] = {"btnBeguinAgain", "btnExitMenu"};
  for (const std::string& first : ways) {
    for (const std::string& second : ways) {
      SCOPED_TRACE(first + " then " + second);
      const std::string touches = R"({"frame": 130, "touch": ")" + first +
                                  R"("}, {"frame": 130, "touch": ")" + second + R"("})";
      // The touches come 30 frames after P, half a second in which the menu can settle. The line
      // at 135 is taken after the fingers have lifted on 131, so a second way out would have had
      // its effect by then.
      Outcome outcome = PlayDuel(R"([{"frame": 100, "key": "P"}, )" + touches + "]", "[135]", 135);
      ASSERT_EQ(outcome.code, 0) << outcome.error;
      const bool restarts = first == "btnBeguinAgain";
      const json& line = outcome.lines.at(0);
      // The duel has three bases, so a level loaded twice would show six, and a restart following
      // an exit would show three where none are expected.
      EXPECT_EQ(line["bases"].size(), restarts ? 3u : 0u) << "one level or none";
      EXPECT_EQ(line["menu"] == nullptr, restarts);
    }
  }
}

// The first battle's pause menu likewise: one way out, the first.
TEST(PauseScenario, TwoFingersOnTheFirstBattlesWaysOutLeaveItOnceByTheFirst) {
  const std::string ways[] = {"btnBeguinAgain", "btnExitMenu"};
  for (const std::string& first : ways) {
    for (const std::string& second : ways) {
      SCOPED_TRACE(first + " then " + second);
      // At 0.05 s a frame, the ten frames from P to the touches again make half a second, and the
      // line at 55 is five frames later.
      Outcome outcome =
          Play(R"({"start": "menu", "dt": 0.05, "frames": 60, "actions": [
          {"frame": 2, "click": "btnTutorial"}, {"frame": 40, "key": "P"},
          {"frame": 50, "touch": ")" +
               first + R"("}, {"frame": 50, "touch": ")" + second + R"("}], "dump": [55]})");
      ASSERT_EQ(outcome.code, 0) << outcome.error;
      const json& line = outcome.lines.at(0);
      const bool restarts = first == "btnBeguinAgain";
      // Both branches are wrapped in json because the conditional operator needs a common type;
      // null means that no first battle is running.
      EXPECT_EQ(line["tutorial"]["director"], restarts ? json("first") : json(nullptr));
      EXPECT_EQ(line["menu"] == nullptr, restarts);
      // The tutorial's bases are looked at only after a restart, since an exit leaves no battle to
      // count them in.
      if (restarts) {
        EXPECT_EQ(line["tutorial"]["bases"].size(), 3u) << "one first battle";
      }
    }
  }
}

// The scenario's own level is the only one on the selection panel, which is why its pressable list
// is [1].
TEST(PauseScenario, TheMenuLinePanelsPressableLevelsEscapeAndQuit) {
  Outcome outcome = Play(R"({"start": "menu", "level": )" + std::string(kDuel) +
                         R"(, "frames": 10,
      "actions": [{"frame": 2, "click": "btnPlay"}, {"frame": 3, "click": "btnExit"},
                  {"frame": 4, "key": "Escape"}, {"frame": 5, "key": "Escape"},
                  {"frame": 6, "key": "Escape"}, {"frame": 7, "click": "btnQuit"}],
      "dump": "every"})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 8u) << "the run ends with the frame Quit was clicked in";
  // One entry for each frame from 0 to 7. Play opens the selection at 2 and btnExit the
  // confirmation at 3; Escape then steps back to the selection at 4 and to the main menu at 5. At
  // 6 Escape on the main menu changes nothing, and at 7 Quit still reports the panel it was
  // clicked on.
  const std::pair<const char*, json> expected[] = {
      {"MainMenu", json::array()},          {"MainMenu", json::array()},
      {"SelectionWorld", json::array({1})}, {"ComprobeDelete", json::array()},
      {"SelectionWorld", json::array({1})}, {"MainMenu", json::array()},
      {"MainMenu", json::array()},          {"MainMenu", json::array()}};
  for (size_t i = 0; i < outcome.lines.size(); ++i) {
    const json& line = outcome.lines[i];
    EXPECT_EQ(line["menu"]["panel"], expected[i].first) << line["frame"];
    EXPECT_EQ(line["menu"]["pressable"], expected[i].second) << line["frame"];
    EXPECT_FALSE(line["paused"]) << line["frame"];
  }
  // The run was given 10 frames, so ending at 7 shows that Quit stopped it and not the frame
  // limit.
  EXPECT_EQ(outcome.lines.back()["frame"], 7);
}

// Frame 1 shows the untouched value, 40, and frame 2 the set one: 12.6 becomes 13, so the value
// goes through the slider's rounding and is not cut down to 12.
TEST(PauseScenario, SetSliderMovesTheNamedSliderAsAFingerWould) {
  Outcome outcome = PlayDuel(
      R"([{"frame": 2, "set_slider": {"name": "SliderLanzamiento", "value": 12.6}}])", "[1, 2]", 2);
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 2u);
  EXPECT_EQ(outcome.lines[0]["slider"], 40);
  EXPECT_EQ(outcome.lines[1]["slider"], 13) << "whole numbers, as the slider rounds them";
}

// As a phone player would leave it: the options open, music all the way down, the game
// put away. The file is read right after that frame, before the run's end hides the panel.
TEST(PauseScenario, AVolumeSetWithTheOptionsOpenIsOnDiskOnceTheFocusGoes) {
  TempDir folder;
  const std::string text = R"({"start": "menu", "frames": 5, "dump": [], "data_dir": ")" +
                           folder.path().string() + R"(", "level": )" + kDuel + R"(,
      "actions": [{"frame": 2, "click": "btnOptions"},
                  {"frame": 3, "set_slider": {"name": "musicSlider", "value": -80}},
                  {"frame": 4, "focus": false}]})";
  std::string error;
  auto scenario = app::ParseScenario(text, "volume.json", error);
  ASSERT_TRUE(scenario) << error;
  // This stays empty unless the file exists at frame 4, so a missing file is reported by the
  // assertion after the run rather than by a parse error inside the callback.
  std::optional<json> stored;
  bool optionsOpen = false;
  std::ostringstream out;
  // The callback captures these locals by reference, so they must outlive the RunScenario call
  // below. It looks at frame 4 alone, the frame in which the focus goes: a file that appeared only
  // later would not count.
  auto afterFrame = [&](engine::Scene& scene, int64_t frame) {
    const fs::path file = folder.path() / engine::Preferences::kFileName;
    if (frame != 4 || !fs::exists(file)) return;
    stored = json::parse(ReadBytes(file));
    optionsOpen = scene.Find("OptionsMenu") != nullptr;
  };
  ASSERT_EQ(app::RunScenario(*scenario, out, error, afterFrame), 0) << error;
  ASSERT_TRUE(stored) << "no preferences written when the focus went";
  EXPECT_TRUE(optionsOpen);
  // The value is compared as it was set, -80, so the preference must hold the slider's own number
  // and not a converted volume.
  EXPECT_EQ((*stored)["Music"], -80);
}

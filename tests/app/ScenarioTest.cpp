// Scenarios: what they accept and refuse, and the state lines of whole runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ScenarioFixtures.h"
#include "app/Scenario.h"
#include "platform/Scene.h"

using app::ParseScenario;
using nlohmann::json;

// The parser is called alone here, with no run after it, so names that matter at play time (a
// level, a button, a base) are left to the next test. Paths count list entries from 0:
// /actions/0/drag/1/0 is the x of the second point of the first action's drag.
TEST(Scenario, BadScenariosAreRefusedNamingTheField) {
  struct Case {
    std::string text;
    std::string error;
  };
  // 1e-300 is above 0 as a double but becomes 0 as a 32-bit float, so it gets the same answer as
  // dt 0. 1e39 is past the largest float, about 3.4e38. -3e38 and 3e38 each fit but lie 6e38
  // apart, which does not, hence the limit of 1000000 around the origin. A pinch may be twice that
  // wide, 2000000.
  const Case cases[] = {
      {"{", "scenario test.json: / is not valid JSON"},
      {"[]", "scenario test.json: / must be an object"},
      {R"({"frames": 10})", "scenario test.json: /start is missing (or give an inline /level)"},
      {R"({"start": "menu", "fps": 3})", "scenario test.json: /fps is not a scenario field"},
      // An escaped line break in a key stays escaped: the refusal is one line.
      {R"({"start": "menu", "f\nps": 3})",
       "scenario test.json: /f\\u000Aps is not a scenario field"},
      {R"({"start": "menu", "dt": 0})",
       "scenario test.json: /dt must be > 0 and at most 1/3 of a second, got 0"},
      {R"({"start": "menu", "frames": -1})",
       "scenario test.json: /frames must be a whole number from 0 to 100000000, got -1"},
      {R"({"start": "menu", "frames": 5, "actions": [{"frame": 6, "click": "x"}]})",
       "scenario test.json: /actions/0/frame must be a whole number from 1 to 5, got 6"},
      {R"({"start": "menu", "actions": [{"frame": 1}]})",
       "scenario test.json: /actions/0 must hold exactly one of touch, touch_world, slider, "
       "infinite, click, wheel"},
      {R"({"start": "menu", "actions": [{"frame": 1, "touch_world": [1]}]})",
       "scenario test.json: /actions/0/touch_world must be [x, y]"},
      {R"({"start": "menu", "dump": "often"})",
       "scenario test.json: /dump must be a list of frames or \"every\""},
      {R"({"start": "menu", "autoplay": true, "player": "expert"})",
       "scenario test.json: /player must be \"casual\" or \"skilled\", got \"expert\""},
      {R"({"start": "menu", "player": "casual"})",
       "scenario test.json: /player needs \"autoplay\": true"},
      {R"({"start": "menu", "screen": {"size": [0, 390]}})",
       "scenario test.json: /screen/size/0 must be a whole number from 1 to 16384, got 0"},
      {R"({"start": "menu", "screen": {"density": 10}})",
       "scenario test.json: /screen/density must be from 0.5 to 8, got 10"},
      {R"({"start": "menu", "screen": {"dpi": 3}})",
       "scenario test.json: /screen/dpi is not a scenario field"},
      {R"({"start": "menu", "screen": {"insets": [0, 0, 0]}})",
       "scenario test.json: /screen/insets must be [left, top, right, bottom] in CSS pixels"},
      {R"({"start": "menu", "screen": {"insets": [0, -1, 0, 0]}})",
       "scenario test.json: /screen/insets/1 must be from 0 to 1000, got -1"},
      {R"({"start": "menu", "seed": 1.5})",
       "scenario test.json: /seed must be a whole number from 0 to 4294967295, got 1.5"},
      // Every number the run keeps as a float must survive the narrowing.
      {R"({"start": "menu", "dt": 1e-300})",
       "scenario test.json: /dt must be > 0 and at most 1/3 of a second, got 1e-300"},
      {R"({"start": "menu", "actions": [{"frame": 1, "touch_world": [1e39, 0]}]})",
       "scenario test.json: /actions/0/touch_world/0 must be a finite number in the 32-bit float "
       "range, got 1e+39"},
      {R"({"start": "menu", "actions": [{"frame": 1, "slider": -1e39}]})",
       "scenario test.json: /actions/0/slider must be a finite number in the 32-bit float range"},
      {R"({"start": "menu", "actions": [{"frame": 1, "wheel": 1e39}]})",
       "scenario test.json: /actions/0/wheel must be a finite number in the 32-bit float range"},
      {R"({"start": "menu", "actions": [{"frame": 1, "drag": [[0, 0], [1e39, 1e39]]}]})",
       "scenario test.json: /actions/0/drag/1/0 must be a finite number in the 32-bit float range"},
      {R"({"start": "menu", "actions": [{"frame": 1, "pinch": {"center": [0, 1e39], "from": 1, "to": 2}}]})",
       "scenario test.json: /actions/0/pinch/center/1 must be a finite number in the 32-bit float "
       "range"},
      {R"({"start": "menu", "actions": [{"frame": 1, "pinch": {"center": [0, 0], "from": 1e39, "to": 2}}]})",
       "scenario test.json: /actions/0/pinch/from must be a finite number in the 32-bit float "
       "range"},
      {R"({"start": "menu", "actions": [{"frame": 1, "pinch": {"center": [0, 0], "from": 1, "to": 1e39}}]})",
       "scenario test.json: /actions/0/pinch/to must be a finite number in the 32-bit float range"},
      // Points that are floats each, but whose differences would not be.
      {R"({"start": "menu", "actions": [{"frame": 1, "drag": [[-3e38, 0], [3e38, 0]]}]})",
       "scenario test.json: /actions/0/drag/0 must lie within 1000000 of the origin, got "
       "[-3e+38,0]"},
      {R"({"start": "menu", "actions": [{"frame": 1, "touch_world": [0, 2e6]}]})",
       "scenario test.json: /actions/0/touch_world must lie within 1000000 of the origin"},
      {R"({"start": "menu", "actions": [{"frame": 1, "pinch": {"center": [0, 0], "from": -1, "to": 2}}]})",
       "scenario test.json: /actions/0/pinch/from must be from 0 to 2000000, got -1"},
      {R"({"start": "menu", "actions": [{"frame": 1, "pinch": {"center": [0, 0], "from": 1, "to": 3e38}}]})",
       "scenario test.json: /actions/0/pinch/to must be from 0 to 2000000"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(ParseScenario(c.text, "test.json", error)) << c.text;
    // A prefix is compared: the invalid JSON entry goes on with the place and cause of the parse
    // error, and several range entries leave out the "got" part.
    EXPECT_THAT(error, ::testing::StartsWith(c.error)) << c.text;
  }
}

// Play gives 2 itself for a text that does not parse and otherwise passes on RunScenario's code,
// so the message has to tell what stopped the run. A click or touch needs its target to be active
// at the very frame it names.
TEST(Scenario, RunsThatCannotBePlayedExitWithTwo) {
  struct Case {
    std::string text;
    std::string error;
  };
  // B9 is in no level. B1 is in kDuel, but with the menu as the start no match holds it at frame
  // 2, so both get the same message.
  const Case cases[] = {
      {WithLevel(R"("start": "Nowhere", "frames": 1)"),
       "scenario test.json: /start names no level: \"Nowhere\""},
      {WithLevel(R"("frames": 3, "actions": [{"frame": 2, "click": "btnNextLevel"}])"),
       "scenario test.json: /actions/0 no active object \"btnNextLevel\" with a button at frame 2"},
      {WithLevel(R"("frames": 3, "actions": [{"frame": 2, "touch": "B9"}])"),
       "scenario test.json: /actions/0 no active base or widget named \"B9\" at frame 2"},
      {R"({"start": "menu", "level": )" + std::string(kDuel) +
           R"(, "frames": 3, "actions": [{"frame": 2, "touch": "B1"}]})",
       "scenario test.json: /actions/0 no active base or widget named \"B1\" at frame 2"},
      {WithLevel(R"("frames": 3, "language": "Klingon")"),
       "scenario test.json: /language names no known language: \"Klingon\""},
  };
  for (const Case& c : cases) {
    Outcome outcome = Play(c.text);
    EXPECT_EQ(outcome.code, 2) << c.text;
    EXPECT_THAT(outcome.error, ::testing::StartsWith(c.error));
  }
}

// The dumps are the state before the first frame, after it, and after 96 frames. dt is 1/32, which
// binary floats hold exactly, so 96 steps add up to 3 s without rounding, past the 1.5 s opening.
TEST(Scenario, StateLinesFollowTheMatch) {
  Outcome outcome =
      Play(WithLevel(R"("seed": 3, "dt": 0.03125, "frames": 96, "dump": [0, 1, 96])"));
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  const json& first = outcome.lines[0];
  EXPECT_EQ(first["frame"], 0);
  EXPECT_EQ(first["level"], "Duel");
  EXPECT_EQ(first["bases"].size(), 3u);
  EXPECT_EQ(first["bases"][0]["owner"], nullptr) << "owners come with the first frame";

  const json& started = outcome.lines[1];
  EXPECT_EQ(started["time_scale"], 0) << "the opening holds game time";
  EXPECT_EQ(started["bases"][0]["owner"], "Jugador1");
  EXPECT_EQ(started["bases"][1]["owner"], "IA1");
  EXPECT_EQ(started["teams"][0]["name"], "Jugador1");
  EXPECT_EQ(started["teams"][0]["BasesConquistadas"], json::array({"B1"}));
  EXPECT_EQ(started["match"]["EstadoPartida"], 0);
  EXPECT_EQ(started["progress"], "Tutorial");
  EXPECT_EQ(started["ads"], json({{"shown", 0}, {"requests", 1}})) << "one advert held ahead";
  EXPECT_THAT(started["log"].get<std::vector<std::string>>(),
              ::testing::Contains("Guardado - Tutorial"));

  const json& later = outcome.lines[2];
  EXPECT_EQ(later["time_scale"], 1) << "3 s in: the opening is over";
  // B1 gives no Ntropas in kDuel and starts with 300, the count the Solo level's B1 keeps while
  // time stands still, so anything above it is growth.
  EXPECT_GT(later["bases"][0]["Ntropas"].get<int>(), 300) << "owned bases grow once time runs";
  EXPECT_EQ(later["bases"][2]["Ntropas"], 20) << "neutral ones do not";
  EXPECT_TRUE(later["log"].empty()) << "only what is new since the last line";
}

// An action takes effect before the state line of its own frame: the slider set at frame 2 reads
// 12 in that frame's dump. The slider comes first because its value is the number launched, and B1
// must be selected before B3 can be a target. 400 frames of 1/32 s are 12.5 s, which leaves the
// packets 11 s after the opening to arrive.
TEST(Scenario, TouchesSelectAndLaunchWithTheSliderCount) {
  Outcome outcome = Play(WithLevel(R"("dt": 0.03125, "frames": 400,
      "actions": [{"frame": 2, "slider": 12}, {"frame": 3, "touch": "B1"}, {"frame": 5, "touch": "B3"},
                  {"frame": 7, "wheel": 1}],
      "dump": [2, 4, 6, 8, 400])"));
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 5u);
  EXPECT_EQ(outcome.lines[0]["slider"], 12);
  EXPECT_EQ(outcome.lines[0]["selection"]["PuntoOrigen"], nullptr);
  EXPECT_EQ(outcome.lines[0]["infinite"]["ready"], false);
  EXPECT_EQ(outcome.lines[1]["selection"]["PuntoOrigen"], "B1");
  EXPECT_EQ(outcome.lines[2]["selection"]["PuntoOrigen"], nullptr);
  EXPECT_EQ(outcome.lines[2]["bases"][0]["contadorLanzamientoVigente"], 12)
      << "ordered during the opening: nothing leaves until time runs";
  EXPECT_EQ(outcome.lines[3]["slider"], 14) << "one notch up adds 2";
  const json& last = outcome.lines[4];
  EXPECT_EQ(last["bases"][2]["owner"], "Jugador1") << "twelve packets took the neutral base";
  EXPECT_EQ(last["camera"]["size"], 6);
}

// Ownership is recorded twice: a base names its owner and a team lists its bases. A capture has to
// change both within one frame, or the line of that frame disagrees with itself. 12000 frames of
// 0.05 s are the ten minutes allowed.
TEST(Scenario, AutoplayedMatchEndsAndKeepsTheBooksStraight) {
  Outcome outcome = Play(
      WithLevel(R"("seed": 5, "dt": 0.05, "frames": 12000, "autoplay": true, "dump": "every")"));
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  bool ended = false;
  for (const json& line : outcome.lines) {
    // Built anew for each line, since a list kept from the frame before would report a captured
    // base as listed twice.
    std::map<std::string, std::string> listedIn;
    for (const json& team : line["teams"]) {
      for (const json& base : team["BasesConquistadas"]) {
        EXPECT_EQ(listedIn.count(base), 0u)
            << "frame " << line["frame"] << ": " << base << " listed twice";
        listedIn[base] = team["name"];
      }
    }
    for (const json& base : line["bases"]) {
      EXPECT_GE(base["Ntropas"].get<int>(), 0) << "frame " << line["frame"];
      if (!base["owner"].is_null()) {
        // An owned base that no team lists fails here too: the map's operator[] gives an empty
        // string for it, which is not the owner's name.
        EXPECT_EQ(listedIn[base["name"]], base["owner"]) << "frame " << line["frame"];
      }
    }
    if (line["match"]["EstadoPartida"] == 2) {
      ended = true;
      EXPECT_NE(line["match"]["victory"], line["match"]["defeat"]);
      break;
    }
  }
  EXPECT_TRUE(ended) << "the autopilot and the computer player finish a duel within ten minutes";
  EXPECT_EQ(outcome.lines[200]["opponents"][0]["name"], "IA1");
}

// Gestures are spread over frames, so each dump waits until one is over: the drag from frame 2 is
// read at 9, the pinch from 10 at 20. The drag must finish first because its pan scales with the
// camera's size, still 6 then.
TEST(Scenario, DragPansAndPinchZooms) {
  Outcome outcome = Play(WithLevel(R"("frames": 30,
      "actions": [{"frame": 2, "drag": [[960, 700], [860, 700]], "steps": 4},
                  {"frame": 10, "pinch": {"center": [960, 700], "from": 200, "to": 400, "steps": 4}}],
      "dump": [9, 20])"));
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  // 100 pixels to the left move the camera 1.5 units to the right, so the map follows the finger.
  // The pinch below widens by 200 pixels and takes the size from 6 to 4, 0.01 a pixel.
  EXPECT_NEAR(outcome.lines[0]["camera"]["position"][0].get<double>(), 100 * 0.0025 * 6, 1e-3);
  EXPECT_NEAR(outcome.lines[1]["camera"]["size"].get<double>(), 4, 1e-3) << "spread by 200 pixels";
}

// A notch as wide as half the screen on the left: the map is framed in the right half.
TEST(Scenario, TheScreensInsetsMoveTheFramingOffTheNotch) {
  auto cameraX = [](const std::string& insets) {
    Outcome run = Play(WithLevel(R"("frames": 1, "dump": [1], "screen": {"size": [2532, 1170],
        "density": 3)" + insets + "}"));
    EXPECT_EQ(run.code, 0) << run.error;
    return run.lines.empty() ? 0.0f : run.lines[0]["camera"]["position"][0].get<float>();
  };
  EXPECT_FLOAT_EQ(cameraX(""), 0);
  // The screen is 2532 / 3 = 844 CSS pixels wide. An inset of 500 leaves 344 on the right, centred
  // at 672 instead of 422. For bases centred on x 0 to show there, the camera must look at a point
  // to their left, so its x goes negative.
  EXPECT_LT(cameraX(R"(, "insets": [500, 0, 0, 0])"), -4) << "the bases, -4.8 to 4.8, on the right";
}

// Both runs share one process, so the equality would break on a value taken from the clock as well
// as on state the first run leaves behind for the second. Frames 0 to 120 make the 121 lines.
TEST(Scenario, SameScenarioPrintsTheSameLines) {
  std::string text = WithLevel(R"("seed": 11, "frames": 120, "dump": "every")");
  Outcome a = Play(text), b = Play(text);
  ASSERT_EQ(a.code, 0) << a.error;
  ASSERT_EQ(a.lines.size(), 121u);
  EXPECT_EQ(a.lines, b.lines);
}

// With the menu as its start, a scenario offers the inline level instead of entering it, under the
// button "1". The clicks need a frame each, as "1" is there to be clicked once btnPlay has opened
// the selection.
TEST(Scenario, MenuClicksChooseTheLevel) {
  Outcome outcome = Play(R"({"start": "menu", "level": )" + std::string(kDuel) + R"(, "frames": 4,
      "actions": [{"frame": 2, "click": "btnPlay"}, {"frame": 3, "click": "1"}],
      "dump": [1, 2, 3]})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  EXPECT_EQ(outcome.lines[0]["level"], nullptr) << "the menu shows";
  EXPECT_EQ(outcome.lines[1]["level"], nullptr) << "the level selection shows";
  EXPECT_EQ(outcome.lines[2]["level"], "Duel");
  EXPECT_EQ(outcome.lines[2]["time_scale"], 0) << "its opening holds game time";
}

// A click on a button that is not active ends the run with 2, so the code 0 below already shows
// that the options opened and that their back button still worked after the change of language.
TEST(Scenario, TheOptionsVolumesAndLanguagesLeaveTheStateLinesWhole) {
  Outcome outcome = Play(R"({"start": "menu", "level": )" + std::string(kDuel) + R"(, "frames": 4,
      "actions": [{"frame": 2, "click": "btnOptions"}, {"frame": 3, "click": "btnLanguageGerman"},
                  {"frame": 4, "click": "btnBackOptions"}],
      "dump": [2, 3, 4]})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  for (const json& line : outcome.lines) {
    EXPECT_EQ(line["level"], nullptr) << line;
    EXPECT_EQ(line["progress"], "Tutorial") << line;
  }
}

// The text before the brackets is 36 characters long and has opened two objects. The 62nd bracket
// brings the depth to 64, still allowed, and the 63rd to 65, at column 36 + 63 = 99. The whole
// message is compared, so none of the brackets may be echoed in it.
TEST(Scenario, ADeeplyNestedInlineLevelIsRefusedInOneLine) {
  const size_t depth = 100000;
  Outcome outcome = Play(R"({"level": {"name": "Deep", "bases": )" + std::string(depth, '[') +
                         std::string(depth, ']') + "}}");
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.error,
            "scenario test.json: / is not valid JSON: parse error at line 1, column 99: nesting "
            "deeper than 64");
}

// With no computer team the match is decided while the opening still holds time. The opening ends
// at 1.5 s, frame 30 at dt 0.05, and must not set the time scale back to 1 over the finished
// match; frame 60 is dumped to see that.
TEST(Scenario, ALevelWithoutComputerTeamsIsWonOnTheFirstFrames) {
  Outcome outcome = Play(R"({"level": {"name": "Solo",
      "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "B1"}],
      "bases": [{"name": "B1", "position": [-4, 0]}, {"name": "B2", "position": [0, 3]}]},
    "dt": 0.05, "frames": 60, "dump": [1, 2, 60]})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  EXPECT_EQ(outcome.lines[0]["match"]["OthersDefeated"], true) << "an empty roster at once";
  for (const json& line : {outcome.lines[1], outcome.lines[2]}) {
    EXPECT_EQ(line["match"]["EstadoPartida"], 2) << line["frame"];
    EXPECT_EQ(line["match"]["victory"], true) << line["frame"];
    EXPECT_EQ(line["match"]["defeat"], false) << line["frame"];
  }
  EXPECT_EQ(outcome.lines[2]["bases"][0]["owner"], "Jugador1") << "past the 1.5 s opening";
  EXPECT_EQ(outcome.lines[2]["time_scale"], 0) << "the end of the opening does not restart time";
  EXPECT_EQ(outcome.lines[2]["bases"][0]["Ntropas"], 300) << "nothing grows behind the panel";
}

TEST(Scenario, TheMenuSpeaksTheScenariosLanguage) {
  struct Case {
    const char* language;
    int index;
    const char* play;
    const char* question;
  };
  // The first literal is split after \xB6 because a hex escape takes in all the hex digits that
  // follow, and the c of "chtest" is one. Catalan is accepted with an index of its own, yet both
  // texts checked for it are English.
  const Case cases[] = {
      {"German", 3, "Spielen",
       "M\xC3\xB6"
       "chtest du dein aktuelles Spiel wirklich l\xC3\xB6schen?"},
      {"fr_CA", 1, "Jouer", "\xC3\x8Ates-vous s\xC3\xBBr de vouloir supprimer votre jeu actuel?"},
      {"Catalan", 2, "Play", "Are you sure to delete your current game?"},
  };
  for (const Case& c : cases) {
    // Two moments are dumped: frame 1 shows the menu, frame 3 the question that btnExit brings up
    // once btnPlay has left the menu.
    Outcome run =
        Play(std::string(R"({"start": "menu", "frames": 3, "dump": [1, 3], "language": ")") +
             c.language +
             R"(", "actions": [{"frame": 2, "click": "btnPlay"},
                                         {"frame": 3, "click": "btnExit"}]})");
    ASSERT_EQ(run.code, 0) << run.error;
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["language"], c.index) << c.language;
    EXPECT_EQ(run.lines[0]["texts"]["btnPlay"], c.play) << c.language;
    EXPECT_EQ(run.lines[1]["texts"]["ComprobeDelete/Title"], c.question) << c.language;
    EXPECT_FALSE(run.lines[1]["texts"].contains("btnPlay")) << "only what is shown";
  }
}

// The scale starts at 1 and moves by 0.002 a frame at most, so passing 1.02 takes at least eleven
// steps up. The menu is therefore left alone until frame 61. Line n is frame n, as "every" starts
// with frame 0.
TEST(Scenario, TheMusicLineNamesTheSongAndTheHexagonsStepsOfTheMenuThenTheLevel) {
  Outcome outcome = Play(R"({"start": "menu", "level": )" + std::string(kDuel) + R"(, "frames": 64,
      "actions": [{"frame": 61, "click": "btnPlay"}, {"frame": 62, "click": "1"}],
      "dump": "every"})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 65u);
  for (size_t frame = 0; frame < outcome.lines.size(); ++frame) {
    const json& music = outcome.lines[frame]["music"];
    ASSERT_TRUE(music["song"].is_number_integer()) << frame << ": " << music;
    EXPECT_GE(music["song"], 0);
    EXPECT_LT(music["song"], 3);
    EXPECT_EQ(music["scale"][0], music["scale"][1]) << frame << ": y steps with x from 1";
    // The level's own hexagon starts at 1 again.
    if (frame == 0 || outcome.lines[frame]["level"] != outcome.lines[frame - 1]["level"]) continue;
    // A step is 0.002 up, 0.002 down or nothing; the tolerance absorbs float rounding and is a
    // twentieth of a step.
    double step = double(music["scale"][0]) - double(outcome.lines[frame - 1]["music"]["scale"][0]);
    EXPECT_NEAR(std::abs(step), step == 0 ? 0 : 0.002, 1e-4) << frame;
  }
  EXPECT_GT(outcome.lines[60]["music"]["scale"][0], 1.02) << "the menu's bass pushed it up";
  EXPECT_EQ(outcome.lines[64]["level"], "Duel");
}

// A run that prints only its outcome has no one to hear it: its songs are not mixed, while
// a run printing state lines hears the menu's song from the first frame on.
TEST(Scenario, OnlyARunPrintingItsStateMixesTheSound) {
  // Both runs come from the same text and differ in the summary flag set after parsing. 30 frames
  // at the default 1/60 s are half a second, and 800 sound frames for each make 48000 a second.
  for (bool summary : {false, true}) {
    std::string error;
    auto scenario =
        app::ParseScenario(WithLevel(R"("start": "Duel", "frames": 30)"), "test.json", error);
    ASSERT_TRUE(scenario) << error;
    scenario->summary = summary;
    uint64_t rendered = 0;
    auto listen = [&](engine::Scene& scene, int64_t) { rendered = scene.audio().framesRendered(); };
    std::ostringstream out;
    ASSERT_EQ(app::RunScenario(*scenario, out, error, listen), 0) << error;
    EXPECT_EQ(rendered, summary ? 0u : 30u * 800u) << (summary ? "summary" : "state lines");
  }
}

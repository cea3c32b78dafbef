// Every tap answers: what a tap the selection cannot take shows and plays, a finger's slop
// around a base, and the desktop's zoom, as the state lines show them.
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScenarioFixtures.h"

using nlohmann::json;

namespace {

// Keys the lines by frame, so that a test need not count dump entries. A frame that is read has to
// be in the dump list: the map's operator[] would otherwise give an empty json.
std::map<int, json> ByFrame(const Outcome& outcome) {
  std::map<int, json> at;
  for (const json& line : outcome.lines) at[line["frame"].get<int>()] = line;
  return at;
}

// actions and dump are pasted in as JSON text. frames must reach the last action's frame, or the
// parser refuses the scenario. No dt is given, so a frame is 1/60 s.
Outcome PlayDuel(const std::string& actions, const std::string& dump, int frames) {
  return Play(WithLevel(R"("frames": )" + std::to_string(frames) + R"(, "actions": )" + actions +
                        R"(, "dump": )" + dump));
}

}  // namespace

// All 70 frames fall within the opening, which holds game time for 90, so a flash begun at frame
// 20 and over by 60 does not wait for game time. B1 is selected first because the refusal needs an
// origin to measure from.
TEST(TapAnswers, AnOutOfReachTapFlashesTheRingAndRefusesAndEmptyGroundShowsTheRing) {
  // B1 reaches the neutral B3 (5 away) but not the opponent's B2 (8 away).
  Outcome outcome = PlayDuel(R"([{"frame": 10, "touch": "B1"}, {"frame": 20, "touch": "B2"},
                                 {"frame": 70, "touch_world": [-4, -4]}])",
                             "[10, 20, 60, 70]", 70);
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  std::map<int, json> at = ByFrame(outcome);
  EXPECT_EQ(at[10]["selection"],
            json::parse(R"({"PuntoOrigen": "B1", "ring": false, "sound": "select"})"));
  EXPECT_EQ(at[20]["selection"],
            json::parse(R"({"PuntoOrigen": "B1", "ring": true, "sound": "locked"})"))
      << "the ring flashes, the refusal sounds, the selection stays";
  EXPECT_EQ(at[60]["selection"],
            json::parse(R"({"PuntoOrigen": "B1", "ring": false, "sound": null})"))
      << "a short flash";
  EXPECT_EQ(at[70]["selection"],
            json::parse(R"({"PuntoOrigen": "B1", "ring": true, "sound": null})"))
      << "empty ground: the ring, silently";
  // Packets do not leave during the opening, so a mistaken order would show in this counter and
  // not yet on the map.
  EXPECT_EQ(at[70]["bases"][0]["contadorLanzamientoVigente"], 0) << "nothing launched";
}

// The selection sits under "tutorial" here instead of at the top of the line. At dt 0.05 the ring
// shown at frame 50 is gone by 60, half a second later.
TEST(TapAnswers, TheFirstBattleAnswersTheSameWay) {
  // BaseAliada reaches BaseNeutral, not BaseEnemiga; the opening ends at frame 32.
  Outcome outcome = Play(R"({"start": "menu", "dt": 0.05, "frames": 60, "actions": [
      {"frame": 2, "click": "btnTutorial"}, {"frame": 40, "touch": "BaseAliada"},
      {"frame": 44, "touch": "BaseEnemiga"}, {"frame": 50, "touch_world": [-4.5, -3.5]}],
      "dump": [44, 50, 60]})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  std::map<int, json> at = ByFrame(outcome);
  EXPECT_EQ(at[44]["tutorial"]["selection"],
            json::parse(R"({"PuntoOrigen": "BaseAliada", "ring": true, "sound": "locked"})"));
  EXPECT_EQ(at[50]["tutorial"]["selection"],
            json::parse(R"({"PuntoOrigen": "BaseAliada", "ring": true, "sound": null})"));
  EXPECT_EQ(at[60]["tutorial"]["selection"]["ring"], false);
}

// On a phone held sideways, a tap 20 CSS px from a base's centre, off its body, takes it; one
// 30 CSS px away does not. The camera is zoomed out so that both fall outside the body.
TEST(TapAnswers, ATapWithinAFingersSlopOfABaseTakesIt) {
  const std::string level = R"({"level": {"name": "Far",
      "camera": {"center": [0, 0], "size": 10, "zoomOutMin": 3, "zoomOutMax": 12},
      "teams": [
        {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "B1"},
        {"name": "IA1", "color": "#E69F00", "firstBase": "B2", "TimeThink": 30}],
      "bases": [{"name": "B1", "position": [-4, 0]}, {"name": "B2", "position": [6, 0]}]},
      "screen": {"size": [2532, 1170], "density": 3}, )";
  // A first run reads the camera that the level is framed with; the runs below keep the same level
  // and screen, so the distances worked out from it hold for them.
  Outcome framing = Play(level + R"("frames": 1, "dump": [1]})");
  ASSERT_EQ(framing.code, 0) << framing.error;
  const json& camera = framing.lines.at(0)["camera"];
  // The camera's size is half the view's height in world units, so 2 * size spans the 1170 device
  // pixels. At size 10 a pixel is 0.017 units: 20 CSS pixels, 60 device pixels at density 3, are
  // 1.03 units and 30 are 1.54.
  const double worldPerPixel = 2 * camera["size"].get<double>() / 1170;
  // With a closer framing the tap would land on the body itself, and selecting B1 would say
  // nothing about the slop.
  ASSERT_GT(20 * 3 * worldPerPixel, 0.8) << "20 CSS px must fall outside the body";

  struct Case {
    double cssPixels;
    json selected;
  };
  for (const Case& c : {Case{20, "B1"}, Case{30, nullptr}}) {
    const double below = c.cssPixels * 3 * worldPerPixel;
    Outcome outcome =
        Play(level + R"("frames": 12, "actions": [{"frame": 10, "touch_world": [-4, )" +
             std::to_string(-below) + R"(]}], "dump": [12]})");
    ASSERT_EQ(outcome.code, 0) << outcome.error;
    EXPECT_EQ(outcome.lines.at(0)["selection"]["PuntoOrigen"], c.selected) << c.cssPixels;
  }
}

TEST(TapAnswers, CtrlWheelAndThePlusAndMinusKeysZoomThePlainWheelStepsTheSlider) {
  Outcome outcome = PlayDuel(R"([{"frame": 10, "wheel": 1, "ctrl": true},
      {"frame": 20, "key": "-"}, {"frame": 21, "key": "-"}, {"frame": 30, "key": "+"},
      {"frame": 40, "wheel": 1}, {"frame": 50, "wheel": -30, "ctrl": true}])",
                             "[9, 10, 21, 30, 40, 50]", 50);
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  std::map<int, json> at = ByFrame(outcome);
  auto size = [&](int frame) { return at[frame]["camera"]["size"].get<double>(); };
  const double start = size(9);
  EXPECT_NEAR(size(10), start / 1.2, 1e-3) << "Ctrl and the wheel up zoom in";
  EXPECT_NEAR(size(21), start * 1.2, 1e-3) << "two presses of -";
  EXPECT_NEAR(size(30), start, 1e-3) << "+";
  EXPECT_EQ(at[30]["slider"], at[9]["slider"]) << "the zoom leaves the slider alone";
  EXPECT_NEAR(size(40), start, 1e-3) << "the plain wheel does not zoom";
  EXPECT_EQ(at[40]["slider"].get<double>(), at[9]["slider"].get<double>() + 2);
  EXPECT_NEAR(size(50), 10, 1e-3) << "held within zoomOutMax";
}

// The cancel hint needs a chosen base and then a touch on the slider, in that order, before its
// step shows. In the level, 200 frames of 0.05 s give the zoom hint 10 s to go away.
TEST(TapAnswers, TheFirstBattleTellsHowToCancelAndTheFirstLevelHowToZoom) {
  Outcome battle = Play(R"({"start": "menu", "dt": 0.05, "frames": 46, "language": "Spanish",
      "actions": [{"frame": 2, "click": "btnTutorial"}, {"frame": 40, "touch": "BaseAliada"},
                  {"frame": 44, "touch": "SliderLanzamiento"}], "dump": [46]})");
  ASSERT_EQ(battle.code, 0) << battle.error;
  const json& texts = battle.lines.at(0)["texts"];
  EXPECT_EQ(texts["Step_Conquista/More"], "Toca otra vez la base elegida para cancelar") << texts;

  Outcome level = Play(R"({"start": "Andalucía", "dt": 0.05, "frames": 200, "language": "German",
                           "dump": [1, 200]})");
  ASSERT_EQ(level.code, 0) << level.error;
  EXPECT_EQ(level.lines.at(0)["texts"]["ZoomHint/Text"],
            "Zoom: zwei Finger auf dem Bildschirm, oder Strg + Mausrad oder die Tasten + und -");
  EXPECT_FALSE(level.lines.at(1)["texts"].contains("ZoomHint/Text")) << "gone after a while";

  Outcome next = Play(R"({"start": "Galicia", "frames": 1, "dump": [1]})");
  ASSERT_EQ(next.code, 0) << next.error;
  EXPECT_FALSE(next.lines.at(0)["texts"].contains("ZoomHint/Text")) << "the first level's alone";
}

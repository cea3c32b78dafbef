// Game speed: more frames per displayed frame, and nothing else changes.
#include <gtest/gtest.h>

#include <sstream>

#include "ScenarioFixtures.h"
#include "platform/Scene.h"

using nlohmann::json;

namespace {

struct SpeedRun {
  json last;
  uint64_t engineFrames = 0;
};

// Andalucía with the computers playing, a pause taken and left, the last line kept.
SpeedRun PlayAndalucia(int frames, const std::string& actions) {
  std::string text = R"({"start": "Andalucía", "frames": )" + std::to_string(frames) +
                     R"(, "actions": )" + actions + R"(, "dump": [)" + std::to_string(frames) +
                     "]}";
  std::string error;
  auto scenario = app::ParseScenario(text, "speed.json", error);
  EXPECT_TRUE(scenario) << error;
  SpeedRun run;
  std::ostringstream out;
  EXPECT_EQ(app::RunScenario(*scenario, out, error,
                             [&](engine::Scene& scene, int64_t) {
                               run.engineFrames = scene.time().frameCount();
                             }),
            0)
      << error;
  run.last = json::parse(out.str());
  return run;
}

}  // namespace

TEST(GameSpeed, ThreeTimesFasterEndsAsThreeTimesTheFramesAtOne) {
  // Keys at x3 reach the first of their displayed frame's three frames: 3k - 2 at x1. The
  // computer's first launch on Andalucía comes after about 50 s.
  SpeedRun fast = PlayAndalucia(1200, R"([{"frame": 1, "key": "3"},
      {"frame": 150, "key": "Escape"}, {"frame": 170, "key": "Escape"}])");
  SpeedRun plain = PlayAndalucia(3600, R"([{"frame": 448, "key": "Escape"},
      {"frame": 508, "key": "Escape"}])");
  EXPECT_EQ(fast.engineFrames, 3600u);
  EXPECT_EQ(plain.engineFrames, 3600u);
  EXPECT_EQ(fast.last["speed"], 3);
  EXPECT_EQ(plain.last["speed"], 1);
  ASSERT_FALSE(plain.last["packets"].empty()) << "the computers play in the window compared";
  for (json* line : {&fast.last, &plain.last}) {
    line->erase("frame");
    line->erase("speed");
  }
  EXPECT_EQ(fast.last, plain.last);
}

TEST(GameSpeed, TheButtonStepsTheKeysPickAndEveryLevelStartsAtOne) {
  // The duel's opening holds the pause back for its first 90 frames, at any speed.
  Outcome outcome = Play(WithLevel(R"("frames": 102, "actions": [
      {"frame": 2, "click": "btnSpeed"}, {"frame": 3, "click": "btnSpeed"},
      {"frame": 4, "click": "btnSpeed"}, {"frame": 5, "key": "2"},
      {"frame": 60, "key": "P"}, {"frame": 61, "click": "btnBeguinAgain"},
      {"frame": 63, "key": "3"}, {"frame": 100, "key": "P"}, {"frame": 101, "click": "btnExitMenu"}],
      "dump": [1, 2, 3, 4, 5, 62, 63, 102])"));
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  const int expected[] = {1, 2, 3, 1, 2, 1, 3, 1};
  ASSERT_EQ(outcome.lines.size(), std::size(expected));
  for (size_t i = 0; i < outcome.lines.size(); ++i)
    EXPECT_EQ(outcome.lines[i]["speed"], expected[i]) << outcome.lines[i]["frame"];
  EXPECT_EQ(outcome.lines.back()["menu"]["panel"], "MainMenu");
}

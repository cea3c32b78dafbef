// Readable maps on any screen: the troop numbers and ability marks of every campaign level
// show at least a phone reader's floor at the starting camera, and zoomed out as far as
// the level lets.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioFixtures.h"
#include "content/LevelFolder.h"

using nlohmann::json;

namespace {

struct ScreenCase {
  const char* name;
  const char* screen;
};

constexpr ScreenCase kScreens[] = {
    {"phone held sideways", R"({"size": [2532, 1170], "density": 3})"},
    {"1280 x 720 window", R"({"size": [1280, 720], "density": 1})"},
};

constexpr double kTroopNumberFloor = 12, kIconFloor = 16;

void ExpectEveryMarkReadable(const json& line) {
  ASSERT_FALSE(line["bases"].empty());
  for (const json& base : line["bases"]) {
    SCOPED_TRACE(base["name"].get<std::string>());
    ASSERT_TRUE(base["label_css_px"].is_number());
    ASSERT_TRUE(base["icon_css_px"].is_number());
    EXPECT_GE(base["label_css_px"].get<double>(), kTroopNumberFloor);
    EXPECT_GE(base["icon_css_px"].get<double>(), kIconFloor);
  }
}

}  // namespace

TEST(Legibility, EveryLevelsMarksReachTheFloorAtTheStartAndZoomedOut) {
  for (const ScreenCase& screen : kScreens) {
    for (std::string_view level : content::kCampaignLevelNames) {
      SCOPED_TRACE(std::string(level) + " on a " + screen.name);
      // Two fingers closing in the middle of the screen zoom out to the level's limit.
      Outcome run = Play(R"({"start": ")" + std::string(level) + R"(", "screen": )" +
                         screen.screen + R"(, "frames": 200, "dump": [1, 200], "actions": [
          {"frame": 150, "pinch": {"center": [600, 350], "from": 500, "to": 50, "steps": 10}}]})");
      ASSERT_EQ(run.code, 0) << run.error;
      ASSERT_EQ(run.lines.size(), 2u);
      ExpectEveryMarkReadable(run.lines[0]);
      ExpectEveryMarkReadable(run.lines[1]);
      EXPECT_GT(run.lines[1]["camera"]["size"].get<double>(),
                run.lines[0]["camera"]["size"].get<double>() - 1e-3);
    }
  }
}

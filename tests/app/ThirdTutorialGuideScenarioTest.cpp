// The third tutorial's guided lines as the state line lists them: the speed button's as the
// match starts, then how to cancel once the player has selected a base.
#include <gtest/gtest.h>

#include "ScenarioFixtures.h"

using nlohmann::json;

TEST(ThirdTutorialGuide, TheLinesShowInTheStateLinesTextsAtTheirMoments) {
  Outcome run = Play(R"({"start": "Tutorial", "language": "English", "frames": 900,
      "actions": [{"frame": 200, "touch": "Campamento"}, {"frame": 202, "touch": "Campamento"}],
      "dump": [60, 120, 440, 470, 900]})");
  ASSERT_EQ(run.code, 0) << run.error;
  ASSERT_EQ(run.lines.size(), 5u);
  auto line = [&](size_t i, const char* key) {
    const json& texts = run.lines[i]["texts"];
    return texts.contains(key) ? texts[key].get<std::string>() : std::string();
  };
  const char* speed = "GuideSpeed/Text";
  const char* cancel = "GuideCancel/Text";
  EXPECT_EQ(line(0, speed), "") << "not over the opening";
  EXPECT_EQ(line(1, speed), "Tap x1, at the bottom right, to speed the game up.");
  EXPECT_EQ(line(1, cancel), "");
  EXPECT_EQ(line(2, speed), line(1, speed)) << "for six seconds";
  EXPECT_EQ(line(2, cancel), "");
  EXPECT_EQ(line(3, speed), "") << "then the next";
  EXPECT_EQ(line(3, cancel), "To cancel a selection, tap the selected base again.");
  EXPECT_EQ(line(4, cancel), "");
}

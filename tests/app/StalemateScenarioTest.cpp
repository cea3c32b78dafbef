// A match where no packet can hurt anyone any more says so after a minute and offers to
// play it again.
#include <gtest/gtest.h>

#include "ScenarioFixtures.h"

using nlohmann::json;

namespace {

// One base each, no neutral base; the computer does not move. With seed 5 the player has
// attack 2 against the computer's defence 2, and the computer attack 1 against the
// player's defence 1: neither can hurt the other.
std::string Standoff(const std::string& rest) {
  return R"({"level": {"name": "Standoff", "teams": [
      {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "B1"},
      {"name": "IA1", "color": "#E69F00", "firstBase": "B2", "TimeThink": 1000}],
    "bases": [{"name": "B1", "position": [-2, 0]}, {"name": "B2", "position": [2, 0]}]},
    "seed": 5, "language": "English", )" +
         rest + "}";
}

}  // namespace

TEST(Stalemate, ANoticeAfterAMinuteOfGameTimeWhoseRestartPlaysTheLevelAgain) {
  // The opening holds game time for its first 90 frames; a minute is 3600 frames more.
  Outcome run = Play(Standoff(R"("frames": 3700, "dump": [1, 3680, 3695, 3697, 3700],
      "actions": [{"frame": 3696, "click": "btnStalemateRestart"}])"));
  ASSERT_EQ(run.code, 0) << run.error;
  ASSERT_EQ(run.lines.size(), 5u);
  const json& start = run.lines[0];
  ASSERT_EQ(start["teams"][0]["Ataque"], 2);
  ASSERT_EQ(start["teams"][1]["Defensa"], 2);
  ASSERT_EQ(start["teams"][1]["Ataque"], 1);
  ASSERT_EQ(start["teams"][0]["Defensa"], 1);
  const char* notice = "Card/Text";
  for (int i : {0, 1}) {
    EXPECT_FALSE(run.lines[i]["match"]["stalemate"]) << run.lines[i]["frame"];
    EXPECT_FALSE(run.lines[i]["texts"].contains(notice));
  }
  const json& stuck = run.lines[2];
  EXPECT_TRUE(stuck["match"]["stalemate"]);
  EXPECT_EQ(stuck["texts"][notice], "No one can hurt anyone: restart?");
  EXPECT_EQ(stuck["match"]["EstadoPartida"], 0) << "the match goes on beneath";
  for (int i : {3, 4}) {
    const json& again = run.lines[i];
    SCOPED_TRACE(again["frame"].dump());
    EXPECT_FALSE(again["match"]["stalemate"]) << "a fresh match";
    EXPECT_FALSE(again["texts"].contains(notice));
    EXPECT_EQ(again["level"], "Standoff");
  }
  EXPECT_EQ(run.lines[4]["time_scale"], 0) << "in the new match's opening";
}

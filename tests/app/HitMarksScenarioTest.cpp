// What a hit shows on the struck base, as a player sees it in a played match: one label per
// base summing a quick run of hits, the shield when the defence stops a hit, and nothing
// left behind the end panels.
#include <gtest/gtest.h>

#include "ScenarioFixtures.h"

using nlohmann::json;

namespace {

// The player's B1 and the computer's B2 face each other, the neutral B3 between them; the
// computer does not move. With seed 5 the player's attack is 2 and the computer's defence
// 2, so the player's packets hurt B3 and not B2.
std::string Blocks(const std::string& enemyTroops, const std::string& rest) {
  return R"({"level": {"name": "Blocks", "teams": [
      {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "B1"},
      {"name": "IA1", "color": "#E69F00", "firstBase": "B2", "TimeThink": 1000}],
    "bases": [{"name": "B1", "position": [-2, 0]},
              {"name": "B2", "position": [2, 0], )" +
         enemyTroops + R"(}, {"name": "B3", "position": [0, 3]}]},
    "seed": 5, )" +
         rest + "}";
}

const json& BaseNamed(const json& line, const std::string& name) {
  for (const json& base : line["bases"])
    if (base["name"] == name) return base;
  static const json none;
  ADD_FAILURE() << name << " not in frame " << line["frame"];
  return none;
}

}  // namespace

TEST(HitMarks, ARunOfHitsSharesOneLabelAndTheDefenceShowsItsShield) {
  // Three packets at B3 from frame 104, three at B2 from frame 253.
  Outcome run = Play(Blocks(R"("Ntropas": 300)", R"("frames": 400, "dump": "every", "actions": [
      {"frame": 100, "slider": 3}, {"frame": 101, "touch": "B1"}, {"frame": 103, "touch": "B3"},
      {"frame": 250, "touch": "B1"}, {"frame": 252, "touch": "B2"}])"));
  ASSERT_EQ(run.code, 0) << run.error;
  const json& start = run.lines[1];
  ASSERT_EQ(start["teams"][0]["Ataque"], 2);
  ASSERT_EQ(start["teams"][1]["Defensa"], 2);
  int labelledFrames = 0, blockedFrames = 0, mostShown = 0;
  bool blockedEnded = false;
  for (const json& line : run.lines) {
    SCOPED_TRACE(line["frame"].dump());
    const json& neutral = BaseNamed(line, "B3");
    EXPECT_FALSE(neutral["blocked"]) << "a neutral base has no defence to stop a hit";
    if (neutral["damage"].is_string()) {
      ++labelledFrames;
      const int lost = 300 - neutral["Ntropas"].get<int>();
      EXPECT_EQ(neutral["damage"], "- " + std::to_string(lost)) << "every hit so far, summed";
      mostShown = std::max(mostShown, lost);
    }
    const json& enemy = BaseNamed(line, "B2");
    if (enemy["blocked"]) {
      ++blockedFrames;
      EXPECT_FALSE(blockedEnded) << "one run of blocked hits, one showing of the shield";
    } else if (blockedFrames > 0) {
      blockedEnded = true;
    }
    if (enemy["damage"].is_string()) {
      EXPECT_EQ(enemy["damage"], "- 0");
    }
  }
  EXPECT_GE(mostShown, 3 * 10 * 2) << "the three hits shown as one sum";
  EXPECT_GT(labelledFrames, 30);
  EXPECT_GT(blockedFrames, 30);
  EXPECT_TRUE(blockedEnded) << "the shield shows a moment, not for good";
  EXPECT_FALSE(BaseNamed(run.lines.back(), "B3")["damage"].is_string()) << "the label went";
}

TEST(HitMarks, NoDamageLabelStaysBehindTheVictoryPanel) {
  // The first packet takes B2, the computer's only base, held at 5 troops by its cap.
  Outcome run =
      Play(Blocks(R"("Ntropas": 5, "MaxTropas": 5)", R"("frames": 240, "dump": "every", "actions": [
      {"frame": 100, "slider": 3}, {"frame": 101, "touch": "B1"}, {"frame": 103, "touch": "B2"}])"));
  ASSERT_EQ(run.code, 0) << run.error;
  bool labelled = false;
  for (const json& line : run.lines) {
    SCOPED_TRACE(line["frame"].dump());
    if (!line["match"]["victory"]) {
      labelled = labelled || BaseNamed(line, "B2")["damage"].is_string();
      continue;
    }
    for (const json& base : line["bases"]) {
      EXPECT_EQ(base["damage"], nullptr) << base["name"];
      EXPECT_FALSE(base["blocked"]) << base["name"];
    }
  }
  EXPECT_TRUE(labelled) << "the capturing hit showed its label";
  EXPECT_TRUE(run.lines.back()["match"]["victory"]);
}

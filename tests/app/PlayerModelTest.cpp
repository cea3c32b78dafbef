// The player models: how often each gives an order and which base a casual player goes for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScenarioFixtures.h"

using nlohmann::json;

namespace {

// The human start faces a strong base close by, a weak one a little farther and a weaker one
// farther still; the opponent is out of reach and slow, so the human side plays alone.
const char* kChoices = R"({
  "name": "Choices",
  "teams": [
    {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
    {"name": "IA1", "color": "#E69F00", "firstBase": "Far", "TimeThink": 1000}
  ],
  "bases": [
    {"name": "Home", "position": [-6, 0]},
    {"name": "Strong", "position": [-3.5, 0], "Ntropas": 400},
    {"name": "Weak", "position": [-6, 3.5], "Ntropas": 60},
    {"name": "Weaker", "position": [-6, -4.5], "Ntropas": 10},
    {"name": "Far", "position": [9, 0], "Ntropas": 50}
  ]
})";

// Ten empty bases around the human start: every turn has a base to take.
const char* kRing = R"({
  "name": "Ring",
  "teams": [
    {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
    {"name": "IA1", "color": "#E69F00", "firstBase": "Far", "TimeThink": 1000}
  ],
  "bases": [
    {"name": "Home", "position": [0, 0]},
    {"name": "R0", "position": [4.00, 0.00], "Ntropas": 0},
    {"name": "R1", "position": [3.24, 2.35], "Ntropas": 0},
    {"name": "R2", "position": [1.24, 3.80], "Ntropas": 0},
    {"name": "R3", "position": [-1.24, 3.80], "Ntropas": 0},
    {"name": "R4", "position": [-3.24, 2.35], "Ntropas": 0},
    {"name": "R5", "position": [-4.00, 0.00], "Ntropas": 0},
    {"name": "R6", "position": [-3.24, -2.35], "Ntropas": 0},
    {"name": "R7", "position": [-1.24, -3.80], "Ntropas": 0},
    {"name": "R8", "position": [1.24, -3.80], "Ntropas": 0},
    {"name": "R9", "position": [3.24, -2.35], "Ntropas": 0},
    {"name": "Far", "position": [14, 0], "Ntropas": 50}
  ]
})";

// The human base next to a full opponent's base whose player never moves; the seed draws
// whether the human's attack can beat the opponent's defence.
const char* kStand = R"({"name": "Stand",
  "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
            {"name": "IA1", "color": "#E69F00", "firstBase": "Foe", "TimeThink": 1000}],
  "bases": [{"name": "Home", "position": [-2, 0]},
            {"name": "Foe", "position": [2, 0], "Ntropas": 500, "MaxTropas": 500}]})";

constexpr double kDt = 0.05;

std::vector<json> PlayOn(const char* level, const std::string& player, uint32_t seed, int frames) {
  Outcome outcome =
      Play(std::string("{\"level\": ") + level + ", \"seed\": " + std::to_string(seed) +
           ", \"dt\": 0.05, \"frames\": " + std::to_string(frames) +
           ", \"autoplay\": true, \"player\": \"" + player + "\", \"dump\": \"every\"}");
  EXPECT_EQ(outcome.code, 0) << outcome.error;
  return outcome.lines;
}

// Game seconds between the player's orders: each starts by selecting an origin.
std::vector<double> SecondsBetweenOrders(const std::vector<json>& lines) {
  std::vector<int64_t> selections;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i - 1]["selection"]["PuntoOrigen"].is_null() &&
        !lines[i]["selection"]["PuntoOrigen"].is_null())
      selections.push_back(lines[i]["frame"].get<int64_t>());
  }
  std::vector<double> gaps;
  for (size_t i = 1; i < selections.size(); ++i)
    gaps.push_back(static_cast<double>(selections[i] - selections[i - 1]) * kDt);
  return gaps;
}

std::string OwnerOf(const json& line, const std::string& base) {
  for (const json& entry : line["bases"])
    if (entry["name"] == base)
      return entry["owner"].is_null() ? "" : entry["owner"].get<std::string>();
  return "?";
}

}  // namespace

TEST(PlayerModel, SkilledOrdersEverySecondAndCasualEveryTwoToThreeJitteredBySeed) {
  for (double gap : SecondsBetweenOrders(PlayOn(kRing, "skilled", 1, 400)))
    EXPECT_NEAR(gap, 1.0, kDt + 1e-9);
  std::vector<double> first = SecondsBetweenOrders(PlayOn(kRing, "casual", 1, 800));
  std::vector<double> second = SecondsBetweenOrders(PlayOn(kRing, "casual", 2, 800));
  ASSERT_GE(first.size(), 5u);
  for (double gap : first) {
    EXPECT_GE(gap, 2.0 - 1e-9);
    EXPECT_LE(gap, 3.0 + kDt + 1e-9);
  }
  EXPECT_NE(first, second) << "another seed, another pace";
}

TEST(PlayerModel, CasualTakesTheNearestWeakerBaseAndLeavesTheSliderAndLauncherAlone) {
  std::vector<json> lines = PlayOn(kChoices, "casual", 3, 500);
  size_t weak = lines.size(), weaker = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (weak == lines.size() && OwnerOf(lines[i], "Weak") == "Jugador1") weak = i;
    if (weaker == lines.size() && OwnerOf(lines[i], "Weaker") == "Jugador1") weaker = i;
    if (i > 0) {  // set once it starts
      EXPECT_EQ(lines[i]["slider"], 40) << "frame " << i;
    }
    EXPECT_EQ(lines[i]["infinite"]["on"], false) << "frame " << i;
  }
  ASSERT_LT(weak, lines.size()) << "the nearest base with fewer troops is taken";
  EXPECT_LT(weak, weaker) << "before the weaker one farther away";
  EXPECT_EQ(OwnerOf(lines[weak], "Strong"), "") << "the close base with more troops waits";
}

// The timeouts' cause: an opponent whose defence is at least the player's attack takes no
// damage, and a player who launched at it anyway drained its bases into packets that did
// nothing while the opponent did the same, for as long as the match was allowed to last.
TEST(PlayerModel, NeitherPresetLaunchesAtABaseItCannotHurt) {
  struct Case {
    uint32_t seed;  // the seed draws the two bases' abilities
    bool canHurt;
  };
  for (const char* player : {"skilled", "casual"}) {
    for (Case c : {Case{3, false}, Case{7, false}, Case{2, true}}) {
      SCOPED_TRACE(std::string(player) + " seed " + std::to_string(c.seed));
      Outcome outcome =
          Play(std::string("{\"level\": ") + kStand + ", \"seed\": " + std::to_string(c.seed) +
               R"(, "dt": 0.05, "frames": 1000, "autoplay": true, "player": ")" + player +
               R"(", "dump": "every"})");
      ASSERT_EQ(outcome.code, 0) << outcome.error;
      const json& teams = outcome.lines.back()["teams"];
      ASSERT_EQ(teams[0]["Ataque"] > teams[1]["Defensa"], c.canHurt) << "the fixture's abilities";
      bool spent = false;
      for (size_t i = 1; i < outcome.lines.size(); ++i)
        spent = spent || outcome.lines[i]["bases"][0]["Ntropas"].get<int>() <
                             outcome.lines[i - 1]["bases"][0]["Ntropas"].get<int>();
      EXPECT_EQ(spent, c.canHurt) << "troops go out only where they can do something";
    }
  }
}

// A base left away from the fighting sends its troops to the front rather than waiting there
// for good: a casual player does so whenever it has no fight it could win or the base is
// full, a skilled player as soon as it holds a launch's worth.
TEST(PlayerModel, ABigBaseAwayFromTheFightingTopsUpTheFront) {
  struct Case {
    const char* player;
    int troops, cap;  // Home's
    int below;        // Home's count falls under this only if it sent Step more than the capture
  };
  for (Case c : {Case{"casual", 3000, 5000, 3000 - 2 * 400}, Case{"skilled", 5000, 4600, 4500},
                 Case{"skilled", 1000, 5000, 1000 - 400 - 240}}) {
    SCOPED_TRACE(c.player);
    std::string level = std::string(R"({"name": "Front",
      "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
                {"name": "IA1", "color": "#E69F00", "firstBase": "Foe", "TimeThink": 1000}],
      "bases": [{"name": "Home", "position": [-6, 0], "Ntropas": )") +
                        std::to_string(c.troops) + ", \"MaxTropas\": " + std::to_string(c.cap) +
                        R"(},
                {"name": "Step", "position": [-1, 0], "Ntropas": 250},
                {"name": "Foe", "position": [4, 0], "Ntropas": 5000}]})";
    std::vector<json> lines = PlayOn(level.c_str(), c.player, 1, 900);
    int fewest = c.troops;
    for (const json& line : lines) {
      ASSERT_EQ(line["bases"][0]["name"], "Home");
      fewest = std::min(fewest, line["bases"][0]["Ntropas"].get<int>());
    }
    EXPECT_EQ(OwnerOf(lines.back(), "Step"), "Jugador1");
    // One launch at the slider's 40 packets carries 400 troops: Step took one.
    EXPECT_LT(fewest, c.below) << "Step taken, then topped up from Home";
  }
}

// A stand-off the casual player never broke: its only base faces a bigger enemy one and, as it
// attacks only bases showing no more troops than its own, it waited for good while its full
// base gained nothing. Once stuck for long enough it attacks the weakest enemy in reach anyway.
TEST(PlayerModel, CasualBreaksAStandOffItCannotWinByNumbers) {
  const char* level = R"({"name": "StandOff",
    "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
              {"name": "IA1", "color": "#E69F00", "firstBase": "Foe", "TimeThink": 1000}],
    "bases": [{"name": "Home", "position": [-2, 0], "Ntropas": 1000, "MaxTropas": 1000},
              {"name": "Foe", "position": [2, 0], "Ntropas": 1500, "MaxTropas": 1500}]})";
  Outcome outcome = Play(std::string("{\"level\": ") + level +
                         R"(, "seed": 2, "dt": 0.05, "frames": 5000, "autoplay": true,
                            "player": "casual", "dump": [5000]})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  const json& last = outcome.lines.back();
  ASSERT_GT(last["teams"][0]["Ataque"], last["teams"][1]["Defensa"]) << "the fixture's abilities";
  EXPECT_EQ(OwnerOf(last, "Foe"), "Jugador1");
}

// A greedy turn looks at the strongest base only: here it faces a base far too big to take,
// and the turn passed for good while a smaller base of the player's had an easy one in reach.
TEST(PlayerModel, SkilledLooksPastAStrongestBaseWithNothingToTake) {
  const char* level = R"({"name": "Past",
    "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
              {"name": "IA1", "color": "#E69F00", "firstBase": "Foe", "TimeThink": 1000}],
    "bases": [{"name": "Home", "position": [0, 0], "Ntropas": 2000},
              {"name": "Big", "position": [4.5, 0], "Ntropas": 20000, "MaxTropas": 20000},
              {"name": "Step", "position": [-4.5, 0], "Ntropas": 0},
              {"name": "Small", "position": [-9, 0], "Ntropas": 100},
              {"name": "Foe", "position": [4.5, 8], "Ntropas": 50}]})";
  std::vector<json> lines = PlayOn(level, "skilled", 1, 600);
  EXPECT_EQ(OwnerOf(lines.back(), "Step"), "Jugador1");
  EXPECT_EQ(OwnerOf(lines.back(), "Small"), "Jugador1") << "taken from Step, not Home";
  EXPECT_EQ(OwnerOf(lines.back(), "Big"), "");
}

// An unlimited launch ends only at a tick with 1 troop or fewer, so from a base that makes a
// troop a tick it never ends: the skilled player, who throws the infinite launcher into its
// attacks, gives such a base a new order rather than leave it at 1 troop for good.
TEST(PlayerModel, NoBaseIsLeftEmptyingItselfInAnEndlessLaunch) {
  // A row of neutral bases to take one after the other, past the launcher's first recharge.
  const char* level = R"({"name": "Row",
    "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
              {"name": "IA1", "color": "#E69F00", "firstBase": "Foe", "TimeThink": 1000}],
    "bases": [{"name": "Home", "position": [-18, 0], "Ntropas": 600},
              {"name": "N1", "position": [-13.5, 0], "Ntropas": 700},
              {"name": "N2", "position": [-9, 0], "Ntropas": 700},
              {"name": "N3", "position": [-4.5, 0], "Ntropas": 700},
              {"name": "N4", "position": [0, 0], "Ntropas": 700},
              {"name": "N5", "position": [4.5, 0], "Ntropas": 700},
              {"name": "N6", "position": [9, 0], "Ntropas": 700},
              {"name": "Foe", "position": [9, 12], "Ntropas": 50}]})";
  // At 60 frames a second generation and launch ticks fall so that the base regains a troop
  // before each launch tick.
  constexpr double kFrameSeconds = 1.0 / 60;
  Outcome outcome = Play(std::string("{\"level\": ") + level +
                         R"(, "seed": 1, "dt": 0.016666668, "frames": 3600, "autoplay": true,
                            "player": "skilled", "dump": "every"})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  const std::vector<json>& lines = outcome.lines;
  bool unlimited = false;
  int longest = 0, run = 0;
  for (const json& line : lines) {
    unlimited = unlimited || line["infinite"]["on"].get<bool>();
    bool stuck = false;
    for (const json& base : line["bases"]) {
      stuck = stuck || (base["owner"] == "Jugador1" && base["Ntropas"].get<int>() <= 10 &&
                        base["contadorLanzamientoVigente"] == "inf");
    }
    run = stuck ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_TRUE(unlimited) << "the infinite launcher was used";
  EXPECT_LE(longest * kFrameSeconds, 4.0)
      << "seconds a base was left at 1 troop in an endless launch";
}

// With nothing in reach its packets could hurt, neither player waits out the match: after a
// minute of turns or more it restarts from the pause menu, and the new match plays on.
TEST(PlayerModel, AHopelessMatchIsRestartedFromThePauseMenu) {
  for (const char* player : {"skilled", "casual"}) {
    SCOPED_TRACE(player);
    std::vector<json> lines = PlayOn(kStand, player, 3, 4000);  // seed 3: Foe cannot be hurt
    auto paused = std::find_if(lines.begin(), lines.end(),
                               [](const json& line) { return line["paused"].get<bool>(); });
    ASSERT_NE(paused, lines.end()) << "the pause menu came up";
    const double seconds = (*paused)["frame"].get<double>() * kDt;
    EXPECT_GE(seconds, 60.0) << "not before a minute of turns";
    // The restarted level opens afresh: its opening holds the time still once more.
    auto reopened = std::find_if(paused, lines.end(), [](const json& line) {
      return !line["paused"].get<bool>() && line["time_scale"].get<double>() == 0.0;
    });
    EXPECT_NE(reopened, lines.end()) << "a new match started";
  }
}

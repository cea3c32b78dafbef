// Whole matches: every campaign level, played by the autopilot against the computer
// players, ends within 30 minutes of game time, and the books stay straight every frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "platform/Scene.h"

namespace {

// Each owned base stands in exactly its owner's list, once; no list holds a base it does
// not own; no count is negative after a frame.
std::string CheckBooks(engine::Scene& scene) {
  // Each tagged object must carry a `Base`. The first problem found ends the check and comes back
  // as text; an empty text means the books are straight.
  std::vector<engine::GameObject*> bases = scene.FindGameObjectsWithTag("pentagonos");
  for (engine::GameObject* object : bases) {
    auto& base = *object->GetComponent<game::Base>();
    // Stands before the owner is looked at, so bases without an owner are checked too.
    if (base.Ntropas1() < 0) return object->name() + " has a negative count";
    engine::GameObject* owner = base.DuenioBase1();
    // No owner means no list to search here; the second pass still sees whether another base's
    // owner lists it.
    if (owner == nullptr) continue;
    const game::TeamList& list = owner->GetComponent<game::PlayerStats>()->BasesConquistadas();
    // Counted rather than asked with `Contains`, because a base entered twice is as wrong as one
    // left out: 0 and 2 both fail.
    int times = 0;
    for (const auto& entry : list) times += entry.Get() == object;
    if (times != 1)
      return object->name() + " stands " + std::to_string(times) + " times in its owner's list";
  }
  // Reaches the lists through the owners of the other bases. If A owns `object` and B owns
  // `other`, B's list must not hold `object`; if A owns both, the entry is right and passes.
  for (engine::GameObject* object : bases) {
    for (engine::GameObject* other : bases) {
      if (other == object) continue;
      auto* owner = other->GetComponent<game::Base>()->DuenioBase1();
      auto* stats = owner != nullptr ? owner->GetComponent<game::PlayerStats>() : nullptr;
      if (stats != nullptr && stats->BasesConquistadas().Contains(*object) &&
          object->GetComponent<game::Base>()->DuenioBase1() != owner)
        return object->name() + " is listed by a team that does not own it";
    }
  }
  return "";
}

// The parameter is the level's name, which serves as both the scenario's file and its start.
class WholeMatch : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(WholeMatch, EndsWithinThirtyMinutesWithTheBooksStraight) {
  // Made once and lent to the three runs, which differ only in their seed.
  const content::Art art = content::MakeArt();
  for (uint32_t seed : {1u, 2u, 3u}) {
    app::Scenario scenario;
    scenario.file = GetParam();
    scenario.start = GetParam();
    scenario.seed = seed;
    scenario.dt = 1.0f / 20;
    // At 20 frames a second, 30 * 60 * 20 is 36000 frames, or 30 minutes; the 40 more add two
    // seconds.
    scenario.frames = 30 * 60 * 20 + 40;
    scenario.autoplay = true;
    scenario.stopAtEnd = true;
    scenario.summary = true;
    std::string problem;
    int64_t problemFrame = -1;
    std::vector<std::string> errors;
    auto check = [&](engine::Scene& scene, int64_t frame) {
      // Keeps the first problem and its frame. Later frames skip the check, since they would
      // overwrite the cause with its consequences.
      if (problemFrame < 0) {
        problem = CheckBooks(scene);
        if (!problem.empty()) problemFrame = frame;
      }
      // Reads the log every frame until an error is found, then only every 200th. Any error fails
      // the test, so three lines are enough for the message.
      if (frame % 200 == 0 || errors.empty()) {
        for (const std::string& line : scene.log().lines()) {
          if (line.rfind("Error in", 0) == 0 && errors.size() < 3) errors.push_back(line);
        }
      }
    };
    std::ostringstream out;
    std::string error;
    // Must hold before the output is parsed. A failure here leaves the test, so the remaining
    // seeds are not played.
    ASSERT_EQ(app::RunScenario(scenario, out, error, check, &art), 0) << error;
    nlohmann::json result = nlohmann::json::parse(out.str());
    EXPECT_NE(result["result"], "timeout") << GetParam() << " seed " << seed;
    EXPECT_EQ(problemFrame, -1) << GetParam() << " seed " << seed << " frame " << problemFrame
                                << ": " << problem;
    EXPECT_THAT(errors, ::testing::IsEmpty()) << GetParam() << " seed " << seed;
  }
}

// The names are split after the escaped bytes because a hex escape takes in every hex digit that
// follows, and the next letter, "a", is one. Test names may not hold such bytes either, so the
// tests are named by position, Level1 to Level10.
INSTANTIATE_TEST_SUITE_P(Campaign, WholeMatch,
                         ::testing::Values("Andaluc\xC3\xAD"
                                           "a",
                                           "Galicia", "Catalunya",
                                           "Espa\xC3\xB1"
                                           "a",
                                           "America", "Europa",
                                           "Ocean\xC3\xAD"
                                           "a",
                                           "Asia", "Africa", "Mundial"),
                         [](const auto& info) { return "Level" + std::to_string(info.index + 1); });

// The third tutorial is a match like a level's, started by its template's name.
INSTANTIATE_TEST_SUITE_P(ThirdTutorial, WholeMatch, ::testing::Values("Tutorial"));

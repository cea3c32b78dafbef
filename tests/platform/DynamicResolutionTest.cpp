// The drawing resolution's loop: down when slow, up with headroom, never below its floor,
// and no flapping between two levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/DynamicResolution.h"

using engine::DynamicResolution;

namespace {

constexpr double kDisplay = 1.0 / 60;  // the browser's frame callback at its fastest

struct Frames {
  size_t frames;
  double seconds;  // every interval of the run
};

float ScaleAfter(DynamicResolution& loop, const std::vector<Frames>& runs) {
  for (const Frames& run : runs)
    for (size_t i = 0; i < run.frames; ++i) loop.AddInterval(run.seconds);
  return loop.scale();
}

}  // namespace

TEST(DynamicResolution, FollowsTheFrameTimes) {
  // Windows of 30 frames; a step is x0.85.
  struct Case {
    const char* what;
    float floor;
    std::vector<Frames> runs;
    float expected;
  };
  const Case cases[] = {
      {"at the display's pace it stays full", 1.0f / 3, {{600, kDisplay}}, 1},
      {"a slow window steps down once", 1.0f / 3, {{30, 1.0 / 30}}, 0.85f},
      {"a window not yet full decides nothing", 1.0f / 3, {{29, 1.0 / 10}}, 1},
      {"slow windows step down one by one", 1.0f / 3, {{90, 1.0 / 30}}, 0.85f * 0.85f * 0.85f},
      {"never below the floor", 0.5f, {{3000, 1.0 / 5}}, 0.5f},
      {"a floor of 1 keeps it full", 1, {{3000, 1.0 / 5}}, 1},
      {"a pace between slow and fast holds", 1.0f / 3, {{30, 1.0 / 30}, {3000, 1.0 / 53}}, 0.85f},
      {"fast windows wait before stepping up", 1.0f / 3, {{30, 1.0 / 30}, {90, kDisplay}}, 0.85f},
      {"four fast windows step back up", 1.0f / 3, {{30, 1.0 / 30}, {120, kDisplay}}, 1},
      {"a slow window breaks the fast run",
       1.0f / 3,
       {{60, 1.0 / 30}, {90, kDisplay}, {30, 1.0 / 53}, {90, kDisplay}},
       0.85f * 0.85f},
      {"one hitch among quick frames is not slow",
       1.0f / 3,
       {{29, kDisplay}, {1, 5.0}, {30, kDisplay}},
       1},
  };
  for (const Case& c : cases) {
    DynamicResolution loop;
    loop.SetFloor(c.floor);
    EXPECT_NEAR(ScaleAfter(loop, c.runs), c.expected, 1e-4) << c.what;
  }
}

TEST(DynamicResolution, StepsLandOnTheFloorAndOnFull) {
  DynamicResolution loop;
  loop.SetFloor(0.9f);  // one step of 0.85 would pass it, and one up from it past full
  EXPECT_FLOAT_EQ(ScaleAfter(loop, {{30, 1.0 / 20}}), 0.9f);
  EXPECT_FLOAT_EQ(ScaleAfter(loop, {{120, kDisplay}}), 1);
  // A floor raised above the scale lifts it.
  loop.SetFloor(0.5f);
  EXPECT_FLOAT_EQ(ScaleAfter(loop, {{120, 1.0 / 20}}), 0.85f * 0.85f * 0.85f * 0.85f);
  loop.SetFloor(0.6f);
  EXPECT_FLOAT_EQ(loop.scale(), 0.6f);
}

// A fill-bound page: a frame costs its drawn pixels, at best the display's pace. Full
// resolution runs at 18 frames a second, as Mundial did at 2532 x 1170.
TEST(DynamicResolution, SettlesOnAScaleThatHoldsThePaceWithoutFlapping) {
  auto interval = [](float scale) { return std::max(kDisplay, scale * scale / 18.0); };
  DynamicResolution loop;
  loop.SetFloor(1.0f / 3);
  std::vector<float> changes;  // the scale after each change, minute by minute
  size_t firstMinute = 0;
  double slowSeconds = 0, secondMinute = 0;
  constexpr size_t kMinute = 3600;  // frames at the display's pace
  for (size_t frame = 0; frame < 2 * kMinute; ++frame) {
    const double seconds = interval(loop.scale());
    if (frame >= kMinute) {
      secondMinute += seconds;
      if (seconds > 1.0 / 50) slowSeconds += seconds;
    }
    if (loop.AddInterval(seconds)) changes.push_back(loop.scale());
    if (frame + 1 == kMinute) firstMinute = changes.size();
  }
  // Down to 0.52 (0.61 is too slow), then a few tries of 0.61, each waiting twice as long.
  EXPECT_NEAR(loop.scale(), 0.522f, 1e-3);
  EXPECT_LE(firstMinute, 12u);
  // Each try that fails waits twice as long as the last: at most two in the second minute.
  EXPECT_LE(changes.size() - firstMinute, 4u);
  EXPECT_LT(slowSeconds / secondMinute, 0.05) << "slow frames are rare once settled";
}

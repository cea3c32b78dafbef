// A frame in the window, from its events to the picture's swap, allocates nothing once the
// level has run a second: the battle, the sound queued, the draw list and its GL calls.
#if CONQUISTA_DESKTOP
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "app/AutopilotTaps.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/backends/sdl/SdlBackend.h"

TEST(WindowAllocation, AWatchedBattleFrameInTheWindowAllocatesNothingOutsideTheRules) {
  if (!engine::SdlBackend::DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
  std::string error;
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  ASSERT_FALSE(levels.empty()) << error;
  engine::Scene scene;
  scene.log().SetEcho(false);
  const content::Art art = content::MakeArt();
  content::Run run = content::BuildRun(scene, art, {levels.back()});
  content::StartLevel(run, *run.levels[0]);

  constexpr uint64_t kFrames = 150, kFirstCounted = 60;
  app::AutopilotTaps pilot;
  uint64_t frame = 0;
  engine::DesktopOptions options;
  options.frames = kFrames;
  // Between two calls of the hook lies one whole frame of the window's loop.
  options.touchHook = [&](engine::Scene& s, std::vector<engine::Touch>& touches) {
    if (++frame == kFirstCounted) AttributeAllocations(true);
    if (frame == kFirstCounted && std::getenv("CONQUISTA_TRACE_ALLOCATIONS") != nullptr)
      TraceAllocations(1 << 30);
    pilot.AddTaps(s, touches);
  };
  engine::SdlBackend backend(options);
  ASSERT_EQ(backend.Run(scene, art.atlas, &art.font, error), 0) << error;
  AttributeAllocations(false);
  ASSERT_EQ(frame, kFrames);
  EXPECT_EQ(AllocationsIn(AllocationArea::kOther), 0u)
      << "the first in " << FirstAllocationIn(AllocationArea::kOther);
}
#endif

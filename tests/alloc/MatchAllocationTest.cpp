// A whole autoplayed match of the largest level, once its first second is over: what its
// frames allocate, by the part of the game that asks.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "app/AutopilotTaps.h"
#include "battle/GameManager.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/backends/headless/HeadlessBackend.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr size_t kAreas = size_t(AllocationArea::kCount);

const content::LevelData* Level(const std::vector<content::LevelData>& levels,
                                const std::string& name) {
  for (const content::LevelData& level : levels)
    if (level.name == name) return &level;
  return nullptr;
}

std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 ? std::string(plain.get()) : std::string(name);
}

std::string Report(AllocationArea area) {
  return "the first in " + Demangled(FirstAllocationIn(area));
}

}  // namespace

// Every part of the frame is counted: packets and labels from their templates, the
// physics world, the game's rules, the computer players, the autopilot and the engine.
TEST(MatchAllocation, AnAutoplayedMundialAllocatesNothingAfterItsFirstSecond) {
  std::string error;
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  const content::LevelData* mundial = Level(levels, "Mundial");
  ASSERT_NE(mundial, nullptr) << error;
  engine::Scene scene;
  scene.log().SetEcho(false);
  const content::Art art = content::MakeArt();
  content::Run run = content::BuildRun(scene, art, {*mundial});
  engine::GameObject& level = content::StartLevel(run, *run.levels[0]);
  auto* director = level.GetComponentInChildren<game::GameManager>();
  ASSERT_NE(director, nullptr);
  engine::HeadlessBackend backend(scene);
  app::AutopilotTaps pilot;
  std::vector<engine::Touch> touches;

  const int64_t limit = int64_t(30) * 60 * kFramesPerSecond;
  int64_t frame = 0;
  std::array<uint64_t, kAreas> beforeTheEnd{};
  uint64_t linesBefore = 0;
  uint64_t linesInPlay = 0;
  for (; frame < limit && director->EstadoPartida != game::GameManager::kEnded; ++frame) {
    if (frame == kFramesPerSecond) AttributeAllocations(true);
    if (frame == kFramesPerSecond && std::getenv("CONQUISTA_TRACE_ALLOCATIONS") != nullptr)
      TraceAllocations(1 << 30);
    for (size_t area = 0; area < kAreas; ++area)
      beforeTheEnd[area] = AllocationsIn(AllocationArea(area));
    if (frame == kFramesPerSecond) linesBefore = scene.log().written();
    linesInPlay = scene.log().written() - linesBefore;
    touches.clear();
    ASSERT_TRUE(pilot.AddTaps(scene, touches));
    scene.input().SetFrame(touches, 0);
    backend.RunFrames(1);
  }
  AttributeAllocations(false);
  TraceAllocations(0);
  // The frame that ends the match saves the campaign's progress to a file: paths and
  // text, not a frame of play.
  auto inPlay = [&](AllocationArea area) { return beforeTheEnd[size_t(area)]; };
  EXPECT_EQ(director->EstadoPartida, game::GameManager::kEnded) << "a whole match, " << frame;
  EXPECT_GT(frame, 20 * kFramesPerSecond) << "long enough to launch, land and capture";
  EXPECT_GT(scene.audio().framesRendered(), 0u) << "the song was mixed all along";
  for (auto [area, name] :
       {std::pair{AllocationArea::kInstantiation, "instantiation"},
        std::pair{AllocationArea::kPhysics, "physics"}, std::pair{AllocationArea::kRules, "rules"},
        std::pair{AllocationArea::kOther, "the engine's frame"}})
    EXPECT_EQ(inPlay(area), 0u) << "in " << name << ", " << Report(area);
  // A player's defeat is told in the log: the kept line's text, and nothing else.
  EXPECT_LE(inPlay(AllocationArea::kLog), 3 * linesInPlay) << Report(AllocationArea::kLog);
}

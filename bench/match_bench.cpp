// Whole matches: how fast an autopilot match of the largest level runs headless, and what
// one thinking turn of a computer player costs there.

#include <benchmark/benchmark.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "battle/GameManager.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"

namespace {

constexpr const char* kLargest = "Mundial";

void BM_MundialAutoplay(benchmark::State& state) {
  app::Scenario scenario;
  scenario.file = "bench";
  scenario.start = kLargest;
  scenario.seed = 1;
  // At most 108,000 frames, half an hour at 60 a second.
  scenario.frames = int64_t{30} * 60 * 60;
  scenario.autoplay = true;
  scenario.stopAtEnd = true;
  scenario.summary = true;
  const content::Art art = content::MakeArt();  // painted once: the match is what counts
  double gameSeconds = 0;
  for (auto _ : state) {
    // A fresh stream for each match, since the parse below expects a single JSON document in it.
    std::ostringstream out;
    std::string error;
    if (app::RunScenario(scenario, out, error, {}, &art) != 0) {
      state.SkipWithError(error.c_str());
      return;
    }
    gameSeconds += nlohmann::json::parse(out.str())["game_seconds"].get<double>();
  }
  // Total game time over measured time: three matches of 400 game seconds run in 6 seconds would
  // give 200.
  state.counters["game_seconds_per_second"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_ThinkingTurn(benchmark::State& state) {
  engine::Scene scene;
  scene.log().SetEcho(false);
  std::string error;
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  // Points into levels, so that vector must not change while this is in use. Stays null if no
  // loaded level has the name.
  const content::LevelData* largest = nullptr;
  for (const auto& level : levels) {
    if (level.name == kLargest) largest = &level;
  }
  if (largest == nullptr) {
    state.SkipWithError(error.empty() ? "no Mundial" : error.c_str());
    return;
  }
  content::Art art = content::MakeArt();
  content::Run run = content::BuildRun(scene, art, {*largest});
  // The zero-length frames on either side of StartLevel let the scene run a frame without moving
  // game time on.
  scene.Frame(0);
  content::StartLevel(run, *run.levels[0]);
  scene.Frame(0);
  // A few seconds in, so that the map is mixed.
  for (int i = 0; i < 600; ++i) scene.Frame(1.0f / 60);
  auto* player = scene.Find("IA1")->GetComponent<game::IAADICIONAL>();
  // No frame runs in this loop, so scene time stands still between turns. The selection and the
  // chosen destination are cleared after each turn, so that the next does not start from the last
  // one's result.
  for (auto _ : state) {
    player->PiensaToque();
    benchmark::DoNotOptimize(player->MejorDestino());
    player->DesSelect();
    player->MejorDestino(nullptr);
  }
}

BENCHMARK(BM_MundialAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThinkingTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

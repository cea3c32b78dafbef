// One frame of the battle on the benchmarks' battlefield, with N packets cruising.

#include <benchmark/benchmark.h>

#include <vector>

#include "Battlefield.h"
#include "alloc/AllocationCounter.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
  bench::Battlefield field(static_cast<int>(state.range(0)));
  const double inFlight = static_cast<double>(field.packetsInFlight());
  const uint64_t allocationsBefore = Allocations();
  for (auto _ : state) field.Frame();
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(Allocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
  state.counters["packets"] = inFlight;
  state.counters["ns_per_packet"] = benchmark::Counter(
      inFlight, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BattleFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The field close on the packets' band at 1280 x 720, where their labels read, as the
// window's frame sees it, and `list` ready to draw it; returns the camera.
engine::Camera& LookClose(bench::Battlefield& field, engine::DrawList& list) {
  engine::Scene& scene = field.scene();
  scene.screen().SetSize(1280, 720);
  engine::GameObject& eye = scene.CreateObject("Main Camera");
  auto& camera = eye.AddComponent<engine::Camera>();
  eye.SetLocalPosition(field.bandCentre());
  camera.SetOrthographicSize(6);
  const engine::Atlas& atlas = field.art().atlas;
  list.SetFont(&field.art().font, atlas.Find("font"),
               {float(atlas.texture().width), float(atlas.texture().height)});
  field.Frame();
  return camera;
}

// Building the draw list alone, without a window.
void BM_DrawListClose(benchmark::State& state) {
  bench::Battlefield field(static_cast<int>(state.range(0)));
  engine::DrawList list;
  engine::Camera& camera = LookClose(field, list);
  for (auto _ : state) list.Build(field.scene(), &camera);
  state.counters["packets"] = double(field.packetsInFlight());
  state.counters["quads"] = double(list.quads().size());
  state.counters["batches"] = double(list.batchCount());
}

BENCHMARK(BM_DrawListClose)->Arg(9800)->Unit(benchmark::kMicrosecond);

// The limit for building the same draw list: the same number of quads written into the
// same buffer from records read front to back, with nothing looked up, sorted or batched.
void BM_DrawListLimit(benchmark::State& state) {
  struct Record {
    engine::Vec2 centre, half;
    engine::Vec2 uvMin, uvMax;
    engine::Color color;
    const engine::Sprite* sprite;
  };
  std::vector<Record> records;
  {
    bench::Battlefield field(static_cast<int>(state.range(0)));
    engine::DrawList list;
    engine::Camera& camera = LookClose(field, list);
    list.Build(field.scene(), &camera);
    for (const engine::DrawQuad& quad : list.quads()) {
      const engine::Vec2 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
      records.push_back(
          {centre, quad.corners[2] - centre, quad.uvMin, quad.uvMax, quad.color, quad.sprite});
    }
  }
  std::vector<engine::DrawQuad> quads;
  quads.reserve(records.size());
  for (auto _ : state) {
    quads.clear();
    for (const Record& record : records) {
      engine::DrawQuad& quad = quads.emplace_back();
      const engine::Vec2 low = record.centre - record.half, high = record.centre + record.half;
      quad.corners[0] = low;
      quad.corners[1] = {high.x, low.y};
      quad.corners[2] = high;
      quad.corners[3] = {low.x, high.y};
      quad.uvMin = record.uvMin;
      quad.uvMax = record.uvMax;
      quad.color = record.color;
      quad.sprite = record.sprite;
    }
    benchmark::DoNotOptimize(quads.data());
    benchmark::ClobberMemory();
  }
  state.counters["packets"] = double(state.range(0));
  state.counters["quads"] = double(quads.size());
}

BENCHMARK(BM_DrawListLimit)->Arg(9800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

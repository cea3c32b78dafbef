// A whole frame in the window at 1280 x 720: the battle with packets in flight, the draw
// list, the GL calls, and the picture's presentation. Run it under a display (scripts/bench
// starts Xvfb); without one it reports an error and measures nothing.
//
// Counters: frames per second, draw calls per frame, and milliseconds per frame of CPU time
// for logic, physics, drawing (building and submitting the draw list) and presenting (swap
// and finish: the GPU's share, on the CPU itself with a software rasteriser).

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "Battlefield.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_WindowFrame(benchmark::State& state) {
  bench::Battlefield field(static_cast<int>(state.range(0)));
  engine::Scene& scene = field.scene();
  engine::SdlWindow window;
  std::string error;
  engine::GlRenderer renderer;
  if (!window.Open(1280, 720, false, error) ||
      !renderer.Init(field.art().atlas, window.dialect(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  window.SetVsync(false);  // how fast it can go, not the display's rate
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  scene.screen().SetSize(width, height);
  engine::GameObject& eye = scene.CreateObject("Main Camera");
  auto& camera = eye.AddComponent<engine::Camera>();
  const bool close = state.range(1) != 0;
  // The whole field, where packet labels are too small to draw; or close on the packets'
  // band, where they read and a third of the packets are in view.
  eye.SetLocalPosition(close ? field.bandCentre() : field.centre());
  camera.SetOrthographicSize(close ? 6 : field.halfHeight());
  const engine::Atlas& atlas = field.art().atlas;
  engine::DrawList list;
  list.SetFont(&field.art().font, atlas.Find("font"),
               {float(atlas.texture().width), float(atlas.texture().height)});

  double building = 0, logic = 0, physics = 0, drawing = 0, presenting = 0, drawCalls = 0;
  for (auto _ : state) {
    field.Frame();
    Clock::time_point start = Clock::now();
    list.Build(scene, &camera);
    building += Seconds(start, Clock::now());
    renderer.Draw(list, width, height, {0.07f, 0.08f, 0.12f, 1});
    Clock::time_point drawn = Clock::now();
    window.Swap();
    glFinish();
    presenting += Seconds(drawn, Clock::now());
    drawing += Seconds(start, drawn);
    logic += scene.lastFrameCost().logic;
    physics += scene.lastFrameCost().physics;
    drawCalls += renderer.drawCalls();
  }
  const double frames = double(state.iterations());
  state.counters["packets"] = double(field.packetsInFlight());
  state.counters["close"] = close ? 1 : 0;
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["logic_ms"] = logic / frames * 1e3;
  state.counters["physics_ms"] = physics / frames * 1e3;
  state.counters["building_ms"] = building / frames * 1e3;
  state.counters["quads"] = double(list.quads().size());
  state.counters["drawing_ms"] = drawing / frames * 1e3;
  state.counters["presenting_ms"] = presenting / frames * 1e3;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// About 2,000 and 10,000 packets in flight (the launches add to the cruising ones), seen
// whole or close.
BENCHMARK(BM_WindowFrame)
    ->Args({1800, 0})
    ->Args({9800, 0})
    ->Args({1800, 1})
    ->Args({9800, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();

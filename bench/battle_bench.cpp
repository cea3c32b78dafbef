// One frame of the battle on the benchmarks' battlefield, with N packets cruising.

#include <benchmark/benchmark.h>

#include "Battlefield.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
  bench::Battlefield field(static_cast<int>(state.range(0)));
  const double inFlight = static_cast<double>(field.packetsInFlight());
  for (auto _ : state) field.Frame();
  state.counters["packets"] = inFlight;
  state.counters["ns_per_packet"] = benchmark::Counter(
      inFlight, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BattleFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

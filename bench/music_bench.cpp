// The songs: what making them adds to start-up, the memory they hold while one plays in
// every source that could, and what sequencing a second of sound costs.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "content/Songs.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {
std::atomic<long long> liveBytes{0};
}  // namespace

// Heap bytes in use, so that a figure is what the songs hold, not what they churned.
void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  liveBytes += (long long)malloc_usable_size(block);
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  liveBytes -= (long long)malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept {
  operator delete(block);
}

namespace {

constexpr size_t kBlockFrames = 512;  // stereo frames in one buffer

void BM_MakeSongs(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<engine::AudioStreamPtr> songs = content::MakeSongs();
    benchmark::DoNotOptimize(songs.data());
  }
}
BENCHMARK(BM_MakeSongs)->Unit(benchmark::kMicrosecond);

// Every song made and playing at once in a source of its own, each with its history for
// the spectrum: more than a run ever holds, since one song plays at a time.
void BM_MusicMemory(benchmark::State& state) {
  for (auto _ : state) {
    engine::Scene scene;
    long long before = liveBytes;
    std::vector<engine::AudioStreamPtr> songs = content::MakeSongs();
    long long scores = liveBytes - before;
    for (const engine::AudioStreamPtr& song : songs) {
      auto& source = scene.CreateObject(song->name()).AddComponent<engine::AudioSource>();
      source.SetStream(song);
      source.Play();
    }
    std::vector<float> out(2 * kBlockFrames);
    scene.audio().Render(out.data(), kBlockFrames);
    state.counters["scores_bytes"] = double(scores);
    state.counters["all_bytes"] = double(liveBytes - before);
  }
}
BENCHMARK(BM_MusicMemory)->Iterations(1);

void BM_SequenceOneSecond(benchmark::State& state) {
  std::vector<engine::AudioStreamPtr> songs = content::MakeSongs();
  auto reader = songs[size_t(state.range(0))]->Open();
  std::vector<float> block(2 * kBlockFrames);
  for (auto _ : state) {
    for (int frames = 0; frames < engine::AudioSystem::kSampleRate; frames += 480) {
      if (reader->Read(block.data(), 480) < 480) reader->Rewind();
    }
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_SequenceOneSecond)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

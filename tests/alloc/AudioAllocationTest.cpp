// The audio path allocates nothing once running.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioGroup;
using engine::AudioSource;
using engine::Scene;

namespace {

// Builds a sine of amplitude 0.5, its samples interleaved: each frame's value is repeated once per
// channel, so 3000 frames in 2 channels make 6000 samples.
AudioClipPtr Tone(double hz, int rate, size_t frames, int channels) {
  std::vector<float> samples;
  for (size_t i = 0; i < frames; ++i) {
    auto value = float(0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return AudioClip::Create("tone", std::move(samples), rate, channels);
}

AudioSource& AddSource(Scene& scene, AudioClipPtr clip, bool loop, AudioGroup group) {
  auto& source = scene.CreateObject("source").AddComponent<AudioSource>();
  source.SetClip(std::move(clip));
  source.SetLoop(loop);
  source.SetOutputGroup(group);
  source.Play();
  return source;
}

}  // namespace

// Guards the test below: if the counting operator new were not in use, the count would stand still
// and an expectation of zero would pass without proving anything.
TEST(AudioAllocation, TheCounterSeesAllocations) {
  Scene scene;
  uint64_t before = Allocations();
  scene.CreateObject("object").AddComponent<AudioSource>();
  EXPECT_GT(Allocations(), before);
}

TEST(AudioAllocation, RenderAdvanceAndSpectrumAllocateNothingOnceRunning) {
  Scene scene;
  // The three sources differ in sample rate, length and output group, and between them cover mono
  // and stereo, looping and one-shot, audible and muted.
  AudioSource& music = AddSource(scene, Tone(440, 22050, 30000, 1), true, AudioGroup::Music);
  AudioSource& shot = AddSource(scene, Tone(880, 44100, 3000, 2), false, AudioGroup::Effects);
  AudioSource& muted = AddSource(scene, Tone(220, 48000, 5000, 1), true, AudioGroup::Master);
  muted.SetMute(true);
  constexpr size_t kFrames = 512;
  std::vector<float> buffer(2 * kFrames), small(64), medium(1024), large(8192);
  // One render before the count starts lets the mixing buffers reach their size. The spectrum
  // calls get no such warm-up, so even their first use must not allocate.
  scene.audio().Render(buffer.data(), kFrames);

  uint64_t before = Allocations();
  for (int i = 0; i < 200; ++i) {
    scene.audio().Render(buffer.data(), kFrames);
    scene.audio().Advance(1.0f / 60);
    // The tone lasts 3000 / 44100, about 0.07 s. The last restart, at i = 150, leaves 49 further
    // passes for it to end, which the final expectation relies on.
    if (i % 50 == 0) shot.Play();  // it ends in between
    scene.audio().mixer().SetFloat("Music", -float(i % 90));
    music.GetSpectrumData(small);
    music.GetSpectrumData(large);
    shot.GetSpectrumData(medium);
  }
  // Taken before the expectations, so that nothing they allocate is counted.
  uint64_t allocations = Allocations() - before;
  EXPECT_EQ(allocations, 0u);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(shot.isPlaying()) << "the one shot ended, as the loop meant to exercise";
}

// Audio: mixer gains, the software mix, playback, the source's lifecycle and its spectrum.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backends/headless/HeadlessBackend.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioGroup;
using engine::AudioMixer;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::HeadlessBackend;
using engine::Scene;
using ::testing::Each;
using ::testing::FloatNear;
using ::testing::HasSubstr;

namespace {

constexpr int kRate = AudioSystem::kSampleRate;

// Builds a mono clip by calling the function once for each frame index, before anything plays.
AudioClipPtr Generated(int rate, size_t frames, const std::function<float(size_t)>& sample) {
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i) samples[i] = sample(i);
  return AudioClip::Create("generated", std::move(samples), rate, 1);
}

// The frame count is rounded because seconds * rate may fall just short of a whole number. The
// phase comes from the index in double precision instead of being summed up, so long tones do not
// drift in pitch. The clip loops without a jump only if it holds a whole number of periods.
AudioClipPtr Tone(double hz, int rate, double seconds, float amplitude = 1) {
  auto frames = size_t(std::lround(seconds * rate));
  return Generated(rate, frames, [=](size_t i) {
    return float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
  });
}

// Lasts one second unless told otherwise, longer than most of the tests render, so they need not
// loop it.
AudioClipPtr Constant(float value, size_t frames = kRate) {
  return Generated(kRate, frames, [=](size_t) { return value; });
}

// The tests fill this with designated initializers and name only what differs from the defaults.
// Those must follow the order of the fields here, so moving a field can break callers.
struct SourceSetup {
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1;
  AudioGroup group = AudioGroup::Master;
  bool playOnAwake = true;
  bool mute = false;
};

// A source on its own object, configured before the object activates so that playOnAwake
// sees the clip.
AudioSource& AddSource(Scene& scene, const std::string& name, const SourceSetup& setup,
                       GameObject* parent = nullptr) {
  GameObject& object = scene.CreateObject(name, parent);
  object.SetActive(false);
  auto& source = object.AddComponent<AudioSource>();
  source.SetClip(setup.clip);
  source.SetLoop(setup.loop);
  source.SetVolume(setup.volume);
  source.SetOutputGroup(setup.group);
  source.SetPlayOnAwake(setup.playOnAwake);
  source.SetMute(setup.mute);
  object.SetActive(true);
  return source;
}

// Starts from garbage so that a mix that only adds to the buffer shows.
std::vector<float> Render(Scene& scene, size_t frames) {
  std::vector<float> out(frames * AudioSystem::kChannels, 123.0f);
  scene.audio().Render(out.data(), frames);
  return out;
}

std::vector<float> Spectrum(const AudioSource& source, size_t bins) {
  // Magnitudes are not negative, so a bin still at -1 was never written.
  std::vector<float> out(bins, -1.0f);
  source.GetSpectrumData(out);
  return out;
}

// If several bins share the largest value, the lowest of them is returned; a silent spectrum
// therefore gives 0.
size_t PeakBin(const std::vector<float>& bins) {
  return size_t(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

}  // namespace

// ---- clips ----------------------------------------------------------------------------

TEST(AudioClip, MalformedClipsAreRejected) {
  // The cases each break one rule: the channel count must be 1 or 2, the rate positive, the
  // samples finite and at least one whole frame long.
  struct Case {
    const char* what;
    std::vector<float> samples;
    int rate, channels;
  };
  const Case cases[] = {
      {"three channels", {0, 0, 0}, kRate, 3},
      {"no channels", {0}, kRate, 0},
      {"zero rate", {0}, 0, 1},
      {"negative rate", {0}, -44100, 1},
      {"no frame", {}, kRate, 1},
      {"half a stereo frame", {0, 0, 0}, kRate, 2},
      {"NaN sample", {0, NAN}, kRate, 1},
      {"infinite sample", {INFINITY, 0}, kRate, 2},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(AudioClip::Create("bad", c.samples, c.rate, c.channels), std::invalid_argument)
        << c.what;
  }
  // Six samples in two channels are three frames, and the length in seconds divides frames, not
  // samples, by the rate.
  AudioClipPtr stereo = AudioClip::Create("ok", {0, 1, 0, 1, 0, 1}, 22050, 2);
  EXPECT_EQ(stereo->frames(), 3u);
  EXPECT_DOUBLE_EQ(stereo->length(), 3.0 / 22050);
}

// ---- mixer ----------------------------------------------------------------------------

TEST(AudioMixer, ExposedParametersSetTheirGroupsGainFromDecibels) {
  struct Case {
    float decibels;
    float gain;
  };
  // The gain is 10^(dB / 20): -20 dB gives 0.1 and -6.0206 dB gives 0.5. The curve is cut at -80
  // dB, where the formula would still give 0.0001 but the mixer must give exactly 0; -79.9 dB is
  // just above the cut and keeps its small gain.
  const Case cases[] = {
      {0, 1},      {-6, 0.501187f}, {-6.0206f, 0.5f},
      {-20, 0.1f}, {6, 1.995262f},  {-79.9f, 1.011579e-4f},
      {-80, 0},    {-80.01f, 0},    {-300, 0},
      {-1e30f, 0},
  };
  for (const char* parameter : {"Music", "Effects"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(parameter) + " at " + std::to_string(c.decibels) + " dB");
      // A new mixer for each case, so the other group is still at its default of 0 dB, a gain of
      // 1.
      AudioMixer mixer;
      ASSERT_TRUE(mixer.SetFloat(parameter, c.decibels));
      float readBack = 1234;
      ASSERT_TRUE(mixer.GetFloat(parameter, readBack));
      // The value is stored as it was set, even below the cut: -300 dB reads back as -300 although
      // its gain is the same as at -80.
      EXPECT_EQ(readBack, c.decibels);
      AudioGroup group = *AudioMixer::FindGroup(parameter);
      AudioGroup other = group == AudioGroup::Music ? AudioGroup::Effects : AudioGroup::Music;
      if (c.gain == 0) {
        EXPECT_EQ(mixer.gain(group), 0.0f) << "silence is exact, not merely small";
      } else {
        // The tolerance is relative, since a fixed one loose enough for 1.995 could hide an error
        // in a gain of 0.0001.
        EXPECT_NEAR(mixer.gain(group), c.gain, c.gain * 1e-5f);
      }
      EXPECT_EQ(mixer.gain(other), 1.0f) << "the other group keeps its own volume";
      EXPECT_EQ(mixer.gain(AudioGroup::Master), 1.0f) << "a child does not change master";
    }
  }
}

TEST(AudioMixer, UnknownNamesAndNonFiniteValuesAreRefusedAndChangeNothing) {
  AudioMixer mixer;
  // Moves Music off its default first, so that a refused call which resets the value would be
  // noticed as well as one which changes it.
  ASSERT_TRUE(mixer.SetFloat("Music", -12));
  const float before = mixer.gain(AudioGroup::Music);

  // Names must match exactly, in case, length and spaces. Master is a real group, but its volume
  // is not exposed as a parameter.
  for (const char* name : {"Master", "music", "MUSIC", "", "Music ", "Effect", "Voice"}) {
    SCOPED_TRACE(std::string("name \"") + name + "\"");
    EXPECT_FALSE(mixer.SetFloat(name, -3));
    float untouched = 42;
    EXPECT_FALSE(mixer.GetFloat(name, untouched));
    EXPECT_EQ(untouched, 42) << "a refused read leaves the output alone";
  }
  // NaN needs its own check because it fails every comparison, and so would slip through a plain
  // range test or poison the gain.
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    SCOPED_TRACE("value " + std::to_string(bad));
    EXPECT_FALSE(mixer.SetFloat("Music", bad));
    EXPECT_FALSE(mixer.SetFloat("Effects", bad));
  }
  // Both start at values other than the expected ones, so a read that succeeds without writing its
  // output fails below.
  float music = 0, effects = 1;
  ASSERT_TRUE(mixer.GetFloat("Music", music));
  ASSERT_TRUE(mixer.GetFloat("Effects", effects));
  EXPECT_EQ(music, -12);
  EXPECT_EQ(effects, 0);
  EXPECT_EQ(mixer.gain(AudioGroup::Music), before);
  EXPECT_EQ(mixer.gain(AudioGroup::Effects), 1.0f);
}

// ---- mix ------------------------------------------------------------------------------

TEST(AudioMix, SourceReachesTheMixTimesItsVolumeAndItsGroupsGain) {
  // The expected sample is 0.5 times the clamped volume times the gain of the group. For Music at
  // -6.0206 dB and volume 0.5 that is 0.5 * 0.5 * 0.5 = 0.125.
  struct Case {
    AudioGroup group;
    float musicDb, effectsDb, volume, expected;
  };
  const Case cases[] = {
      {AudioGroup::Master, -80, -80, 1, 0.5f},  // master is above the exposed groups
      {AudioGroup::Music, -6.0206f, 0, 0.5f, 0.125f},
      {AudioGroup::Music, 0, -80, 0.8f, 0.4f},
      {AudioGroup::Music, -80, 0, 1, 0},
      {AudioGroup::Effects, 0, -20, 1, 0.05f},
      {AudioGroup::Effects, -80, 0, 0.3f, 0.15f},
      {AudioGroup::Effects, 0, 0, 0, 0},
      {AudioGroup::Master, 0, 0, 1.5f, 0.5f},  // volumes are clamped to [0, 1]
      {AudioGroup::Master, 0, 0, -0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AudioMixer::GroupName(c.group)) + " volume " +
                 std::to_string(c.volume) + ", Music " + std::to_string(c.musicDb) +
                 " dB, Effects " + std::to_string(c.effectsDb) + " dB");
    Scene scene;
    // Both parameters are set in each case, usually to different levels, so a source routed to the
    // wrong group gives the wrong result.
    ASSERT_TRUE(scene.audio().mixer().SetFloat("Music", c.musicDb));
    ASSERT_TRUE(scene.audio().mixer().SetFloat("Effects", c.effectsDb));
    AddSource(scene, "source", {.clip = Constant(0.5f), .volume = c.volume, .group = c.group});
    // The mono clip feeds both channels, so the interleaved samples must all be equal and need no
    // splitting by channel.
    EXPECT_THAT(Render(scene, 256), Each(FloatNear(c.expected, 1e-6f)));
  }
}

// One source plays throughout. Its group's volume goes down to silence and up again between
// renders, which must neither stop the source nor leave an old gain in use.
TEST(AudioMix, GroupVolumeChangesApplyToTheNextRender) {
  Scene scene;
  AddSource(scene, "music", {.clip = Constant(0.5f), .group = AudioGroup::Music});
  EXPECT_THAT(Render(scene, 64), Each(FloatNear(0.5f, 1e-6f)));
  ASSERT_TRUE(scene.audio().mixer().SetFloat("Music", -80));
  EXPECT_THAT(Render(scene, 64), Each(0.0f));
  ASSERT_TRUE(scene.audio().mixer().SetFloat("Music", -6.0206f));
  EXPECT_THAT(Render(scene, 64), Each(FloatNear(0.25f, 1e-6f)));
}

TEST(AudioMix, StereoKeepsItsChannelsMonoFeedsBothAndSourcesSum) {
  Scene scene;
  std::vector<float> stereo;
  // Left is 0.25 and right is -0.5. With the mono 0.1 added to both, the sums are 0.35 and -0.4;
  // swapped or averaged channels would give other values.
  for (int i = 0; i < 100; ++i) stereo.insert(stereo.end(), {0.25f, -0.5f});
  AddSource(scene, "stereo", {.clip = AudioClip::Create("lr", stereo, kRate, 2)});
  AddSource(scene, "mono", {.clip = Constant(0.1f)});
  std::vector<float> out = Render(scene, 100);
  for (size_t frame = 0; frame < 100; ++frame) {
    ASSERT_NEAR(out[frame * 2], 0.35f, 1e-6f) << "left, frame " << frame;
    ASSERT_NEAR(out[frame * 2 + 1], -0.4f, 1e-6f) << "right, frame " << frame;
  }
}

TEST(AudioMix, TheMixIsClampedToFullScaleAndSilenceOverwritesTheBuffer) {
  struct Case {
    float each;
    float expected;
  };
  // Two sources of 0.75 sum to 1.5 and are cut to 1. The pair of 0.4 must come out as 0.8, which
  // shows that sums within range are not scaled down.
  for (const Case& c : {Case{0.75f, 1.0f}, Case{-0.75f, -1.0f}, Case{0.4f, 0.8f}}) {
    SCOPED_TRACE("two sources of " + std::to_string(c.each));
    Scene scene;
    AddSource(scene, "a", {.clip = Constant(c.each)});
    AddSource(scene, "b", {.clip = Constant(c.each)});
    EXPECT_THAT(Render(scene, 128), Each(FloatNear(c.expected, 1e-6f)));
  }
  // With no source at all, Render must still write zeros over the filler that the helper put into
  // the buffer.
  Scene empty;
  EXPECT_THAT(Render(empty, 128), Each(0.0f));
}

TEST(AudioMix, MutedSourceIsSilentButKeepsItsPlace) {
  Scene scene;
  // Each sample tells where in the clip it was read.
  AudioClipPtr ramp = Generated(kRate, 4000, [](size_t i) { return float(i) / 4000; });
  // Muted before the first render, so the thousand silent frames are the first thousand of the
  // clip.
  AudioSource& source = AddSource(scene, "ramp", {.clip = ramp, .volume = 0.5f, .mute = true});
  EXPECT_THAT(Render(scene, 1000), Each(0.0f));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.time(), 1000.0 / kRate);

  source.SetMute(false);
  std::vector<float> out = Render(scene, 3);
  // Clip frame 1000 holds 0.25, halved by the volume to 0.125. The buffer is stereo, so out[4] is
  // the left sample of the third frame, which reads clip frame 1002.
  EXPECT_FLOAT_EQ(out[0], 0.5f * 1000 / 4000) << "resumes where the muted playback reached";
  EXPECT_FLOAT_EQ(out[4], 0.5f * 1002 / 4000);
}

// ---- playback -------------------------------------------------------------------------

TEST(AudioPlayback, ClipsOfOtherRatesAreInterpolatedBetweenTheirFrames) {
  // The step is the clip's rate divided by the output rate of 48000. A 12 kHz clip moves a quarter
  // of a frame for each output frame, so output frame 3 reads position 0.75.
  struct Case {
    int rate;
    double clipFramesPerOutputFrame;
  };
  for (Case c : {Case{48000, 1}, Case{24000, 0.5}, Case{96000, 2}, Case{12000, 0.25}}) {
    SCOPED_TRACE("clip at " + std::to_string(c.rate) + " Hz");
    Scene scene;
    // A straight ramp, because linear interpolation reproduces it exactly at any fractional
    // position. Even at 96 kHz the 400 output frames only reach clip frame 798 of 2000, so the end
    // plays no part.
    AudioClipPtr ramp = Generated(c.rate, 2000, [](size_t i) { return float(i) / 2000; });
    AddSource(scene, "ramp", {.clip = ramp});
    std::vector<float> out = Render(scene, 400);
    for (size_t frame = 0; frame < 400; ++frame) {
      float expected = float(double(frame) * c.clipFramesPerOutputFrame / 2000);
      ASSERT_NEAR(out[frame * 2], expected, 1e-6f) << "frame " << frame;
      ASSERT_NEAR(out[frame * 2 + 1], expected, 1e-6f) << "frame " << frame;
    }
  }
}

TEST(AudioPlayback, InterpolationRunsIntoTheFirstFrameWhenLoopingAndIntoSilenceOtherwise) {
  struct Case {
    bool loop;
    std::vector<float> expected;
  };
  // Output frame 7 reads clip position 3.5, halfway past the last frame. When looping it blends
  // 0.4 with the first frame, 0.1, into 0.25; otherwise it blends 0.4 with silence into 0.2. Frame
  // 8 is then either the start again or silence.
  const Case cases[] = {
      {true, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.25f, 0.1f, 0.15f}},
      {false, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "one shot");
    Scene scene;
    // Four frames at 24 kHz: each lasts two output frames.
    AudioClipPtr clip = AudioClip::Create("steps", {0.1f, 0.2f, 0.3f, 0.4f}, 24000, 1);
    AudioSource& source = AddSource(scene, "steps", {.clip = clip, .loop = c.loop});
    std::vector<float> out = Render(scene, c.expected.size());
    std::vector<float> left;
    // Keeps the left channel only, so the result lines up with the expected list, which has one
    // value for each frame.
    for (size_t frame = 0; frame < c.expected.size(); ++frame) left.push_back(out[frame * 2]);
    EXPECT_THAT(left, testing::Pointwise(FloatNear(1e-6f), c.expected));
    EXPECT_EQ(source.isPlaying(), c.loop);
  }
}

TEST(AudioPlayback, NonLoopingClipStopsAfterItsDurationAtAnyRate) {
  for (int rate : {48000, 44100, 22050, 96000, 8000}) {
    SCOPED_TRACE("clip at " + std::to_string(rate) + " Hz");
    Scene scene;
    // 0.2 s at every rate: 9600 output frames.
    AudioSource& source = AddSource(scene, "shot", {.clip = Tone(440, rate, 0.2, 0.5f)});
    // The renders stop ten frames before and ten frames after the end at 9600. The margin leaves
    // room for rounding of the position at rates such as 44100, which do not divide the output
    // rate.
    Render(scene, 9590);
    EXPECT_TRUE(source.isPlaying());
    Render(scene, 20);
    EXPECT_FALSE(source.isPlaying());
    // Stopping at the end also returns the position to the start.
    EXPECT_EQ(source.time(), 0);
    EXPECT_THAT(Render(scene, 100), Each(0.0f)) << "nothing plays after the end";
  }
}

TEST(AudioPlayback, HeadlessRunLoopPlaysNonLoopingClipsOnceAndLoopsTheOthers) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "one shot");
    Scene scene;
    HeadlessBackend backend(scene);  // 60 frames a second
    // At 60 frames a second each step renders 800 audio frames, so this clip of 24000 lasts
    // exactly 30 steps.
    AudioClipPtr clip = Constant(0.5f, kRate / 2);
    AudioSource& source = AddSource(scene, "source", {.clip = clip, .loop = loop});
    backend.RunFrames(29);
    EXPECT_TRUE(source.isPlaying());
    backend.RunFrames(1);
    EXPECT_EQ(source.isPlaying(), loop) << "exactly half a second has played";
    // 72 steps are 1.2 s. The loop has gone round twice in the first second, which leaves it 0.2 s
    // into its third pass.
    backend.RunFrames(42);  // 1.2 s in all
    EXPECT_EQ(source.isPlaying(), loop);
    EXPECT_NEAR(source.time(), loop ? 0.2 : 0.0, 1e-9);
    EXPECT_THAT(Render(scene, 64), Each(loop ? 0.5f : 0.0f)) << "a loop has no gap at the seam";
  }
}

TEST(AudioPlayback, HeadlessRunLoopRendersEveryFrameOfSimulatedTimeInUnscaledTime) {
  struct Case {
    int fps;
    float timeScale;
  };
  // 1.0f / 25 and 1.0f / 29 are a little less than 1/25 s and 1/29 s, the others more.
  const Case cases[] = {{60, 1}, {90, 1}, {144, 1}, {7, 1}, {25, 1},
                        {29, 1}, {50, 1}, {60, 0},  {90, 3}};
  for (Case c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, time scale " + std::to_string(c.timeScale));
    Scene scene;
    scene.time().SetTimeScale(c.timeScale);
    HeadlessBackend backend(scene, 1.0f / float(c.fps));
    // Twelve seconds long, so the source outlasts the ten seconds simulated and its time does not
    // reset.
    AudioSource& source = AddSource(scene, "long", {.clip = Constant(0.1f, 12 * size_t(kRate))});
    backend.RunFrames(uint64_t(c.fps));
    EXPECT_EQ(scene.audio().framesRendered(), uint64_t(kRate)) << "one second";
    EXPECT_DOUBLE_EQ(source.time(), 1.0);
    // Together with the first second this makes ten. Errors too small to show after one second
    // would add up here.
    backend.RunFrames(9 * uint64_t(c.fps));
    EXPECT_EQ(scene.audio().framesRendered(), 10 * uint64_t(kRate)) << "no drift in ten seconds";
  }
}

// ---- lifecycle ------------------------------------------------------------------------

// A device draining its queue in real time while the game tops it up once a frame: steady
// frames never starve it, and a hitch does not leave the sound late afterwards.
TEST(AudioPlayback, TopUpKeepsTheDeviceQueueShortThroughHitches) {
  // Hides the constant of the same name above with a double, so that the divisions below yield
  // fractions of a second.
  constexpr double kRate = AudioSystem::kSampleRate;
  std::vector<float> frames(120, 1.0f / 60);
  frames[60] = 0.3f;  // the game stalls once
  double queued = 0;
  double worstEver = 0, worstSettled = 0;
  // Each round is one game frame: the queue is topped up, measured, and then drained for as long
  // as the device plays before the next top-up.
  for (size_t i = 0; i < frames.size(); ++i) {
    // The game knows only the queue's present length and how long the last frame took; it gets no
    // warning of the stall.
    queued += double(AudioSystem::FramesToTopUp(size_t(queued), frames[i]));
    if (i > 0) {
      EXPECT_GT(queued, 0) << "frame " << i << ": the device ran dry";
    }
    worstEver = std::max(worstEver, queued / kRate);
    // Twenty frames of 1/60 s after the stall at frame 60 is a third of a second, the time allowed
    // for the queue to shrink back.
    if (i > 80) worstSettled = std::max(worstSettled, queued / kRate);
    // The drain takes the length of the next frame, because what is queued now has to last until
    // the game comes round again. The last round has no next frame and drains nothing.
    double drained = (i + 1 < frames.size() ? frames[i + 1] : 0) * kRate;
    // A device that has run out plays nothing, so the shortfall is not carried over as a debt.
    queued = std::max(0.0, queued - drained);
  }
  EXPECT_LE(worstEver, 0.25) << "seconds of sound queued ahead, at worst";
  EXPECT_LE(worstSettled, 0.06) << "seconds queued ahead a third of a second after the hitch";
  // A frame time that is not a number must not spread into the result: an empty queue then gets
  // the plain 0.05 s, which is 2400 frames.
  EXPECT_EQ(AudioSystem::FramesToTopUp(0, std::nanf("")), size_t(0.05 * kRate));
  EXPECT_EQ(AudioSystem::FramesToTopUp(size_t(kRate), 1.0f / 60), 0u) << "a full queue gets none";
}

TEST(AudioLifecycle, PlayOnAwakeStartsOverEachTimeTheSourceComesAliveAndDisablingStopsIt) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  // Looping, so that only switching the source off can stop it, and placed under a parent so that
  // it can also be switched off from above.
  AudioSource& source = AddSource(scene, "source", {.clip = Constant(0.5f), .loop = true}, &parent);
  GameObject& object = source.gameObject();
  EXPECT_TRUE(source.isPlaying()) << "played on activation";
  scene.Frame(1.0f / 60);  // started: later activations are not the first any more
  // Moves the position off 0; otherwise the check that playback starts over would pass even if it
  // merely resumed.
  Render(scene, 1200);
  ASSERT_GT(source.time(), 0);

  using Step = std::function<void()>;
  // Each case pairs a way to switch the source off with the way to bring it back. Every case
  // leaves the source playing again, which the next one relies on.
  struct Case {
    const char* what;
    Step off, on;
  };
  const Case cases[] = {
      {"object deactivated", [&] { object.SetActive(false); }, [&] { object.SetActive(true); }},
      {"parent deactivated", [&] { parent.SetActive(false); }, [&] { parent.SetActive(true); }},
      {"source disabled", [&] { source.SetEnabled(false); }, [&] { source.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.off();
    EXPECT_FALSE(source.isPlaying());
    // A source that is switched off must leave the audio system's list, not just add silence to
    // the mix.
    EXPECT_EQ(scene.audio().sourceCount(), 0u) << "only live sources are mixed";
    EXPECT_THAT(Render(scene, 64), Each(0.0f));
    c.on();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0) << "from the beginning";
    EXPECT_THAT(Render(scene, 64), Each(0.5f));
  }
}

TEST(AudioLifecycle, WithoutPlayOnAwakeOnlyPlayPlaysAndItIsRefusedOnADeadSource) {
  Scene scene;
  // The refused calls below write to the log on purpose; this keeps them off the console while
  // they can still be searched for.
  scene.log().SetEcho(false);
  AudioSource& source = AddSource(scene, "quiet", {.clip = Constant(0.5f), .playOnAwake = false});
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(Render(scene, 64), Each(0.0f));

  source.Play();
  // Plays a little first, so that the second Play has a position to reset.
  Render(scene, 100);
  source.Play();
  EXPECT_EQ(source.time(), 0) << "Play restarts";
  EXPECT_THAT(Render(scene, 64), Each(0.5f));
  source.Stop();
  EXPECT_THAT(Render(scene, 64), Each(0.0f));

  source.gameObject().SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(scene.log().Contains("\"quiet\": Play() ignored"));
  // playOnAwake is off, so if the source played after this activation it could only be because the
  // refused call had been kept.
  source.gameObject().SetActive(true);
  EXPECT_FALSE(source.isPlaying()) << "a refused Play is not remembered";

  // Clears the earlier message, so the search below can only find what the next Play logs.
  scene.log().Clear();
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(scene.log().Contains("no clip"));
}

// Takes away the first source and then the last, leaving the middle one. The volumes 0.1, 0.2 and
// 0.4 give a different sum for every combination, so the mix shows exactly which sources remain.
TEST(AudioLifecycle, DestroyedSourcesLeaveTheMix) {
  Scene scene;
  AudioSource& a = AddSource(scene, "a", {.clip = Constant(0.1f), .loop = true});
  AddSource(scene, "b", {.clip = Constant(0.2f), .loop = true});
  AudioSource& c = AddSource(scene, "c", {.clip = Constant(0.4f), .loop = true});
  EXPECT_THAT(Render(scene, 32), Each(FloatNear(0.7f, 1e-6f)));

  scene.Destroy(a.gameObject());
  // The mix is checked after a frame has run, which gives the scene its chance to carry out the
  // destruction. The reference to the destroyed source is not used again.
  scene.Frame(1.0f / 60);
  EXPECT_THAT(Render(scene, 32), Each(FloatNear(0.6f, 1e-6f)));
  scene.Destroy(c.gameObject());
  scene.Frame(1.0f / 60);
  EXPECT_THAT(Render(scene, 32), Each(FloatNear(0.2f, 1e-6f)));
  EXPECT_EQ(scene.audio().sourceCount(), 1u);
}

TEST(AudioLifecycle, ClonesStartFromTheirOwnActivationNotFromTheOriginalsPosition) {
  for (bool playOnAwake : {false, true}) {
    SCOPED_TRACE(playOnAwake ? "play on awake" : "no play on awake");
    Scene scene;
    AudioSource& original = AddSource(
        scene, "original", {.clip = Constant(0.25f), .loop = true, .playOnAwake = playOnAwake});
    original.Play();
    // Puts the original 500 frames in, so that a clone which copied the playback position would
    // not read 0.
    Render(scene, 500);

    GameObject& copy = scene.Instantiate(original.gameObject());
    auto& clone = *copy.GetComponent<AudioSource>();
    // The original is playing in both rounds because of the explicit Play. The clone may not
    // inherit that: whether it plays depends on playOnAwake alone.
    EXPECT_EQ(clone.isPlaying(), playOnAwake);
    EXPECT_EQ(clone.time(), 0);
    EXPECT_EQ(clone.clip(), original.clip()) << "clips are shared";
    EXPECT_EQ(scene.audio().sourceCount(), 2u);

    // Starts the clone in the round where it did not start by itself, so both rounds end the same
    // way. With the original destroyed, 0.25 is the clone alone; both together would give 0.5.
    clone.Play();
    scene.Destroy(original.gameObject());
    scene.Frame(1.0f / 60);
    EXPECT_THAT(Render(scene, 32), Each(0.25f));
  }
}

// ---- spectrum -------------------------------------------------------------------------

TEST(AudioSpectrum, BinCentredToneReadsHalfItsAmplitudeWithTheBlackmanShape) {
  // A spectrum of n bins comes from the latest 2 * n frames, so the bins lie rate / (2 * n) apart:
  // 375 Hz for 64 bins. A tone at exactly such a multiple fits whole periods into the window.
  struct Case {
    size_t bins;
    size_t bin;  // the tone is at bin * rate / (2 * bins) Hz
    float amplitude;
  };
  const Case cases[] = {
      {64, 4, 1},     {64, 25, 0.5f},    {64, 0, 0.3f},  // 1500 Hz, 9375 Hz, constant
      {8192, 512, 1}, {8192, 150, 0.8f}, {8192, 7000, 1},
  };
  for (const Case& c : cases) {
    size_t size = 2 * c.bins;
    double hz = double(c.bin) * kRate / double(size);
    SCOPED_TRACE(std::to_string(c.bins) + " bins, " + std::to_string(hz) + " Hz");
    Scene scene;
    // A sine at 0 Hz would be silence, so bin 0 is tested with a constant instead.
    AudioClipPtr clip = c.bin == 0 ? Constant(1) : Tone(hz, kRate, 1);
    AudioSource& source =
        AddSource(scene, "tone", {.clip = clip, .loop = true, .volume = c.amplitude});
    // Fills the whole window and somewhat more, so that it does not begin at the clip's start. The
    // largest case renders 17384 frames, less than the one-second clip, so no loop seam falls into
    // the window.
    Render(scene, size + 1000);
    std::vector<float> bins = Spectrum(source, c.bins);

    // A real tone splits evenly between its positive and negative frequency, and the spectrum
    // shows only the positive half. A constant has no such mirror image and reads its full
    // amplitude.
    float expectedPeak = c.bin == 0 ? c.amplitude : c.amplitude / 2;
    EXPECT_EQ(PeakBin(bins), c.bin);
    EXPECT_NEAR(bins[c.bin], expectedPeak, expectedPeak * 1e-3f);
    // The periodic Blackman window's transform is 0.42, 0.25, 0.04 over bins 0, 1, 2.
    float peak = bins[c.bin];
    for (int offset : {-2, -1, 1, 2}) {
      // Signed, because bin 0 minus an offset is negative and would wrap round as a size_t.
      long k = long(c.bin) + offset;
      if (k <= 0 || k >= long(c.bins)) continue;  // near 0 Hz the mirror image adds in
      float ratio = std::abs(offset) == 1 ? 0.25f / 0.42f : 0.04f / 0.42f;
      EXPECT_NEAR(bins[size_t(k)] / peak, ratio, 1e-3f) << "bin " << k;
    }
    for (size_t k = 0; k < c.bins; ++k) {
      // Written as k + 2 < bin instead of k < bin - 2, which would wrap for bin 0. The window's
      // shape reaches two bins to each side; beyond that there must be practically nothing.
      if (k + 2 < c.bin || k > c.bin + 2) {
        ASSERT_LT(bins[k], 1e-4f) << "leak at bin " << k;
      }
    }
  }
}

TEST(AudioSpectrum, OffCentreTonePeaksInTheNearestBin) {
  struct Case {
    size_t bins;
    double hz;
  };
  for (Case c :
       {Case{64, 1000}, Case{64, 5100}, Case{8192, 440}, Case{8192, 1000}, Case{8192, 12345}}) {
    SCOPED_TRACE(std::to_string(c.bins) + " bins, " + std::to_string(c.hz) + " Hz");
    Scene scene;
    AudioSource& source = AddSource(scene, "tone", {.clip = Tone(c.hz, kRate, 1), .loop = true});
    Render(scene, 2 * c.bins + 500);
    std::vector<float> bins = Spectrum(source, c.bins);
    // The exact position is hz * 2 * bins / rate, rounded to the nearest bin: 1000 Hz in 64 bins
    // is at 2.67 and so peaks in bin 3, and 440 Hz in 8192 bins is at 150.19 and peaks in bin 150.
    auto expected = size_t(std::lround(c.hz * 2.0 * double(c.bins) / kRate));
    EXPECT_EQ(PeakBin(bins), expected);
    // The Blackman window loses at most about 1.1 dB between bins.
    EXPECT_GT(bins[expected], 0.5f * 0.87f);
    EXPECT_LE(bins[expected], 0.5f * 1.001f);
  }
}

TEST(AudioSpectrum, ResampledClipKeepsItsPitch) {
  for (size_t bins : {1024u, 8192u}) {
    // If the clip's own rate were ignored, the 22050 Hz clip would play more than twice as fast
    // and its peak would land far from the expected bin.
    for (int rate : {48000, 44100, 22050}) {
      SCOPED_TRACE(std::to_string(bins) + " bins, clip at " + std::to_string(rate) + " Hz");
      Scene scene;
      AudioSource& source = AddSource(scene, "tone", {.clip = Tone(1500, rate, 1), .loop = true});
      Render(scene, 2 * bins + 300);
      std::vector<float> spectrum = Spectrum(source, bins);
      // 1500 * 2048 / 48000 is exactly 64, so the integer division loses nothing.
      size_t expected = size_t(1500) * 2 * bins / kRate;  // 64 or 512: a bin centre
      EXPECT_EQ(PeakBin(spectrum), expected);
      // Linear interpolation dulls the tone a little (sinc^2 of 1500 / rate).
      EXPECT_NEAR(spectrum[expected], 0.5f, 0.01f);
    }
  }
}

TEST(AudioSpectrum, MatchesADirectTransformOfTheSourcesRecentOutput) {
  Scene scene;
  // Silences the group in the mix, yet the spectrum of its source must still match the clip times
  // the source's own volume.
  scene.audio().mixer().SetFloat("Music", -80);  // tapped before the group's gain
  // A fixed seed makes every run use the same noise, and noise has energy in every bin, so an
  // error in any of them shows.
  std::mt19937 random(7);
  // Stays within about 0.83 of zero.
  auto noise = [&random](size_t) { return float(int(random() % 2001) - 1000) / 1200.0f; };
  const size_t kTotal = 20000;  // wraps the history
  // The short clip ends 50 frames before the rendering does, so the newest 50 frames of its
  // windows are silence, and the test covers a source that has already stopped.
  const size_t kShortEnd = 19950;
  AudioClipPtr longClip = Generated(kRate, 30000, noise);
  AudioClipPtr shortClip = Generated(kRate, kShortEnd, noise);
  AudioSource& playing =
      AddSource(scene, "long", {.clip = longClip, .volume = 0.7f, .group = AudioGroup::Music});
  AudioSource& ended = AddSource(scene, "short", {.clip = shortClip, .volume = 0.5f});
  // The uneven sizes add up to 20000. They make the windows cross block boundaries at odd places,
  // which a history that only works for whole blocks would not survive.
  for (size_t chunk : {1000u, 37u, 4096u, 5000u, 333u, 9534u}) Render(scene, chunk);
  ASSERT_EQ(scene.audio().framesRendered(), kTotal);
  ASSERT_FALSE(ended.isPlaying());

  struct Case {
    const AudioSource* source;
    AudioClipPtr clip;
    float volume;
  };
  for (const Case& c : {Case{&playing, longClip, 0.7f}, Case{&ended, shortClip, 0.5f}}) {
    for (size_t bins : {64u, 256u, 2048u}) {
      SCOPED_TRACE(c.source->gameObject().name() + ", " + std::to_string(bins) + " bins");
      size_t size = 2 * bins;
      // The phase of bin k at sample n repeats every `size` steps, so one table of sines and
      // cosines, read at k * n modulo size, serves the whole transform.
      std::vector<double> cosines(size), sines(size), windowed(size);
      for (size_t n = 0; n < size; ++n) {
        double phase = 2 * std::numbers::pi * double(n) / double(size);
        cosines[n] = std::cos(phase);
        sines[n] = std::sin(phase);
        // The window ends at the last frame rendered: with 64 bins it covers frames 19872 to
        // 19999.
        size_t frame = kTotal - size + n;
        double sample = frame < c.clip->frames() ? c.clip->samples()[frame] * c.volume : 0.0;
        // The same periodic Blackman window as in the tests above, divided by `size` rather than
        // size - 1.
        windowed[n] = sample * (0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
      }
      std::vector<float> actual = Spectrum(*c.source, bins);
      for (size_t k = 0; k < bins; ++k) {
        std::complex<double> sum;
        for (size_t n = 0; n < size; ++n) {
          size_t index = (k * n) % size;
          sum += windowed[n] * std::complex<double>(cosines[index], -sines[index]);
        }
        // 0.42 * size is the sum of the window's weights. Dividing by it makes a constant read its
        // own value and a centred tone half its amplitude.
        double expected = std::abs(sum) / (0.42 * double(size));
        ASSERT_NEAR(actual[k], expected, 1e-4) << "bin " << k;
        // Compared exactly, not within a tolerance: asking for one bin must give the very number
        // that the full spectrum holds.
        ASSERT_EQ(c.source->GetSpectrumBin(k, bins), actual[k]) << "bin " << k << " alone";
      }
    }
  }
}

TEST(AudioSpectrum, MutedOrDisabledSourcesAreSilentInTheirSpectrum) {
  Scene scene;
  AudioSource& muted =
      AddSource(scene, "muted", {.clip = Tone(1500, kRate, 1), .loop = true, .mute = true});
  AudioSource& disabled =
      AddSource(scene, "disabled", {.clip = Tone(1500, kRate, 1), .loop = true});
  Render(scene, 3000);
  // 1500 Hz is the centre of bin 64 here. Seeing the tone first proves that the silence found
  // later comes from disabling the source and not from a source that never played.
  EXPECT_GT(Spectrum(disabled, 1024)[64], 0.4f);
  disabled.SetEnabled(false);
  EXPECT_THAT(Spectrum(muted, 1024), Each(0.0f));
  EXPECT_THAT(Spectrum(disabled, 1024), Each(0.0f)) << "nothing of it is heard any more";
  // The muted source did play: its position moved on while its history filled with silence.
  EXPECT_GT(muted.time(), 0);
}

TEST(AudioSpectrum, BinCountsOtherThanPowersOfTwoFrom64To8192AreRejected) {
  Scene scene;
  AudioSource& source = AddSource(scene, "tone", {.clip = Tone(1500, kRate, 0.1)});
  // Includes neighbours of both limits, even and odd sizes between them, and powers of two that
  // lie outside the range, such as 32 and 16384.
  for (size_t bad : {0u, 1u, 2u, 32u, 63u, 65u, 100u, 1000u, 8191u, 8193u, 12288u, 16384u}) {
    SCOPED_TRACE(bad);
    std::vector<float> out(bad);
    // Caught by hand instead of with EXPECT_THROW because the message matters too: it must state
    // the allowed sizes and the size that was given.
    try {
      source.GetSpectrumData(out);
      ADD_FAILURE() << "accepted " << bad << " bins";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("power of two from 64 to 8192"));
      EXPECT_THAT(error.what(), HasSubstr("got " + std::to_string(bad)));
    }
    // Bin 0 would be valid for any accepted size, so here only the bin count can be the reason for
    // the refusal.
    EXPECT_THROW(source.GetSpectrumBin(0, bad), std::invalid_argument);
  }
  // Nothing has been rendered yet, so an accepted size must also work without any history. The
  // last valid bin is good - 1, and the bin count itself is already out of range.
  for (size_t good : {64u, 128u, 4096u, 8192u}) {
    std::vector<float> out(good);
    EXPECT_NO_THROW(source.GetSpectrumData(out)) << good;
    EXPECT_NO_THROW(source.GetSpectrumBin(good - 1, good)) << good;
    EXPECT_THROW(source.GetSpectrumBin(good, good), std::invalid_argument) << good;
  }
}

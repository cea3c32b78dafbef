// ParticleEffect: duration, looping, clocks, restart, stop on disable, play on awake.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"

using engine::GameObject;
using engine::ParticleEffect;
using engine::ParticleEffectSettings;
using engine::Scene;
using engine::TimeMode;

namespace {

// Plays ParticleEffect components in a Scene that is stepped by hand, and compares isPlaying,
// time, progress and cycle after a known number of frames. Playback is driven from two sides:
// calls such as Play, Stop and SetEnabled act at once, while the effect's clock advances once in
// each scene frame. The step is a power of two, so sums like 3 * 0.125 = 0.375 have no rounding
// error and the tests can compare floats for equality.
constexpr float kStep = 0.125f;  // exact sums

void Frames(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Frame(kStep);
}

// Runs a test's lambda inside the scene's Update pass, so that a call on an effect can be placed
// in the middle of a frame. An empty onUpdate is allowed and does nothing.
class Driver : public engine::ComponentOf<Driver> {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

}  // namespace

// One row of the table below. secondsPerFrame is what the effect's own clock gains in a frame,
// which depends on both the time mode and the time scale.
struct RunCase {
  const char* name;
  TimeMode mode;
  float timeScale;
  int lastPlayingFrame;  // of 8 frames of 0.125 s, duration 0.5 s
  float secondsPerFrame;
};

class ParticleEffectRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ParticleEffectRun, StopsByItselfOnceItsDurationHasRunOnItsClock) {
  const RunCase& c = GetParam();
  Scene scene;
  auto& effect = scene.CreateObject("fx").AddComponent<ParticleEffect>(
      ParticleEffectSettings{.duration = 0.5f, .timeMode = c.mode});
  scene.time().SetTimeScale(c.timeScale);
  effect.Play();
  for (int frame = 1; frame <= 8; ++frame) {
    Frames(scene, 1);
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Once stopped, the effect must also report a time and progress of 0 in the remaining frames,
    // not the values it ended with.
    bool playing = frame <= c.lastPlayingFrame;
    ASSERT_EQ(effect.isPlaying(), playing);
    EXPECT_EQ(effect.time(), playing ? frame * c.secondsPerFrame : 0);
    EXPECT_EQ(effect.progress(), playing ? frame * c.secondsPerFrame / 0.5f : 0);
  }
}

// The frame that reaches the duration is already a stopped one. At 0.125 s a frame, 0.5 s is
// reached in frame 4, so frame 3 is the last to play; at double speed it is reached in frame 2,
// leaving frame 1. A scaled clock at scale 0 gains nothing, so that effect plays through all 8
// frames at time 0.
INSTANTIATE_TEST_SUITE_P(
    ParticleEffect, ParticleEffectRun,
    ::testing::Values(RunCase{"Scaled", TimeMode::kScaled, 1, 3, 0.125f},
                      RunCase{"ScaledAtDoubleSpeed", TimeMode::kScaled, 2, 1, 0.25f},
                      RunCase{"ScaledStandsStillAtScaleZero", TimeMode::kScaled, 0, 8, 0},
                      RunCase{"UnscaledRunsAtScaleZero", TimeMode::kUnscaled, 0, 3, 0.125f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleEffect, LoopingEffectKeepsPlayingAndReportsItsCycle) {
  Scene scene;
  auto& effect = scene.CreateObject("fx").AddComponent<ParticleEffect>(
      ParticleEffectSettings{.duration = 0.5f, .loop = true});
  effect.Play();
  Frames(scene, 10);
  EXPECT_TRUE(effect.isPlaying());
  // Ten frames make 1.25 s, and time is not wrapped at the duration. 1.25 / 0.5 is 2.5, which
  // splits into two finished cycles and a progress of 0.5.
  EXPECT_EQ(effect.time(), 1.25f);
  EXPECT_EQ(effect.progress(), 0.5f);
  EXPECT_EQ(effect.cycle(), 2);
  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(effect.time(), 0);
}

TEST(ParticleEffect, PlayWhilePlayingRestartsAndCountsFromTheNextFrame) {
  Scene scene;
  GameObject& caller = scene.CreateObject("caller");  // updates before the effect
  auto& effect = scene.CreateObject("fx").AddComponent<ParticleEffect>(
      ParticleEffectSettings{.duration = 0.5f});
  effect.Play();
  Frames(scene, 3);
  ASSERT_EQ(effect.time(), 0.375f);

  // Limits the restart to one frame; otherwise each later frame would set the effect back to 0
  // again.
  bool replay = true;
  caller.AddComponent<Driver>().onUpdate = [&] {
    if (replay) effect.Play();
    replay = false;
  };
  Frames(scene, 1);
  EXPECT_TRUE(effect.isPlaying());
  // The caller's Update calls Play before the effect's turn in the same frame, yet that frame is
  // not counted. If it were, time would be 0.125 here and the effect would stop one frame early.
  EXPECT_EQ(effect.time(), 0) << "played during this frame";
  Frames(scene, 3);
  EXPECT_TRUE(effect.isPlaying()) << "a whole duration again";
  EXPECT_EQ(effect.time(), 0.375f);
  Frames(scene, 1);
  EXPECT_FALSE(effect.isPlaying());
}

// The three ways an effect can be switched off: its own enabled flag, its object, or an object
// above it. The test expects the same behaviour from each.
enum class Switch { kComponent, kObject, kParent };

class ParticleEffectSwitch : public ::testing::TestWithParam<Switch> {};

TEST_P(ParticleEffectSwitch, SwitchingOffStopsAndSwitchingOnPlaysOnlyWithPlayOnAwake) {
  for (bool playOnAwake : {false, true}) {
    SCOPED_TRACE(playOnAwake ? "play on awake" : "played by code");
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& object = scene.CreateObject("fx", &parent);
    // Looping keeps the effect from ending by itself, so any stop seen below comes from the
    // switch.
    auto& effect = object.AddComponent<ParticleEffect>(
        ParticleEffectSettings{.duration = 2, .loop = true, .playOnAwake = playOnAwake});
    effect.Play();
    Frames(scene, 3);
    auto set = [&](bool on) {
      switch (GetParam()) {
        case Switch::kComponent:
          effect.SetEnabled(on);
          break;
        case Switch::kObject:
          object.SetActive(on);
          break;
        case Switch::kParent:
          parent.SetActive(on);
          break;
      }
    };
    set(false);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.time(), 0);
    // This call is dropped, not kept for later: after switching on, only the play-on-awake round
    // is playing.
    effect.Play();
    EXPECT_FALSE(effect.isPlaying()) << "Play does nothing while switched off";
    Frames(scene, 2);
    set(true);
    EXPECT_EQ(effect.isPlaying(), playOnAwake);
    EXPECT_EQ(effect.time(), 0);
    Frames(scene, 1);
    EXPECT_EQ(effect.time(), playOnAwake ? kStep : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ParticleEffect, ParticleEffectSwitch,
                         ::testing::Values(Switch::kComponent, Switch::kObject, Switch::kParent),
                         [](const auto& info) {
                           // The returned text becomes part of the test's name. The return behind
                           // the switch is not reached for the three listed values.
                           switch (info.param) {
                             case Switch::kComponent:
                               return "Component";
                             case Switch::kObject:
                               return "Object";
                             case Switch::kParent:
                               return "Parent";
                           }
                           return "";
                         });

TEST(ParticleEffect, PlayOnAwakeStartsOnActivationAndEveryCloneStartsAfresh) {
  Scene scene;
  GameObject& burst = scene.CreateObject("burst");
  // Inactive before the effect is added, so play on awake has to wait for the activation below.
  burst.SetActive(false);
  auto& effect = burst.AddComponent<ParticleEffect>(
      ParticleEffectSettings{.duration = 1, .playOnAwake = true, .timeMode = TimeMode::kUnscaled});
  Frames(scene, 1);
  EXPECT_FALSE(effect.isPlaying());
  burst.SetActive(true);
  EXPECT_TRUE(effect.isPlaying()) << "before any frame";
  Frames(scene, 4);
  ASSERT_EQ(effect.time(), 0.5f);

  // The original stands at 0.5 s of 1 s. The clone takes over the settings, such as the time mode,
  // but begins its own playback at 0.
  GameObject& copy = scene.Instantiate(burst);
  auto& copied = *copy.GetComponent<ParticleEffect>();
  EXPECT_TRUE(copied.isPlaying());
  EXPECT_EQ(copied.time(), 0);
  EXPECT_EQ(copied.timeMode(), TimeMode::kUnscaled);

  // The original is still playing, so a silent clone shows that playback state is not carried
  // over, only the changed setting.
  effect.SetPlayOnAwake(false);
  GameObject& quiet = scene.Instantiate(burst);
  EXPECT_FALSE(quiet.GetComponent<ParticleEffect>()->isPlaying())
      << "the playback of the original is not copied";
}

TEST(ParticleEffect, DurationMustBePositive) {
  // NaN and infinity must be turned away as well; a test for values at or below zero alone would
  // let both through.
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
    EXPECT_THROW(ParticleEffect(ParticleEffectSettings{.duration = bad}), std::invalid_argument)
        << bad;
    ParticleEffect effect;
    EXPECT_THROW(effect.SetDuration(bad), std::invalid_argument) << bad;
    // A refused value leaves the duration as it was, here the default of 1.
    EXPECT_EQ(effect.duration(), 1);
  }
}

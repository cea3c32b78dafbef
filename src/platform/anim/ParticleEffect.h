#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/anim/TimeMode.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace engine {

// How a particle effect looks: `count` sparks of `sprite` leave the centre and spread to
// `radius` world units over each cycle, fading out.
struct ParticleLook {
  SpritePtr sprite;
  Color color;
  float radius = 1;
  int count = 8;
  float sparkSize = 0.2f;  // world units across
};

struct ParticleEffectSettings {
  float duration = 1;  // seconds of one cycle, > 0
  bool loop = false;
  bool playOnAwake = false;  // plays whenever it becomes enabled on an active object
  TimeMode timeMode = TimeMode::kScaled;
  ParticleLook look{};
};

// A particle effect's playback: the renderer draws it from isPlaying(), time() and
// progress(). A non-looping effect stops by itself once its duration has run; disabling
// it or deactivating its object stops it. As with Animator, a Play during frame N counts
// from frame N + 1. A clone copies the settings, not the playback.
class ParticleEffect final : public ComponentOf<ParticleEffect> {
 public:
  ParticleEffect() = default;
  // Throws std::invalid_argument when the duration is not > 0.
  explicit ParticleEffect(const ParticleEffectSettings& settings);
  ParticleEffect(const ParticleEffect& other) : ComponentOf(other), settings_(other.settings_) {}
  ParticleEffect& operator=(const ParticleEffect&) = delete;  // a copy does not play

  const ParticleEffectSettings& settings() const { return settings_; }
  float duration() const { return settings_.duration; }
  // Throws std::invalid_argument unless `seconds` > 0; a running cycle keeps its time.
  void SetDuration(float seconds);
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop) { settings_.loop = loop; }
  bool playOnAwake() const { return settings_.playOnAwake; }
  void SetPlayOnAwake(bool play) { settings_.playOnAwake = play; }
  TimeMode timeMode() const { return settings_.timeMode; }
  void SetTimeMode(TimeMode mode) { settings_.timeMode = mode; }
  // The sparks' colour, also for a cycle already running.
  void SetColor(Color color) { settings_.look.color = color; }

  // Starts from the beginning, also when already playing. Does nothing unless the effect
  // is enabled on an active object.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds since Play (past the duration for a looping effect); 0 when stopped.
  float time() const { return static_cast<float>(time_); }
  // Position within the current cycle, in [0, 1); 0 when stopped.
  float progress() const;
  // Completed cycles of a looping effect.
  int cycle() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  ParticleEffectSettings settings_;
  bool playing_ = false;
  double time_ = 0;
  uint64_t playedFrame_ = 0;
};

}  // namespace engine

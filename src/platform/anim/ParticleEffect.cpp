/*
 * Keeps an effect's playback clock: a playing flag, the seconds since Play and the frame of that
 * Play. Play and Stop reset the clock, Update adds each later frame's delta, and progress and
 * cycle are both derived from the same unwrapped time.
 */
#include "platform/anim/ParticleEffect.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Scene.h"

namespace engine {

namespace {

float CheckedDuration(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw std::invalid_argument("particle effect duration must be > 0 seconds, got " +
                                std::to_string(seconds));
  return seconds;
}

}  // namespace

ParticleEffect::ParticleEffect(const ParticleEffectSettings& settings) : settings_(settings) {
  CheckedDuration(settings.duration);
}

void ParticleEffect::SetDuration(float seconds) {
  // The check throws before the assignment, so a bad value leaves the old duration in place.
  settings_.duration = CheckedDuration(seconds);
}

void ParticleEffect::Play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  playedFrame_ = scene().time().frameCount();
}

void ParticleEffect::Stop() {
  playing_ = false;
  time_ = 0;
}

// At 2.5 s with a duration of 1 s, progress is 0.5 and cycle is 2.
float ParticleEffect::progress() const {
  if (!playing_) return 0;
  double cycleTime = std::fmod(time_, static_cast<double>(settings_.duration));
  return static_cast<float>(cycleTime / settings_.duration);
}

int ParticleEffect::cycle() const {
  return playing_ ? static_cast<int>(time_ / settings_.duration) : 0;
}

void ParticleEffect::OnEnable() {
  if (settings_.playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  Stop();
}

void ParticleEffect::Update() {
  const Time& clock = scene().time();
  // The frame that called Play is skipped, so its delta is not counted.
  if (!playing_ || playedFrame_ == clock.frameCount()) return;
  time_ += FrameDelta(clock, settings_.timeMode);
  if (!settings_.loop && time_ >= settings_.duration) Stop();
}

}  // namespace engine

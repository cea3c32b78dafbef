/*
 * Advances the scaled and unscaled clocks together, once per frame, from one sanitised delta.
 */
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
  // A NaN, infinite or negative delta becomes zero: the frame still counts, but neither clock
  // moves.
  if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
  unscaledDeltaTime_ = std::min(unscaledSeconds, kMaxFrameSeconds);
  // Scaling follows the clamp: a 0.5 s stall at scale 2 adds 2/3 s of game time.
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

void Time::Restore(const Point& point) {
  // Comes first because it can throw, which leaves the clock untouched.
  SetTimeScale(point.timeScale);
  time_ = point.time;
  unscaledTime_ = point.unscaledTime;
  frameCount_ = point.frameCount;
}

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0)
    throw std::invalid_argument("time scale must be a finite number >= 0, got " +
                                std::to_string(scale));
  timeScale_ = scale;
}

}  // namespace engine

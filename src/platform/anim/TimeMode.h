#pragma once

#include "platform/Time.h"

namespace engine {

// The clock an animation runs on. Game time stands still under time scale 0 (opening
// animation, pause); unscaled time keeps running, for what must move while paused.
enum class TimeMode { kScaled, kUnscaled };

inline float FrameDelta(const Time& time, TimeMode mode) {
  return mode == TimeMode::kScaled ? time.deltaTime() : time.unscaledDeltaTime();
}

}  // namespace engine

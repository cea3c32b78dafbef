#include "platform/render/DynamicResolution.h"

#include <algorithm>

namespace engine {

DynamicResolution::DynamicResolution() : DynamicResolution(Settings{}) {}

DynamicResolution::DynamicResolution(Settings settings)
    : settings_(settings), wait_(settings.fastWindows) {}

void DynamicResolution::SetFloor(float floor) {
  floor_ = std::clamp(floor, 0.01f, 1.0f);
  scale_ = std::max(scale_, floor_);
}

bool DynamicResolution::AddInterval(double seconds) {
  sum_ += std::clamp(seconds, 0.0, kLongestInterval);
  if (++counted_ < settings_.windowFrames) return false;
  const double mean = sum_ / double(counted_);
  sum_ = 0;
  counted_ = 0;
  return CloseWindow(mean);
}

bool DynamicResolution::CloseWindow(double mean) {
  const float before = scale_;
  const bool tried = justStepped_;
  justStepped_ = false;
  if (mean > settings_.slowSeconds) {
    fastInARow_ = 0;
    // The level above was tried and could not hold the pace: wait longer before the next.
    if (tried) wait_ = std::min(wait_ * 2, settings_.mostFastWindows);
    StepTo(std::max(floor_, scale_ * settings_.step));
  } else if (mean < settings_.fastSeconds && scale_ < 1) {
    if (++fastInARow_ >= wait_) {
      fastInARow_ = 0;
      StepTo(std::min(1.0f, scale_ / settings_.step));
      justStepped_ = true;
    }
  } else {
    fastInARow_ = 0;  // a pace that suits: hold
  }
  return scale_ != before;
}

void DynamicResolution::StepTo(float scale) {
  // Close enough to the floor or to full is that level itself, so that steps land on it.
  constexpr float kSnap = 0.01f;
  if (scale - floor_ < kSnap) scale = floor_;
  if (1 - scale < kSnap) scale = 1;
  scale_ = scale;
}

}  // namespace engine

/*
 * Cleans the size, density and insets as they are stored, then works out the usable rectangle from
 * them on each request.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Screen::SetDensity(float density) {
  density_ = density >= 0.5f ? std::min(density, 8.0f) : 0.5f;  // NaN too
}

namespace {

float Inset(float pixels) {
  return pixels > 0 && std::isfinite(pixels) ? pixels : 0;
}

}  // namespace

void Screen::SetSafeInsets(ScreenInsets insets) {
  insets_ = {Inset(insets.left), Inset(insets.top), Inset(insets.right), Inset(insets.bottom)};
}

Rect Screen::safeArea() const {
  // Insets are capped here rather than when set, since the size may change later: at width 100,
  // insets of 80 left and 10 right give x from 50 to 90.
  const float halfWidth = float(width_) * 0.5f, halfHeight = float(height_) * 0.5f;
  return {{std::min(insets_.left, halfWidth), std::min(insets_.bottom, halfHeight)},
          {float(width_) - std::min(insets_.right, halfWidth),
           float(height_) - std::min(insets_.top, halfHeight)}};
}

}  // namespace engine

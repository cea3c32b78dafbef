#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Screen::SetDensity(float density) {
  density_ = density >= 0.5f ? std::min(density, 8.0f) : 0.5f;  // NaN too
}

}  // namespace engine

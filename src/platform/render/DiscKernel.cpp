#include "platform/render/DiscKernel.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<DiscTap> DiscKernel(int radius) {
  std::vector<DiscTap> taps;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      float distance = std::sqrt(float(dx * dx + dy * dy));
      float weight = std::clamp(float(radius) + 0.5f - distance, 0.0f, 1.0f);
      if (weight > 0) taps.push_back({dx, dy, weight});
    }
  }
  // Full taps first, so that a caller looking for the strongest can stop at full coverage.
  std::stable_sort(taps.begin(), taps.end(),
                   [](const DiscTap& a, const DiscTap& b) { return a.weight > b.weight; });
  return taps;
}

}  // namespace engine

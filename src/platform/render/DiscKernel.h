#pragma once

#include <vector>

namespace engine {

// The taps of a disc of `radius` pixels, each weighted by how much of its pixel lies
// inside (soft at the rim); for growing coverage into outlines and halos.
struct DiscTap {
  int dx, dy;
  float weight;
};

std::vector<DiscTap> DiscKernel(int radius);

}  // namespace engine

/*
 * Gathers per-frame costs in parallel lists, one entry per frame in each, and prints their
 * quantiles in milliseconds.
 */
#include "platform/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStatistics::Add(const FrameCost& cost) {
  logic_.push_back(cost.logic);
  physics_.push_back(cost.physics);
  drawing_.push_back(cost.drawing);
  drew_ = drew_ || cost.drawing > 0;
}

// Takes the samples by value because nth_element reorders them. With 10 samples, q 0.5 gives rank
// 5, index 4, and q 0.99 gives ceil(9.9) = 10, index 9; q 0 is raised to rank 1.
double FrameStatistics::Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * double(samples.size())));
  auto at = samples.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(rank, 1) - 1);
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

void FrameStatistics::Report(std::ostream& out) const {
  out << "frame times over " << frames() << " frames, ms (median, 99th percentile):\n";
  auto line = [&](const char* what, const std::vector<double>& samples) {
    char text[96];
    std::snprintf(text, sizeof text, "  %-8s %8.3f %8.3f\n", what, Quantile(samples, 0.5) * 1e3,
                  Quantile(samples, 0.99) * 1e3);
    out << text;
  };
  line("logic", logic_);
  line("physics", physics_);
  if (drew_) line("drawing", drawing_);
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

namespace engine {

// What one frame cost on the CPU, in seconds, split by what the time went to.
struct FrameCost {
  double logic = 0;    // everything of the frame but the physics step
  double physics = 0;  // moving bodies and finding contacts
  double drawing = 0;  // building and submitting the draw list; 0 without a window
};

// Collects frame costs and reports their median and 99th percentile at the end of a run.
class FrameStatistics {
 public:
  void Add(const FrameCost& cost);
  size_t frames() const { return logic_.size(); }
  // Quantile q in [0, 1] of the samples, nearest rank; 0 without samples.
  static double Quantile(std::vector<double> samples, double q);
  // A few lines in milliseconds; drawing only when something was drawn.
  void Report(std::ostream& out) const;

 private:
  std::vector<double> logic_, physics_, drawing_;
  bool drew_ = false;
};

}  // namespace engine

#pragma once

#include <cstddef>

namespace engine {

// Chooses the drawing resolution of a fill-bound page: a fraction of the full one, stepped
// down when frames come slowly and back up when they come at the display's pace.
//
// It watches the intervals between frames in windows of a few dozen; each window's mean
// (a hitch counted at most kLongestInterval) decides: slow steps down at once, fast steps
// up only after `fastWindows` fast windows in a row. A step up that proves too slow
// doubles the fast windows the next try waits for, so that the scale does not flap
// between two levels.
class DynamicResolution {
 public:
  struct Settings {
    double slowSeconds = 1.0 / 50;  // a window's mean above this steps down
    double fastSeconds = 1.0 / 57;  // below this, the window counts as fast
    float step = 0.85f;             // the scale's factor per step down
    size_t windowFrames = 30;
    size_t fastWindows = 4;       // fast windows in a row before the first step up
    size_t mostFastWindows = 64;  // the longest the wait grows to after failed tries
  };

  // A hitch (a tab put away, a garbage collection) weighs in a window as this long at most.
  static constexpr double kLongestInterval = 0.1;

  DynamicResolution();
  explicit DynamicResolution(Settings settings);

  // The smallest scale it may choose, in (0, 1]; the scale rises to it if below.
  void SetFloor(float floor);
  float floor() const { return floor_; }
  // The fraction of the full resolution to draw the next frame at, in [floor, 1].
  float scale() const { return scale_; }

  // One interval between frames, in seconds; true when the scale changed with it.
  bool AddInterval(double seconds);

 private:
  bool CloseWindow(double mean);
  void StepTo(float scale);

  Settings settings_;
  float floor_ = 1, scale_ = 1;
  double sum_ = 0;
  size_t counted_ = 0;
  size_t fastInARow_ = 0;
  size_t wait_;               // fast windows the next step up waits for
  bool justStepped_ = false;  // the last window stepped up: a slow one now means it failed
};

}  // namespace engine

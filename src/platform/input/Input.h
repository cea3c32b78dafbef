#pragma once

#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame, positions in screen pixels (origin bottom left).
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// The input of the current frame: a snapshot the backend sets before the frame runs.
class Input {
 public:
  void SetFrame(std::vector<Touch> touches, float scrollWheel);

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  // "Mouse ScrollWheel": positive up, negative down, 0 at rest; other names are 0.
  float GetAxis(std::string_view name) const;

 private:
  std::vector<Touch> touches_;
  float scrollWheel_ = 0;
};

}  // namespace engine

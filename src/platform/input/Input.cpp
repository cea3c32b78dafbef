#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

// Copied into storage kept from frame to frame: a backend's lists are reused, not handed over.
void Input::SetFrame(const std::vector<Touch>& touches, float scrollWheel,
                     const std::vector<Key>& keysDown, WindowEvents window, bool controlHeld) {
  touches_.assign(touches.begin(), touches.end());
  scrollWheel_ = scrollWheel;
  keysDown_.assign(keysDown.begin(), keysDown.end());
  window_ = window;
  controlHeld_ = controlHeld;
}

void Input::HoldForNextFrame() {
  auto lifted = [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  };
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), lifted), touches_.end());
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  scrollWheel_ = 0;
  keysDown_.clear();
  window_ = {};
}

float Input::GetAxis(std::string_view name) const {
  return name == "Mouse ScrollWheel" ? scrollWheel_ : 0.0f;
}

bool Input::GetKeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

}  // namespace engine

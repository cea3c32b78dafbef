#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

// Copied into storage kept from frame to frame: a backend's lists are reused, not handed over.
void Input::SetFrame(const std::vector<Touch>& touches, float scrollWheel,
                     const std::vector<Key>& keysDown, WindowEvents window) {
  touches_.assign(touches.begin(), touches.end());
  scrollWheel_ = scrollWheel;
  keysDown_.assign(keysDown.begin(), keysDown.end());
  window_ = window;
}

float Input::GetAxis(std::string_view name) const {
  return name == "Mouse ScrollWheel" ? scrollWheel_ : 0.0f;
}

bool Input::GetKeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

}  // namespace engine

#include "platform/input/Input.h"

namespace engine {

void Input::SetFrame(std::vector<Touch> touches, float scrollWheel) {
  touches_ = std::move(touches);
  scrollWheel_ = scrollWheel;
}

float Input::GetAxis(std::string_view name) const {
  return name == "Mouse ScrollWheel" ? scrollWheel_ : 0.0f;
}

}  // namespace engine

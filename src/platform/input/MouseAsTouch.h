#pragma once

#include <optional>

#include "platform/input/Input.h"

namespace engine {

// The mouse as one finger, for machines without a touch screen: the left button down is a
// touch that begins, dragging moves it, releasing ends it. Backends feed it once a frame
// while no real finger is down, so the game is played with a mouse exactly as by touch.
class MouseAsTouch {
 public:
  static constexpr int kFingerId = 0;

  // The touch for this frame, if the button is down or was just released.
  std::optional<Touch> Update(bool buttonDown, Vec2 position);
  // The press held now ends canceled at the next update, so that it clicks nothing (the
  // window lost the focus mid-press); the button counts again once it is released.
  void Cancel() { canceled_ = true; }

 private:
  bool down_ = false, canceled_ = false;
  Vec2 last_;
};

}  // namespace engine

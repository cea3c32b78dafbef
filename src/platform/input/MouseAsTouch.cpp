/*
 * Turns the mouse button and position, given once a frame, into at most one touch by comparing
 * them with the previous call's.
 */
#include "platform/input/MouseAsTouch.h"

namespace engine {

std::optional<Touch> MouseAsTouch::Update(bool buttonDown, Vec2 position) {
  std::optional<Touch> touch;
  if (canceled_) {
    if (down_) touch = Touch{kFingerId, position, position - last_, TouchPhase::Canceled};
    canceled_ = buttonDown;  // a button held on is nothing until released
    // Clearing this reports the cancel once, even while the button stays held.
    down_ = false;
    last_ = position;
    return touch;
  }
  if (buttonDown && !down_) {
    touch = Touch{kFingerId, position, {}, TouchPhase::Began};
  } else if (buttonDown) {
    Vec2 delta = position - last_;
    bool still = delta.x == 0 && delta.y == 0;
    touch = Touch{kFingerId, position, delta, still ? TouchPhase::Stationary : TouchPhase::Moved};
  } else if (down_) {
    touch = Touch{kFingerId, position, position - last_, TouchPhase::Ended};
  }
  // Stored last, since the phase and delta above need the previous frame's values.
  down_ = buttonDown;
  last_ = position;
  return touch;
}

}  // namespace engine

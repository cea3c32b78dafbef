/*
 * Turns the autopilot's planned points into touches, first lifting the taps of the previous call,
 * even when no camera is left.
 */
#include "app/WindowPilot.h"

#include "control/Controls.h"
#include "platform/render/Camera.h"

namespace app {

void WindowPilot::AddTaps(engine::Scene& scene, std::vector<engine::Touch>& touches) {
  for (engine::Touch& tap : lifting_) {
    tap.phase = engine::TouchPhase::Ended;
    touches.push_back(tap);
  }
  lifting_.clear();
  game::Controls* controls = match_.humanControls(scene);
  engine::Camera* camera = controls != nullptr ? controls->camaraTouchs.Get() : nullptr;
  if (camera == nullptr) return;
  for (engine::Vec2 point : autopilot_.Plan(scene, match_)) {
    // A new finger number per tap keeps simultaneous taps apart; the stored copy lifts with the
    // same number and position.
    engine::Touch tap{
        nextFinger_++, camera->WorldToScreenPoint(point), {}, engine::TouchPhase::Began};
    touches.push_back(tap);
    lifting_.push_back(tap);
  }
}

}  // namespace app

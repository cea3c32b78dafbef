/*
 * Turns each tap the autopilot plans into a touch that begins in one call and ends in the next,
 * under a finger number of its own.
 */
#include "app/AutopilotTaps.h"

#include "control/Controls.h"
#include "platform/render/Camera.h"

namespace app {

bool AutopilotTaps::AddTaps(engine::Scene& scene, std::vector<engine::Touch>& touches) {
  touches.reserve(touches.size() + 2);  // a tap lifting and one coming down, from the start
  for (engine::Touch& tap : lifting_) {
    tap.phase = engine::TouchPhase::Ended;
    touches.push_back(tap);
  }
  lifting_.clear();
  std::optional<AutopilotTap> wanted = autopilot_.Plan(scene, match_);
  if (!wanted) return true;
  game::Controls* controls = match_.humanControls(scene);
  engine::Camera* camera = controls != nullptr ? controls->camaraTouchs.Get() : nullptr;
  // Without a camera the wanted tap is dropped, even an on-screen one, but the lifted taps are
  // already in `touches`.
  if (camera == nullptr) return false;
  const engine::Vec2 at =
      wanted->onScreen ? wanted->point : camera->WorldToScreenPoint(wanted->point);
  engine::Touch tap{nextFinger_++, at, {}, engine::TouchPhase::Began};
  touches.push_back(tap);
  lifting_.push_back(tap);
  return true;
}

}  // namespace app

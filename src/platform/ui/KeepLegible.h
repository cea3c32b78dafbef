#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

class Camera;

// Keeps a mark of the map readable however far the camera is zoomed out: when `height`
// of its object's own units would show smaller than `minCssPixels` through the main
// camera, the object is scaled up until it shows that tall; zoomed in, it keeps its own
// size, so the map's scale is kept. The object's scale is this component's to set.
// Followed every frame, after the camera has moved.
class KeepLegible final : public ComponentOf<KeepLegible> {
 public:
  float height = 1;  // of the object's units, at scale 1
  float minCssPixels = 12;

  // CSS pixels that `length` of `object`'s own units shows on the screen through `camera`.
  static float CssPixels(const GameObject& object, float length, const Camera& camera);

  void LateUpdate() override;
  void VisitRefs(RefVisitor& visit) override { visit(camera_); }

 private:
  Ref<Camera> camera_;
};

}  // namespace engine

#include "platform/ui/KeepLegible.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

// World units per unit of the frame, the same along both axes for the map's marks.
float WorldPerUnit(const Affine2& toWorld) {
  return std::sqrt(std::abs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
}

}  // namespace

float KeepLegible::CssPixels(const GameObject& object, float length, const Camera& camera) {
  const Scene& scene = object.scene();
  return length * WorldPerUnit(object.localToWorld()) / camera.WorldUnitsPerPixel() /
         scene.screen().density();
}

void KeepLegible::LateUpdate() {
  const Camera* camera = MainCamera(scene(), camera_);
  GameObject& object = gameObject();
  if (camera == nullptr || object.parent() == nullptr || !(height > 0)) return;
  // Measured at scale 1: the parent's frame carries the map's own scale.
  float natural = CssPixels(*object.parent(), height, *camera);
  float grown = natural > 0 && natural < minCssPixels ? minCssPixels / natural : 1;
  if (!std::isfinite(grown)) grown = 1;
  if (object.localScale() != Vec2{grown, grown}) object.SetLocalScale({grown, grown});
}

}  // namespace engine

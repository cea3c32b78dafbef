/*
 * Maps between screen pixels and world units with one scale, taken from the screen's height, about
 * the screen's centre, where the camera's object appears; also finds the main camera.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
  if (std::isfinite(size) && size > 0) orthographicSize_ = size;
}

float Camera::WorldUnitsPerPixel() const {
  // A size of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01 units per pixel.
  return 2 * orthographicSize_ / static_cast<float>(scene().screen().height());
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 center = scene().screen().size() * 0.5f;
  return gameObject().position() + (screen - center) * WorldUnitsPerPixel();
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 center = scene().screen().size() * 0.5f;
  return center + (world - gameObject().position()) * (1.0f / WorldUnitsPerPixel());
}

Camera* MainCamera(Scene& scene, Ref<Camera>& kept) {
  if (Camera* camera = kept.Get(); camera != nullptr && camera->isActiveAndEnabled()) return camera;
  // Cleared first, so that a failed search leaves nothing stale in `kept` and the next call
  // searches again.
  kept = nullptr;
  for (GameObject* object : scene.FindGameObjectsWithTag("MainCamera")) {
    if (auto* camera = object->GetComponent<Camera>()) {
      kept = camera;
      return camera;
    }
  }
  return nullptr;
}

}  // namespace engine

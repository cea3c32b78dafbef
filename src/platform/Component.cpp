/*
 * Passes a change of the enabled flag on to the scene, which flips liveness and calls OnEnable or
 * OnDisable.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

Scene& Component::scene() const {
  return owner_->scene();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Detached or inactive, only the flag changes; Scene::Wake reads it later.
  if (owner_ == nullptr || !owner_->activeInHierarchy()) return;
  if (enabled && !live_) {
    owner_->scene().MakeLive(*this);
  } else if (!enabled && live_) {
    owner_->scene().MakeDead(*this);
  }
}

}  // namespace engine

/*
 * Finds the canvas a graphic draws on and tests pointers against the screen bounds of its
 * RectTransform.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Canvas* Graphic::canvas() const {
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    if (auto* found = o->GetComponent<Canvas>()) return found;
  }
  return nullptr;
}

bool Graphic::HitTest(Vec2 screen) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  // Without a RectTransform there is no area to hit, so the graphic catches nothing.
  const auto* rect = gameObject().GetComponent<RectTransform>();
  return rect != nullptr && rect->ContainsScreenPoint(screen);
}

}  // namespace engine

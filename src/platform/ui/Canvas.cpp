/*
 * Converts screen pixels to canvas units by one uniform scale, and keeps the canvas in the scene's
 * event layer only while enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Scene.h"

namespace engine {

// The smaller ratio wins: 2400 x 1080 pixels give min(1.25, 1) = 1, hence 2400 x 1080 units.
float Canvas::ScaleFactor(const Screen& screen) {
  return std::min(screen.size().x / kReferenceSize.x, screen.size().y / kReferenceSize.y);
}

Vec2 Canvas::CanvasSize(const Screen& screen) {
  return screen.size() * (1.0f / ScaleFactor(screen));
}

Rect Canvas::SafeRect(const Screen& screen) {
  const float units = 1.0f / ScaleFactor(screen);
  const Rect pixels = screen.safeArea();
  return {pixels.min * units, pixels.max * units};
}

void Canvas::OnEnable() {
  scene().ui().Register(*this);
}

void Canvas::OnDisable() {
  scene().ui().Unregister(*this);
}

}  // namespace engine

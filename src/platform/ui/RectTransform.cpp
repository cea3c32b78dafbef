/*
 * Computes widget rectangles by climbing the parents: FrameOf recurses up to the nearest canvas,
 * then each level on the way back turns its parent's frame into its own rectangle and transform.
 * Nothing is cached, so each query sees the current anchors, positions and screen size, at the
 * cost of a climb. Screen queries add the canvas scale on top.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Under a 1920 wide area, anchors 0 and 1 with a sizeDelta of -40 give 1880; equal anchors leave
// sizeDelta alone.
Vec2 Size(const RectTransform& rect, const RectFrame& parent) {
  Vec2 span = parent.AreaFor(rect.coversScreen).size();
  return {span.x * (rect.anchorMax.x - rect.anchorMin.x) + rect.sizeDelta.x,
          span.y * (rect.anchorMax.y - rect.anchorMin.y) + rect.sizeDelta.y};
}

}  // namespace

// The rectangle children lay out in. A screen canvas is the whole screen, less the unsafe
// edges for most children; an object without a RectTransform passes its parent's
// rectangle through.
RectFrame RectTransform::FrameOf(const GameObject* object) {
  if (object == nullptr) return {};
  if (const auto* canvas = object->GetComponent<Canvas>()) {
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace) {
      const auto* own = object->GetComponent<RectTransform>();
      return {own != nullptr ? own->LocalRect() : Rect{}, Affine2{}};
    }
    const Screen& screen = object->scene().screen();
    const Vec2 whole = Canvas::CanvasSize(screen);
    const Rect safe = Canvas::SafeRect(screen);
    // Both insets are distances inward from the edges, so the high one is the whole size less the
    // safe maximum.
    return {{{0, 0}, whole}, Affine2{}, safe.min, whole - safe.max};
  }
  if (const auto* rect = object->GetComponent<RectTransform>()) {
    RectFrame parent = FrameOf(object->parent());
    // No insets are handed on: the safe area is applied once, below the canvas, and coversScreen
    // makes no difference deeper down.
    return {rect->LocalRectIn(parent), rect->ToCanvasIn(parent)};
  }
  return FrameOf(object->parent());
}

Rect RectTransform::LocalRect() const {
  return LocalRectIn(FrameOf(gameObject().parent()));
}

// The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
Rect RectTransform::LocalRectIn(const RectFrame& parent) const {
  Vec2 size = Size(*this, parent);
  Vec2 low{-size.x * pivot.x, -size.y * pivot.y};
  return {low, low + size};
}

Affine2 RectTransform::ToCanvas() const {
  return ToCanvasIn(FrameOf(gameObject().parent()));
}

Affine2 RectTransform::ToCanvasIn(const RectFrame& parent) const {
  const Rect area = parent.AreaFor(coversScreen);
  // The pivot also picks the point between the anchors: anchors 0 and 1 with pivot 0.5 give the
  // middle of the area.
  Vec2 anchorPoint = Lerp(area.min, area.max, Lerp(anchorMin, anchorMax, pivot));
  Vec2 pivotPoint = anchorPoint + gameObject().localPosition();
  Affine2 local = Affine2::FromTrs(pivotPoint, 1, 0, gameObject().localScale());
  return parent.toCanvas * local;
}

Rect RectTransform::ScreenRect() const {
  float scale = Canvas::ScaleFactor(scene().screen());
  Affine2 toScreen = Affine2::FromTrs({}, 1, 0, {scale, scale}) * ToCanvas();
  Rect local = LocalRect();
  Vec2 a = toScreen.Apply(local.min), b = toScreen.Apply(local.max);
  // A negative local scale swaps the corners, so they are sorted again to keep min below max.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  return ScreenRect().Contains(screen);
}

Vec2 RectTransform::NormalizedPoint(Vec2 screen) const {
  Rect rect = ScreenRect();
  Vec2 size = rect.size();
  // An axis without extent yields 0 rather than a division by zero.
  return {size.x > 0 ? (screen.x - rect.min.x) / size.x : 0,
          size.y > 0 ? (screen.y - rect.min.y) / size.y : 0};
}

}  // namespace engine

#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

// The rectangle a widget's children lay out in, in its own space, and that space to canvas
// units. Under a screen canvas the children keep off the screen's unsafe edges (a notch,
// rounded corners): the insets say how far those reach in, in canvas units.
struct RectFrame {
  Rect rect;
  Affine2 toCanvas;
  Vec2 insetLow, insetHigh;

  RectFrame() = default;
  RectFrame(Rect area, Affine2 areaToCanvas, Vec2 low = {}, Vec2 high = {})
      : rect(area), toCanvas(areaToCanvas), insetLow(low), insetHigh(high) {}

  // Where a child lays out: the safe part, or all of it for one that covers the screen.
  Rect AreaFor(bool coversScreen) const {
    return coversScreen ? rect : Rect{rect.min + insetLow, rect.max - insetHigh};
  }
};

// Layout of a widget inside its parent's rectangle, in canvas units (the 1920 x 1080
// reference scaled to the screen). The anchors are points of the parent's rectangle
// (0..1 on each axis; apart, they stretch the widget); the pivot is the widget's own point
// placed at the anchor reference plus the object's local position; size adds to the
// stretch. The object's local scale scales the widget about its pivot.
class RectTransform final : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  // Right under a screen canvas, lays out on the whole screen rather than its safe area:
  // a backdrop or a shade belongs under the notch too, a button does not.
  bool coversScreen = false;

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent: anchors at the corners, no extra size.
  void Stretch() {
    SetAnchors({0, 0}, {1, 1});
    sizeDelta = {0, 0};
  }

  // The rectangle relative to the pivot, in the widget's own unscaled units.
  Rect LocalRect() const;
  // Canvas units to this widget's pivot space and back, through its parents.
  Affine2 ToCanvas() const;
  // The same two within the frame of its parent, for a walk down a canvas that carries
  // the frames along rather than climbing back up from each widget.
  Rect LocalRectIn(const RectFrame& parent) const;
  Affine2 ToCanvasIn(const RectFrame& parent) const;
  // The frame the children of `object` lay out in (see FrameOf in the source).
  static RectFrame FrameOf(const GameObject* object);
  // Screen pixels of the four corners' bounds, origin bottom left.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // Where a screen point falls in this widget's rectangle: (0, 0) bottom left, (1, 1) top
  // right; outside values extrapolate.
  Vec2 NormalizedPoint(Vec2 screen) const;
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class Screen;

// A screen-space drawing surface for widgets. Its rectangle is the whole screen in canvas
// units: the 1920 x 1080 reference, scaled so that it fits the screen, the longer side
// extended. Its widgets lay out in the screen's safe area unless they cover the screen
// (RectTransform::coversScreen). Disabling the canvas hides its widgets and takes them out of
// pointer events; a canvas that does not take pointers still draws them and lets every finger
// through (a panel on its way out of view). Canvases with a higher sorting order are on top; equal
// orders stack in creation order.
//
// A world-space canvas instead lays its widgets out in its own object's frame (its
// RectTransform's size, in the object's units) and is drawn with the world; it takes no
// pointer events (the game selects world objects through physics).
class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr Vec2 kReferenceSize{1920, 1080};
  enum class RenderMode { ScreenSpace, WorldSpace };

  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpace;
  bool takesPointers = true;

  static float ScaleFactor(const Screen& screen);
  static Vec2 CanvasSize(const Screen& screen);
  // The screen's safe area in canvas units.
  static Rect SafeRect(const Screen& screen);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class EventSystem;
  // Where the canvas sits in the event layer's list while registered, -1 otherwise. Copies
  // start unregistered; assigning keeps the target's own place.
  struct Slot {
    int32_t index = -1;
    Slot() = default;
    Slot(const Slot& /*other*/) {}
    Slot& operator=(const Slot& /*other*/) { return *this; }  // NOLINT: keeps its own place
  };
  Slot slot_;
};

}  // namespace engine

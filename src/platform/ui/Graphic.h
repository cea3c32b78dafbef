#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/render/Color.h"

namespace engine {

class Canvas;

// A widget that draws: an image or a label. Raycast targets catch pointers, and block
// what lies beneath them.
class Graphic : public Component, public Tinted {
 public:
  bool raycastTarget = true;

  Color color() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }

  // The canvas this graphic draws on: the nearest on its object or above; null if none.
  Canvas* canvas() const;
  // Whether a pointer at this screen point lands on it (a raycast target with a rectangle
  // containing the point).
  bool HitTest(Vec2 screen) const;

 private:
  Color color_;
};

}  // namespace engine

#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

// A widget that takes pointers: the event layer sends it presses, drags and releases.
// A widget that is not interactable (or not enabled on an active object) takes nothing.
class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }

  // From the event layer; `over` says whether the pointer is over this widget now.
  virtual void PointerDown(Vec2 screen) {
    (void)screen;
    pressed_ = true;
  }
  virtual void PointerDrag(Vec2 screen) { (void)screen; }
  virtual void PointerUp(Vec2 screen, bool over) {
    (void)screen;
    (void)over;
    pressed_ = false;
  }
  virtual void PointerCancel() { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine

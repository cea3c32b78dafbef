#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A widget that takes pointers: the event layer sends it presses, drags and releases.
// A widget that is not interactable (or not enabled on an active object) takes nothing;
// one that is enabled but not interactable hears `onPressRefused` when a finger comes
// down on it, so that it can tell the player why nothing happens.
// With a target graphic, the widget shows its press: the graphic takes the pressed colour
// while a pointer holds it down, and the normal colour otherwise.
class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.75f, 0.75f, 0.78f, 1};
  UiEvent<> onPressRefused{"Selectable.onPressRefused"};

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }

  void VisitRefs(RefVisitor& visit) override {
    visit(targetGraphic);
    onPressRefused.VisitRefs(visit);
  }

  // From the event layer; `over` says whether the pointer is over this widget now.
  virtual void PointerDown(Vec2 screen) {
    (void)screen;
    SetPressed(true);
  }
  virtual void PointerDrag(Vec2 screen) { (void)screen; }
  virtual void PointerUp(Vec2 screen, bool over) {
    (void)screen;
    (void)over;
    SetPressed(false);
  }
  virtual void PointerCancel() { SetPressed(false); }

 private:
  void SetPressed(bool pressed) {
    pressed_ = pressed;
    if (Graphic* graphic = targetGraphic.Get())
      graphic->SetColor(pressed ? pressedColor : normalColor);
  }

  bool pressed_ = false;
};

}  // namespace engine

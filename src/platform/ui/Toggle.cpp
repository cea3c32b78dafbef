/*
 * A release over an interactable toggle flips it; value and mark are updated before listeners run,
 * so a listener reading the toggle sees the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Image.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Image* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

void Toggle::PointerUp(Vec2 screen, bool over) {
  Selectable::PointerUp(screen, over);
  if (over && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine

/*
 * Lets Selectable handle the release first, then tests whether to click.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::PointerUp(Vec2 screen, bool over) {
  Selectable::PointerUp(screen, over);
  if (over && IsInteractable()) onClick.Invoke();
}

}  // namespace engine

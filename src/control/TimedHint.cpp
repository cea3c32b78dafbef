/*
 * Sums unscaled frame time since the last enable and deactivates its own object at the limit.
 */
#include "control/TimedHint.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void TimedHint::Update() {
  shownFor_ += scene().time().unscaledDeltaTime();
  if (shownFor_ >= seconds) gameObject().SetActive(false);
}

}  // namespace game

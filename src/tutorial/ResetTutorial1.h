#pragma once

#include "platform/Component.h"

namespace game {

// The guided first battle's way to start over, beside the `ResetLevel` of its pause menu:
// the campaign's restart plays the level recorded as played, which the tutorial never is,
// so this one plays a fresh clone of the first tutorial's template (the campaign manager's)
// instead. The packets go, and this object's parent, the battle's instance, is hidden at
// once (no other of its buttons then clicks in this frame) and destroyed.
class ResetTutorial1 final : public engine::ComponentOf<ResetTutorial1> {
 public:
  void BeguinAgain();
};

}  // namespace game

#pragma once

#include "platform/Component.h"

namespace game {

// A hint shown for a while as its screen starts, then hidden: it counts unscaled time, so
// that it goes while game time still stands in the opening.
class TimedHint final : public engine::ComponentOf<TimedHint> {
 public:
  float seconds = 8;

  void OnEnable() override { shownFor_ = 0; }
  void Update() override;

 private:
  float shownFor_ = 0;
};

}  // namespace game

#pragma once

#include "platform/render/Color.h"

namespace game {

// What the launch slider asks of a team object that is not a battle team (the tutorial's
// simplified team statistics): its colour.
class TeamColorSource {
 public:
  virtual ~TeamColorSource() = default;
  virtual engine::Color TeamColor() const = 0;
};

}  // namespace game

#pragma once

namespace game {

// What a base asks of its owner's infinite launcher: to disarm it once an unlimited launch
// has been ordered. The player controls implement it.
class InfiniteLauncher {
 public:
  virtual ~InfiniteLauncher() = default;
  virtual void DesactivateInfinite() = 0;
};

}  // namespace game

#pragma once

namespace game {

// What the reach query asks of anything that counts as a base besides the battle's own:
// the tutorial's simplified bases carry this to be found.
class ReachTarget {
 public:
  virtual ~ReachTarget() = default;
};

}  // namespace game

#pragma once

#include <cstdint>

namespace engine {

// Where a collider or body sits in the physics world while registered, -1 otherwise.
// Copies start unregistered: a clone registers itself when it comes alive. Assigning keeps
// the target's own place, which its owner's OnEnable and OnDisable manage.
struct WorldSlot {
  int32_t index = -1;
  bool moving = false;  // a collider's: among the moving ones (it had a body when it joined)

  WorldSlot() = default;
  WorldSlot(const WorldSlot&) {}
  WorldSlot& operator=(const WorldSlot&) { return *this; }  // NOLINT: keeps its own place
  bool registered() const { return index >= 0; }
};

}  // namespace engine

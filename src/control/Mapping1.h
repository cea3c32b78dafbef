#pragma once

#include <vector>

#include "platform/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The reachability query: which bases can be reached from an origin.
class Mapping1 {
 public:
  static constexpr float kReach = 5.5f;

  // Every base (own, enemy or neutral) whose body overlaps the circle of radius 5.5 around
  // `origen`, in the physics world's creation order, `origen` itself left out.
  static std::vector<engine::Ref<engine::GameObject>> Destinos(const engine::GameObject& origen);
};

}  // namespace game

#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/physics/WorldSlot.h"

namespace engine {

class PhysicsWorld;

// A kinematic body: each physics step moves its object by velocity x scaled frame time.
// No forces, no gravity, no drag: the velocity holds until changed.
class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
 public:
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vec2 velocity_;
  WorldSlot slot_;
};

}  // namespace engine

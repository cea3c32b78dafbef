/*
 * Joins the physics world on enable and leaves it on disable, passing new velocities to the
 * world's copy while registered.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (slot_.registered()) scene().physics().VelocityChanged(*this);
}

void Rigidbody2D::OnEnable() {
  scene().physics().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  scene().physics().RemoveBody(*this);
}

}  // namespace engine

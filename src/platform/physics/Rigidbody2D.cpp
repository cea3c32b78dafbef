#include "platform/physics/Rigidbody2D.h"

#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::OnEnable() {
  scene().physics().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  scene().physics().RemoveBody(*this);
}

}  // namespace engine

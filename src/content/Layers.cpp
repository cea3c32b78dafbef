/*
 * Turns off contact between packet colliders and leaves other layer pairs unchanged.
 */
#include "content/Layers.h"

#include "platform/physics/PhysicsWorld.h"

namespace content {

void ConfigureLayers(engine::PhysicsWorld& physics) {
  physics.SetLayersTouch(kPacketLayer, kPacketLayer, false);
}

}  // namespace content

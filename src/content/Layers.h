#pragma once

namespace engine {
class PhysicsWorld;
}

namespace content {

// Physics layers of the game's colliders.
inline constexpr int kBaseLayer = 8;
inline constexpr int kPacketLayer = 9;

// Packets touch bases, never each other.
void ConfigureLayers(engine::PhysicsWorld& physics);

}  // namespace content

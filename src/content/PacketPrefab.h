#pragma once

namespace engine {
class GameObject;
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace content {

struct Art;

inline constexpr float kPacketRadius = 0.12f;

// The inactive troop-packet template under `parent`: tagged "Trop", with Tropas, a
// kinematic body, a trigger on the packets layer, a sprite renderer and its value label.
engine::Rigidbody2D& BuildPacketTemplate(engine::Scene& scene, engine::GameObject* parent,
                                         const Art& art);
// The same for the guided first battle: TropasTutorial1, and no value label.
engine::Rigidbody2D& BuildTutorialPacketTemplate(engine::Scene& scene, engine::GameObject* parent,
                                                 const Art& art);

}  // namespace content

#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;
struct LevelData;

// The map's backdrop under `root`: a faint grid over a soft light behind the level's bases,
// at most 32 by 32 tiles whatever the map's size.
void AddBackdrop(engine::Scene& scene, engine::GameObject& root, const LevelData& level,
                 const Art& art);

}  // namespace content

#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;
struct LevelData;

// The objects of a whole run: the persistent "TheManager", the menu root, and the level
// templates (inactive) in campaign order.
struct Run {
  engine::GameObject* manager = nullptr;
  engine::GameObject* menu = nullptr;
  std::vector<engine::GameObject*> levels;

  engine::GameObject* FindLevel(const std::string& name) const;
};

Run BuildRun(engine::Scene& scene, const Art& art, const std::vector<LevelData>& levels);

// Starts a level as the level selection does: records its template, hides the menu root,
// and plays a fresh clone. Returns the clone.
engine::GameObject& StartLevel(const Run& run, engine::GameObject& levelTemplate);

}  // namespace content

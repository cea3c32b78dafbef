#pragma once

#include <string>
#include <vector>

#include "content/TutorialBuilder.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;
struct LevelData;

// The objects of a whole run: the persistent "TheManager", the menu root, the level
// templates (inactive) in campaign order, and the tutorials' (inactive), which the main
// panel's tutorial button starts.
struct Run {
  engine::GameObject* manager = nullptr;
  engine::GameObject* menu = nullptr;
  std::vector<engine::GameObject*> levels;
  Tutorials tutorials;

  // A level by name; the third tutorial, a match like a level's, is found too.
  engine::GameObject* FindLevel(const std::string& name) const;
};

Run BuildRun(engine::Scene& scene, const Art& art, const std::vector<LevelData>& levels);

// A level from outside the campaign (a file a player made or received), built as the
// campaign's are but with no next level; its victory records its time apart from the
// campaign's and leaves the progress alone. Its ways back to the menu lead to `returnTo`
// instead when given (the editor it is tried from). Returns its template, for StartLevel.
engine::GameObject& AddCustomLevel(engine::Scene& scene, const Art& art, const Run& run,
                                   const LevelData& level, engine::GameObject* returnTo = nullptr);

// Starts a level as the level selection does: records its template, hides the menu root,
// and plays a fresh clone. Returns the clone.
engine::GameObject& StartLevel(const Run& run, engine::GameObject& levelTemplate);

}  // namespace content

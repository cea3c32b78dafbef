#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class TheManager;

// Starts a level from the menu: records its template as the level being played (so that a
// victory saves its name and a restart clones it again), hides the whole menu root, then
// clones the template and activates the clone. Returns the clone.
engine::GameObject& StartLevel(TheManager& manager, engine::GameObject& menuRoot,
                               engine::GameObject& levelTemplate);

}  // namespace game

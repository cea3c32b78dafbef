#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// Whether `level` (the playing level or tutorial screen instance, or null) shows its pause
// menu open.
bool Paused(const engine::GameObject* level);

// What the menu shows, for a state line: {"panel": the shown panel's name or null,
// "pressable": [the level numbers whose buttons a finger could press now]}, or null while
// the menu root is hidden.
nlohmann::ordered_json MenuState(engine::Scene& scene);

}  // namespace app

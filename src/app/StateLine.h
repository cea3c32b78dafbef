#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameManager;
}

namespace app {

// The state of a run at the end of a frame, as one JSON object with a stable key order:
// frame, time scale, level, match, bases, teams, packets, the controls, opponents, whether
// the level is paused, the menu, progress and the log lines written since the previous
// state line. `director` is the playing match's, or null.
nlohmann::ordered_json StateLine(engine::Scene& scene, int64_t frame, game::GameManager* director,
                                 const std::vector<std::string>& log);

// A player's selection: the selected base, whether its reach circle flashes, and the sound
// the team's speaker is playing (its clip's name), if any.
nlohmann::ordered_json SelectionState(const engine::GameObject* origin, bool ringFlashing,
                                      const engine::GameObject& team);

}  // namespace app

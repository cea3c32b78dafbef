#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace game {
class GameManager;
}

namespace app {

// The music visual heard now (the playing level's, else the shown menu's):
// {"song": the chosen index in its song list or null, "scale": [x, y] of its hexagon};
// null when no visual is active.
nlohmann::ordered_json MusicState(engine::Scene& scene, game::GameManager* director);

}  // namespace app

#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}  // namespace engine

namespace app {

// The level editor for the state line: null unless it is shown, else "open" and the
// level's name, its bases (name, owner, troops, cap, fixed ability, position on
// the map and on the screen), the selected base, the grid, whether undo and redo can act,
// the view and the check's lines with the bases they name.
nlohmann::ordered_json EditorState(engine::Scene& scene);

}  // namespace app

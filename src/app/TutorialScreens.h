#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameManagerTutorial1;
class GameManagerTutorial2;
}  // namespace game

namespace app {

// The tutorial screen playing, if any: the first battle's director or the abilities screen's.
game::GameManagerTutorial1* FirstTutorial(engine::Scene& scene);
game::GameManagerTutorial2* AbilitiesScreen(engine::Scene& scene);

// The root of the tutorial screen playing, either of the two, or null.
engine::GameObject* TutorialScreen(engine::Scene& scene);

// The camera the first battle's controls read touches through, or null.
engine::Camera* TutorialCamera(engine::Scene& scene);

// The state line's "tutorial" member: which director plays ("first", "abilities" or null),
// the pending step (1 to 4, or null), the hint or ability panels shown, the abilities
// visited, and the first battle's bases.
nlohmann::ordered_json TutorialState(engine::Scene& scene);

}  // namespace app

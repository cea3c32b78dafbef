#pragma once

#include "platform/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class Controls;
class GameManager;
}  // namespace game

namespace app {

// The match being played, if any: its director, found once and kept until that level is
// left, so that per-frame callers do not search the scene.
class PlayingMatch {
 public:
  game::GameManager* director(engine::Scene& scene);
  // The playing level instance, or null.
  engine::GameObject* level(engine::Scene& scene);
  // The human team's controls in it, or null.
  game::Controls* humanControls(engine::Scene& scene);

 private:
  engine::Ref<game::GameManager> cached_;
};

}  // namespace app

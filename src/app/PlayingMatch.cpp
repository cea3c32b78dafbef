/*
 * Finds the GameManager of the active level and reaches the level object and the human team
 * through it. The other two lookups start from director(), which answers from cached_ while that
 * object stays active and otherwise searches the scene's roots.
 */
#include "app/PlayingMatch.h"

#include "battle/GameManager.h"
#include "control/Controls.h"
#include "platform/Scene.h"

namespace app {

game::GameManager* PlayingMatch::director(engine::Scene& scene) {
  game::GameManager* current = cached_.Get();
  // A level that was left may still exist but be switched off, so a live reference is not enough.
  if (current != nullptr && current->gameObject().activeInHierarchy()) return current;
  cached_ = nullptr;
  for (size_t i = 0; i < scene.rootCount(); ++i) {
    engine::GameObject& root = scene.root(i);
    if (!root.activeSelf()) continue;
    engine::GameObject* holder = root.FindChild("GameManager");
    if (auto* found = holder != nullptr ? holder->GetComponent<game::GameManager>() : nullptr) {
      cached_ = *found;
      return found;
    }
  }
  // Nothing is cached here, so while no match is on each call searches the roots again.
  return nullptr;
}

engine::GameObject* PlayingMatch::level(engine::Scene& scene) {
  game::GameManager* found = director(scene);
  return found != nullptr ? found->Scene_LevelTemplate.Get() : nullptr;
}

game::Controls* PlayingMatch::humanControls(engine::Scene& scene) {
  game::GameManager* found = director(scene);
  engine::GameObject* team = found != nullptr ? found->Jugador1.Get() : nullptr;
  return team != nullptr ? team->GetComponent<game::Controls>() : nullptr;
}

}  // namespace app

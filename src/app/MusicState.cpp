/*
 * Picks one music visual and condenses it into a small JSON value. MusicState gets the visual from
 * HeardVisual, then reads its song and the scale of the object it affects, with null for whichever
 * is absent.
 */
#include "app/MusicState.h"

#include <cmath>

#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/ReactsMusic.h"

namespace app {

namespace {

// A given director decides alone: if there is no visual below it, the result is null and the roots
// are not searched for another.
const game::ReactsMusic* HeardVisual(engine::Scene& scene, game::GameManager* director) {
  if (director != nullptr)
    return director->gameObject().GetComponentInChildren<game::ReactsMusic>();
  for (size_t i = 0; i < scene.rootCount(); ++i) {
    const engine::GameObject& root = scene.root(i);
    if (!root.activeInHierarchy()) continue;
    if (const auto* music = root.GetComponentInChildren<game::ReactsMusic>()) return music;
  }
  return nullptr;
}

// Four decimals keep float noise out of the JSON: 0.1f, which widens to 0.10000000149, becomes
// 0.1.
double Rounded(float value) {
  return std::round(double(value) * 1e4) / 1e4;
}

}  // namespace

nlohmann::ordered_json MusicState(engine::Scene& scene, game::GameManager* director) {
  const game::ReactsMusic* music = HeardVisual(scene, director);
  if (music == nullptr) return nullptr;
  nlohmann::ordered_json state;
  int32_t song = music->chosenSong();
  state["song"] = song >= 0 ? nlohmann::ordered_json(song) : nlohmann::ordered_json(nullptr);
  const engine::GameObject* hexagon = music->Affected.Get();
  if (hexagon == nullptr) {
    state["scale"] = nullptr;
  } else {
    engine::Vec2 scale = hexagon->localScale();
    state["scale"] = {Rounded(scale.x), Rounded(scale.y)};
  }
  return state;
}

}  // namespace app

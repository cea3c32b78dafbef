/*
 * Looks up the scene's advert manager and returns its counters as JSON, or JSON null when the
 * object or component is absent.
 */
#include "app/AdsState.h"

#include "platform/Scene.h"
#include "presentation/AdManager.h"

namespace app {

nlohmann::ordered_json AdsState(engine::Scene& scene) {
  engine::GameObject* holder = scene.Find("TheManager");
  auto* adverts = holder != nullptr ? holder->GetComponent<game::AdManager>() : nullptr;
  if (adverts == nullptr) return nullptr;
  return {{"shown", adverts->shown()}, {"requests", adverts->requests()}};
}

}  // namespace app

/*
 * Asks the physics world for the bodies in a circle around an origin and keeps the objects that
 * carry a Base or a ReachTarget.
 */
#include "control/Mapping1.h"

#include "battle/Base.h"
#include "control/ReachTarget.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"

namespace game {

std::vector<engine::Ref<engine::GameObject>> Mapping1::Destinos(const engine::GameObject& origen) {
  std::vector<engine::Ref<engine::GameObject>> reachable;
  for (engine::Collider2D* body :
       origen.scene().physics().OverlapCircleAll(origen.position(), kReach)) {
    engine::GameObject& object = body->gameObject();
    // The origin's own body can lie in the circle, and a base must not be its own destination.
    if (&object == &origen) continue;
    if (object.GetComponent<Base>() != nullptr || object.GetComponent<ReachTarget>() != nullptr)
      reachable.emplace_back(object);
  }
  return reachable;
}

}  // namespace game

/*
 * Finds the bases around an origin with a circle query on the static bodies, and manages the
 * buffers that hold the answer. A selection's list passes back and forth: Drop moves its storage
 * into guardados_, and the next Refill moves it out again.
 */
#include "control/Mapping1.h"

#include "battle/Base.h"
#include "control/ReachTarget.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"

namespace game {

std::vector<engine::Ref<engine::GameObject>> Mapping1::Destinos(const engine::GameObject& origen) {
  std::vector<engine::Ref<engine::GameObject>> reachable;
  Mapping1().Destinos(origen, reachable);
  return reachable;
}

void Mapping1::Destinos(const engine::GameObject& origen,
                        std::vector<engine::Ref<engine::GameObject>>& destinos) {
  destinos.clear();
  // Bases never move: the packets in flight are not asked about.
  origen.scene().physics().OverlapCircleAllStatic(origen.position(), kReach, cuerpos_);
  for (engine::Collider2D* body : cuerpos_) {
    engine::GameObject& object = body->gameObject();
    if (&object == &origen) continue;
    if (object.GetComponent<Base>() != nullptr || object.GetComponent<ReachTarget>() != nullptr)
      destinos.emplace_back(object);
  }
}

const std::vector<engine::Ref<engine::GameObject>>& Mapping1::Refill(
    const engine::GameObject& origen) {
  Destinos(origen, destinos_);
  return destinos_;
}

void Mapping1::Reserve(engine::Scene& scene,
                       std::optional<std::vector<engine::Ref<engine::GameObject>>>* destinos) {
  // Each static body adds at most one entry, so their number is enough room for every list here.
  const size_t bases = scene.physics().staticColliderCount();
  cuerpos_.reserve(bases);
  destinos_.reserve(bases);
  guardados_.reserve(bases);
  if (destinos != nullptr && *destinos) (*destinos)->reserve(bases);
}

void Mapping1::Refill(const engine::GameObject& origen,
                      std::optional<std::vector<engine::Ref<engine::GameObject>>>& destinos) {
  // Only a dropped list takes the saved buffer; one still present is refilled in place.
  if (!destinos) destinos.emplace(std::move(guardados_));
  Destinos(origen, *destinos);
}

void Mapping1::Drop(std::optional<std::vector<engine::Ref<engine::GameObject>>>& destinos) {
  // Without this return, a second Drop in a row would read a list that is not there.
  if (!destinos) return;
  guardados_ = std::move(*destinos);
  guardados_.clear();
  destinos.reset();
}

}  // namespace game

#pragma once

#include <optional>
#include <vector>

#include "platform/Ref.h"

namespace engine {
class Collider2D;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The reachability query: which bases can be reached from an origin. An instance keeps the
// buffers the query fills, so that asking again in play allocates nothing once they have
// grown to the map's size.
class Mapping1 {
 public:
  static constexpr float kReach = 5.5f;

  // Every base (own, enemy or neutral) whose body overlaps the circle of radius 5.5 around
  // `origen`, in the physics world's creation order, `origen` itself left out.
  static std::vector<engine::Ref<engine::GameObject>> Destinos(const engine::GameObject& origen);
  // The same into `destinos`, emptied first.
  void Destinos(const engine::GameObject& origen,
                std::vector<engine::Ref<engine::GameObject>>& destinos);
  // The same into this query's own list, which holds it until the next call.
  const std::vector<engine::Ref<engine::GameObject>>& Refill(const engine::GameObject& origen);
  // Room for every base of `scene` in this query's buffers and in `destinos`, made as a
  // level starts rather than at its first question.
  void Reserve(engine::Scene& scene,
               std::optional<std::vector<engine::Ref<engine::GameObject>>>* destinos = nullptr);
  // A selection's destinations, `origen`'s from now on: the buffer set aside by Drop is
  // taken back rather than a new one made.
  void Refill(const engine::GameObject& origen,
              std::optional<std::vector<engine::Ref<engine::GameObject>>>& destinos);
  // None from now on; the buffer is set aside for the next selection.
  void Drop(std::optional<std::vector<engine::Ref<engine::GameObject>>>& destinos);

 private:
  std::vector<engine::Collider2D*> cuerpos_;
  std::vector<engine::Ref<engine::GameObject>> guardados_;
  std::vector<engine::Ref<engine::GameObject>> destinos_;
};

}  // namespace game

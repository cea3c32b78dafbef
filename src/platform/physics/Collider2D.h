#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/WorldSlot.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A trigger area: a circle or a convex polygon in the object's local frame, on one of 32
// layers. It takes part in physics while it is enabled on an active object. It moves with
// a Rigidbody2D on the same object; without one it is static.
class Collider2D final : public ComponentOf<Collider2D> {
 public:
  static constexpr int kLayers = 32;
  static constexpr int kMaxPolygonVertices = WorldShape::kMaxVertices;

  void SetCircle(float radius, Vec2 offset = {});
  // Convex, 3 to 8 vertices, either winding; throws std::invalid_argument otherwise.
  void SetPolygon(std::span<const Vec2> vertices, Vec2 offset = {});

  bool isCircle() const { return vertexCount_ == 0; }
  float radius() const { return radius_; }
  Vec2 offset() const { return offset_; }
  std::span<const Vec2> vertices() const { return {vertices_.data(), size_t(vertexCount_)}; }

  int layer() const { return layer_; }
  // 0 to 31; throws std::invalid_argument otherwise.
  void SetLayer(int layer);

  // The shape where the object stands now.
  WorldShape ComputeWorldShape() const;
  bool OverlapPoint(Vec2 worldPoint) const {
    return ContainsPoint(ComputeWorldShape(), worldPoint);
  }

  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void ShapeChanged();

  float radius_ = 0.5f;
  Vec2 offset_;
  int vertexCount_ = 0;
  std::array<Vec2, kMaxPolygonVertices> vertices_{};
  int layer_ = 0;
  WorldSlot proxy_;
};

}  // namespace engine

/*
 * Holds a trigger shape in its object's local frame, validates it as it is set, and places it in
 * the world on request. A vertex count of zero is what marks a circle, so setting one kind of
 * shape replaces the other. Changes reach the physics world through ShapeChanged, and enabling or
 * disabling the component adds it to that world or takes it out.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::SetCircle(float radius, Vec2 offset) {
  if (!std::isfinite(radius) || radius < 0)
    throw std::invalid_argument("circle radius must be a finite number >= 0, got " +
                                std::to_string(radius));
  radius_ = radius;
  offset_ = offset;
  vertexCount_ = 0;
  ShapeChanged();
}

void Collider2D::SetPolygon(std::span<const Vec2> vertices, Vec2 offset) {
  int count = static_cast<int>(vertices.size());
  if (count < 3 || count > kMaxPolygonVertices)
    throw std::invalid_argument("a polygon needs 3 to " + std::to_string(kMaxPolygonVertices) +
                                " vertices, got " + std::to_string(count));
  // The sum is twice the signed area, so its sign gives the winding: (0,0), (1,0), (1,1) sums to
  // 1, counter-clockwise.
  float area = 0;
  for (int i = 0; i < count; ++i) area += Cross(vertices[i], vertices[(i + 1) % count]);
  bool clockwise = area < 0;
  for (int i = 0; i < count; ++i) {
    Vec2 a = vertices[i], b = vertices[(i + 1) % count], c = vertices[(i + 2) % count];
    float turn = Cross(b - a, c - b);
    // A zero turn passes, so vertices in a straight line are allowed; a NaN or infinite coordinate
    // fails here.
    if (!std::isfinite(turn) || (clockwise ? turn > 0 : turn < 0) || area == 0)
      throw std::invalid_argument("polygon must be convex with a non-zero area");
  }
  // Clockwise input is stored reversed, because the containment test takes the inside to be left
  // of each edge.
  for (int i = 0; i < count; ++i) vertices_[i] = vertices[clockwise ? count - 1 - i : i];
  vertexCount_ = count;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayers)
    throw std::invalid_argument("layer must be 0 to 31, got " + std::to_string(layer));
  layer_ = layer;
  ShapeChanged();
}

WorldShape Collider2D::ComputeWorldShape() const {
  Affine2 world = gameObject().localToWorld();
  WorldShape shape;
  if (vertexCount_ == 0) {
    PlaceCircle(world, offset_, radius_, shape.center, shape.radius);
    return shape;
  }
  shape.center = world.Apply(offset_);
  shape.vertexCount = vertexCount_;
  // A mirroring scale reverses the winding; keep it counter-clockwise.
  bool mirrored = world.a * world.d - world.b * world.c < 0;
  for (int i = 0; i < vertexCount_; ++i) {
    int source = mirrored ? vertexCount_ - 1 - i : i;
    shape.vertices[i] = world.Apply(offset_ + vertices_[source]);
  }
  return shape;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().GetComponent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
  scene().physics().AddCollider(*this);
}

void Collider2D::OnDisable() {
  scene().physics().RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  // Nothing is lost while unregistered: AddCollider reads the whole shape afresh.
  if (proxy_.registered()) scene().physics().ShapeChanged(*this);
}

}  // namespace engine

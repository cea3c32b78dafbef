#pragma once

#include <array>
#include <cstdint>

#include "platform/Vec2.h"

namespace engine {

struct Aabb {
  Vec2 min;
  Vec2 max;

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  Aabb Swept(Vec2 displacement) const;
};

// A collider's shape placed in the world: a circle (vertexCount 0), or a convex polygon
// with counter-clockwise vertices.
struct WorldShape {
  static constexpr int kMaxVertices = 8;

  Vec2 center;
  float radius = 0;
  int vertexCount = 0;
  std::array<Vec2, kMaxVertices> vertices{};

  bool IsCircle() const { return vertexCount == 0; }
  Aabb Bounds() const;
};

// Touching counts: shapes are closed, so shapes that only meet at their edges overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b);
// Whether `a`, which moved by `displacement` during the step to where it is now, touched
// `b` at any moment of that move.
bool SweptOverlaps(const WorldShape& a, Vec2 displacement, const WorldShape& b);
bool ContainsPoint(const WorldShape& shape, Vec2 point);
bool OverlapsCircle(const WorldShape& shape, Vec2 center, float radius);

}  // namespace engine

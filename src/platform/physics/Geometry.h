#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/Vec2.h"

namespace engine {

struct Aabb {
  Vec2 min;
  Vec2 max;

  bool Overlaps(const Aabb& o) const {
    // Without branches: the answer is seldom the same from one call to the next.
    return (min.x <= o.max.x) & (o.min.x <= max.x) & (min.y <= o.max.y) & (o.min.y <= max.y);
  }
  // The box covering this one and where it stood before a move by `displacement`.
  Aabb Swept(Vec2 displacement) const {
    Aabb start{min - displacement, max - displacement};
    return {{std::min(min.x, start.min.x), std::min(min.y, start.min.y)},
            {std::max(max.x, start.max.x), std::max(max.y, start.max.y)}};
  }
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
  Aabb Bounds() const {
    if (IsCircle())
      return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    return PolygonBounds();
  }

 private:
  Aabb PolygonBounds() const;
};

// A circle of `radius` at `offset` in a frame placed by `world`: `world`'s linear part
// applied to the offset (the centre less the translation), and the radius in the world.
inline void PlaceCircleLinear(const Affine2& world, Vec2 offset, float radius, Vec2& linear,
                              float& worldRadius) {
  linear = {world.a * offset.x + world.c * offset.y, world.b * offset.x + world.d * offset.y};
  bool unitScale =
      world.a * world.a + world.b * world.b == 1 && world.c * world.c + world.d * world.d == 1;
  float scale = unitScale ? 1.0f
                          : std::sqrt(std::max(world.a * world.a + world.b * world.b,
                                               world.c * world.c + world.d * world.d));
  worldRadius = radius * scale;
}

// Where that circle stands in the world: the same sums as world.Apply(offset).
inline void PlaceCircle(const Affine2& world, Vec2 offset, float radius, Vec2& center,
                        float& worldRadius) {
  Vec2 linear;
  PlaceCircleLinear(world, offset, radius, linear, worldRadius);
  center = {linear.x + world.tx, linear.y + world.ty};
}

inline float DistanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float lengthSquared = ab.LengthSquared();
  float t = lengthSquared > 0 ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).LengthSquared();
}

// SweptOverlaps when either shape is a polygon.
bool SweptOverlapsPolygon(const WorldShape& a, Vec2 displacement, const WorldShape& b);

// Whether `a`, which moved by `displacement` during the step to where it is now, touched
// `b` at any moment of that move. Two circles, the usual pair, are tested inline.
inline bool SweptOverlaps(const WorldShape& a, Vec2 displacement, const WorldShape& b) {
  if (a.IsCircle() && b.IsCircle()) {
    float reach = a.radius + b.radius;
    return DistanceSquaredToSegment(b.center, a.center - displacement, a.center) <= reach * reach;
  }
  return SweptOverlapsPolygon(a, displacement, b);
}
// When, as fractions of the move from 0 (its start) to 1 (where `a` is now), `a` first and
// last touched `b` during a move by `displacement`: events within one step are told in
// that order. Meant for pairs SweptOverlaps found touching; for a pair that never
// touched, both are the moment of closest approach.
struct TouchSpan {
  float enter = 0;
  float exit = 1;
};
TouchSpan SweptTouchSpan(const WorldShape& a, Vec2 displacement, const WorldShape& b);

// Touching counts: shapes are closed, so shapes that only meet at their edges overlap.
inline bool Overlaps(const WorldShape& a, const WorldShape& b) {
  return SweptOverlaps(a, {}, b);
}
bool ContainsPoint(const WorldShape& shape, Vec2 point);
bool OverlapsCircle(const WorldShape& shape, Vec2 center, float radius);

}  // namespace engine

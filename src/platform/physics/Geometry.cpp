/*
 * Decides whether placed shapes touch, either where they stand or at some moment of a straight
 * move that ended there. A circle against a polygon becomes a distance from the path of the
 * circle's centre to the polygon, compared squared with the radius; two polygons go through a
 * separating axis test. Comparisons are closed, so bare contact counts as a touch, and polygons
 * must be counter-clockwise.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Positive when c lies left of the line from a to b, negative when right, zero when on it.
float Orientation(Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, c - a);
}

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
  float o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
    return true;
  // Collinear and touching cases are caught by the endpoint distances.
  return false;
}

// When two segments do not cross, their shortest distance is reached at an endpoint of one of
// them, so four point distances are enough.
float SegmentDistanceSquared(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (SegmentsIntersect(a, b, c, d)) return 0;
  return std::min({DistanceSquaredToSegment(a, c, d), DistanceSquaredToSegment(b, c, d),
                   DistanceSquaredToSegment(c, a, b), DistanceSquaredToSegment(d, a, b)});
}

// A point on an edge gives a cross product of zero and counts as inside.
bool PolygonContains(const WorldShape& polygon, Vec2 p) {
  for (int i = 0; i < polygon.vertexCount; ++i) {
    Vec2 a = polygon.vertices[i];
    Vec2 b = polygon.vertices[(i + 1) % polygon.vertexCount];
    if (Cross(b - a, p - a) < 0) return false;
  }
  return true;
}

// A segment that passes right through has both ends outside, but it crosses an edge and so still
// gets zero.
float SegmentToPolygonDistanceSquared(Vec2 a, Vec2 b, const WorldShape& polygon) {
  if (PolygonContains(polygon, a) || PolygonContains(polygon, b)) return 0;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < polygon.vertexCount; ++i) {
    Vec2 c = polygon.vertices[i];
    Vec2 d = polygon.vertices[(i + 1) % polygon.vertexCount];
    best = std::min(best, SegmentDistanceSquared(a, b, c, d));
  }
  return best;
}

// The axis need not have unit length: both shapes are scaled alike, and only their order along it
// matters.
void Project(const WorldShape& polygon, Vec2 axis, float& low, float& high) {
  low = high = Dot(polygon.vertices[0], axis);
  for (int i = 1; i < polygon.vertexCount; ++i) {
    float p = Dot(polygon.vertices[i], axis);
    low = std::min(low, p);
    high = std::max(high, p);
  }
}

// Separating axis test between polygon `a` swept back along -displacement and polygon `b`.
bool SeparatedOn(Vec2 axis, const WorldShape& a, Vec2 displacement, const WorldShape& b) {
  float aLow, aHigh, bLow, bHigh;
  Project(a, axis, aLow, aHigh);
  Project(b, axis, bLow, bHigh);
  // With displacement (3,0) and axis (1,0), back is -3, and an interval of 5 to 6 grows to 2 to 6.
  float back = -Dot(displacement, axis);
  aLow += std::min(0.0f, back);
  aHigh += std::max(0.0f, back);
  return aHigh < bLow || bHigh < aLow;
}

bool SweptPolygons(const WorldShape& a, Vec2 displacement, const WorldShape& b) {
  for (const WorldShape* shape : {&a, &b}) {
    for (int i = 0; i < shape->vertexCount; ++i) {
      Vec2 edge = shape->vertices[(i + 1) % shape->vertexCount] - shape->vertices[i];
      if (SeparatedOn(Perp(edge), a, displacement, b)) return false;
    }
  }
  // The swept outline also has sides parallel to the move, which add one more axis to try.
  if (displacement.LengthSquared() > 0 && SeparatedOn(Perp(displacement), a, displacement, b))
    return false;
  return true;
}

}  // namespace

Aabb WorldShape::PolygonBounds() const {
  Aabb box{vertices[0], vertices[0]};
  for (int i = 1; i < vertexCount; ++i) {
    box.min = {std::min(box.min.x, vertices[i].x), std::min(box.min.y, vertices[i].y)};
    box.max = {std::max(box.max.x, vertices[i].x), std::max(box.max.y, vertices[i].y)};
  }
  return box;
}

bool SweptOverlapsPolygon(const WorldShape& a, Vec2 displacement, const WorldShape& b) {
  // The path catches a circle that ends beyond a thin polygon it passed through.
  if (a.IsCircle()) {
    return SegmentToPolygonDistanceSquared(a.center - displacement, a.center, b) <=
           a.radius * a.radius;
  }
  if (b.IsCircle()) {
    // Seen from `a`, the circle moved from center + displacement to center.
    return SegmentToPolygonDistanceSquared(b.center, b.center + displacement, a) <=
           b.radius * b.radius;
  }
  return SweptPolygons(a, displacement, b);
}

bool ContainsPoint(const WorldShape& shape, Vec2 point) {
  if (shape.IsCircle())
    return (point - shape.center).LengthSquared() <= shape.radius * shape.radius;
  return PolygonContains(shape, point);
}

bool OverlapsCircle(const WorldShape& shape, Vec2 center, float radius) {
  WorldShape circle;
  circle.center = center;
  circle.radius = radius;
  return Overlaps(shape, circle);
}

}  // namespace engine

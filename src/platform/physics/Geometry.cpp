#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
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

// The times at which a point moving from `start` by `move` per unit of time stands inside
// a convex region, narrowed one constraint `offset + slope * t <= 0` at a time. Double
// precision: these decide the order of events, where a float's rounding could swap two.
struct Span {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();

  static Span None() { return {std::numeric_limits<double>::infinity(), 0}; }
  bool Empty() const { return !(low <= high); }
  void Clip(double offset, double slope) {
    if (slope == 0) {
      if (offset > 0) *this = None();
    } else if (slope > 0) {
      high = std::min(high, -offset / slope);
    } else {
      low = std::max(low, -offset / slope);
    }
  }
  void Join(const Span& other) {
    if (other.Empty()) return;
    if (Empty()) {
      *this = other;
      return;
    }
    low = std::min(low, other.low);
    high = std::max(high, other.high);
  }
};

struct Line {
  double x, y, dx, dy;  // start and move
};

Line LineOf(Vec2 start, Vec2 move) {
  return {start.x, start.y, move.x, move.y};
}

// Inside a disc of `radius` about `center`.
Span DiscSpan(const Line& line, Vec2 center, double radius) {
  const double mx = line.x - center.x, my = line.y - center.y;
  const double dd = line.dx * line.dx + line.dy * line.dy;
  const double md = mx * line.dx + my * line.dy;
  const double c = mx * mx + my * my - radius * radius;
  if (dd == 0) return c > 0 ? Span::None() : Span{};
  const double discriminant = md * md - dd * c;
  if (discriminant < 0) return Span::None();
  const double root = std::sqrt(discriminant);
  return {(-md - root) / dd, (-md + root) / dd};
}

// Keeps the side `(p - origin) . normal <= limit` of the line.
void ClipHalfPlane(Span& span, const Line& line, double ox, double oy, double nx, double ny,
                   double limit) {
  span.Clip((line.x - ox) * nx + (line.y - oy) * ny - limit, line.dx * nx + line.dy * ny);
}

// Inside a polygon grown by `radius`: the polygon, a band along each edge and a disc at
// each corner. Their union is convex, so the line crosses it once, from the earliest entry
// into any of them to the latest exit.
Span GrownPolygonSpan(const Line& line, const WorldShape& polygon, double radius) {
  Span inside, whole = Span::None();
  for (int i = 0; i < polygon.vertexCount; ++i) {
    const Vec2 a = polygon.vertices[i];
    const Vec2 b = polygon.vertices[(i + 1) % polygon.vertexCount];
    const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    const double length = std::sqrt(ex * ex + ey * ey);
    // Counter-clockwise vertices: the outward normal is on the right of each edge.
    ClipHalfPlane(inside, line, a.x, a.y, ey, -ex, 0);
    if (radius > 0 && length > 0) {
      const double ux = ex / length, uy = ey / length;
      Span band;
      ClipHalfPlane(band, line, a.x, a.y, -ux, -uy, 0);
      ClipHalfPlane(band, line, a.x, a.y, ux, uy, length);
      ClipHalfPlane(band, line, a.x, a.y, -uy, ux, 0);
      ClipHalfPlane(band, line, a.x, a.y, uy, -ux, radius);
      whole.Join(band);
    }
    if (radius > 0) whole.Join(DiscSpan(line, a, radius));
  }
  whole.Join(inside);
  return whole;
}

// Polygon `a`, moving by `move` from where it stands, against polygon `b`: on each edge's
// normal the two shadows overlap for a span of time, and the shapes touch while all do.
Span PolygonsSpan(const WorldShape& a, Vec2 move, const WorldShape& b) {
  Span span;
  for (const WorldShape* shape : {&a, &b}) {
    for (int i = 0; i < shape->vertexCount; ++i) {
      const Vec2 axis = Perp(shape->vertices[(i + 1) % shape->vertexCount] - shape->vertices[i]);
      float aLow, aHigh, bLow, bHigh;
      Project(a, axis, aLow, aHigh);
      Project(b, axis, bLow, bHigh);
      const double slope = Dot(move, axis);
      span.Clip(double(aLow) - bHigh, slope);
      span.Clip(double(bLow) - aHigh, -slope);
    }
  }
  return span;
}

WorldShape Shifted(const WorldShape& shape, Vec2 by) {
  WorldShape moved = shape;
  moved.center += by;
  for (int i = 0; i < moved.vertexCount; ++i) moved.vertices[i] += by;
  return moved;
}

Span TouchTimes(const WorldShape& a, Vec2 displacement, const WorldShape& b) {
  if (a.IsCircle() && b.IsCircle())
    return DiscSpan(LineOf(a.center - displacement, displacement), b.center,
                    double(a.radius) + b.radius);
  if (a.IsCircle())
    return GrownPolygonSpan(LineOf(a.center - displacement, displacement), b, a.radius);
  // Seen from `a` where it started, `b` moves the other way.
  const WorldShape start = Shifted(a, -displacement);
  if (b.IsCircle()) return GrownPolygonSpan(LineOf(b.center, -displacement), start, b.radius);
  return PolygonsSpan(start, displacement, b);
}

// The moment the two centres come nearest, for a pair whose touch rounding has lost.
double ClosestApproach(const WorldShape& a, Vec2 displacement, const WorldShape& b) {
  const double dd =
      double(displacement.x) * displacement.x + double(displacement.y) * displacement.y;
  if (dd == 0) return 0;
  const Vec2 start = a.center - displacement;
  return ((double(b.center.x) - start.x) * displacement.x +
          (double(b.center.y) - start.y) * displacement.y) /
         dd;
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

TouchSpan SweptTouchSpan(const WorldShape& a, Vec2 displacement, const WorldShape& b) {
  Span span = TouchTimes(a, displacement, b);
  span.low = std::max(span.low, 0.0);
  span.high = std::min(span.high, 1.0);
  if (span.Empty()) {
    const double nearest = std::clamp(ClosestApproach(a, displacement, b), 0.0, 1.0);
    return {float(nearest), float(nearest)};
  }
  return {float(span.low), float(span.high)};
}

}  // namespace engine

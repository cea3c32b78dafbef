/*
 * Gives each team shape a signed distance in unit coordinates and paints grey images from it.
 * TeamShapeDistance picks the formula, and both painters wrap it in a lambda, so an outline
 * changed there changes the base and the emblem alike. The functions keep no state between calls.
 */
#include "content/TeamShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "content/ArtPainter.h"

namespace content {

using engine::Color;
using engine::Vec2;

namespace {

Color Grey(float level) {
  return {level, level, level, 1};
}

// Any simple polygon: the nearest edge gives the distance, the crossings the sign.
float PolygonSignedDistance(Vec2 p, std::span<const Vec2> vertices) {
  float nearest = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++) {
    Vec2 a = vertices[j], b = vertices[i];
    nearest = std::min(nearest, SegmentDistance(p, a, b));
    // An end level with p counts as not above it, so a ray through a shared vertex is not counted
    // twice. Level edges fail the first test, which keeps the divisor from being zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside ? -nearest : nearest;
}

float StarDistance(Vec2 p) {
  constexpr size_t kCorners = 10;  // five points and the five notches between them
  constexpr float kOuter = 0.98f, kInner = 0.47f;
  std::array<Vec2, kCorners> vertices;
  for (size_t i = 0; i < kCorners; ++i) {
    // Corner 0 points straight up and the next ones follow every 36 degrees, even ones outer. The
    // shift of 0.06 puts the top point at 0.92 and the lowest two near -0.85.
    float angle = kPi / 2 + 2 * kPi * float(i) / float(kCorners);
    float radius = i % 2 == 0 ? kOuter : kInner;
    vertices[i] = {radius * std::cos(angle), radius * std::sin(angle) - 0.06f};
  }
  return PolygonSignedDistance(p, vertices);
}

float CrossDistance(Vec2 p) {
  float across = RoundedBoxDistance(p, {0, 0}, {0.86f, 0.3f}, 0.08f);
  float upright = RoundedBoxDistance(p, {0, 0}, {0.3f, 0.86f}, 0.08f);
  return std::min(across, upright);
}

}  // namespace

TeamShape TeamShapeAt(size_t index) {
  return static_cast<TeamShape>(index % kTeamShapeCount);
}

const char* TeamShapeName(TeamShape shape) {
  constexpr std::array<const char*, kTeamShapeCount> kNames = {
      "disc", "square", "triangle", "diamond", "star", "cross", "wedge", "bar"};
  return kNames[static_cast<size_t>(shape)];
}

float TeamShapeDistance(TeamShape shape, Vec2 p) {
  switch (shape) {
    case TeamShape::kDisc:
      return p.Length() - 0.68f;
    case TeamShape::kSquare:
      return RoundedBoxDistance(p, {0, 0}, {0.74f, 0.74f}, 0.1f);
    case TeamShape::kTriangle:
      return PolygonDistance(p, {0, -0.2f}, 1.12f, 3);
    case TeamShape::kDiamond:
      return PolygonDistance(p, {0, 0}, 0.98f, 4);
    case TeamShape::kStar:
      return StarDistance(p);
    case TeamShape::kCross:
      return CrossDistance(p);
    case TeamShape::kWedge:
      // Negating y turns the triangle upside down, so its centre lands at y = 0.2.
      return PolygonDistance({p.x, -p.y}, {0, -0.2f}, 1.12f, 3);
    case TeamShape::kBar:
      return RoundedBoxDistance(p, {0, 0}, {0.95f, 0.5f}, 0.5f);
  }
  return 1e9f;
}

engine::Image8 PaintTeamBase(TeamShape shape, int size) {
  return PaintUnit(
      size, [shape](Vec2 p) { return TeamShapeDistance(shape, p); },
      [](Vec2 p, float d) { return Grey(d > -0.07f ? 1.0f : 0.9f + 0.06f * p.y); });
}

engine::Image8 PaintTeamEmblem(TeamShape shape, int size) {
  auto hexagon = [](Vec2 p) { return PolygonDistance(p, {0, 0}, 0.95f, 6); };
  engine::Image8 image = PaintUnit(size, hexagon, [](Vec2 p, float d) {
    return Grey(d > -0.12f ? 1.0f : 0.58f + 0.12f * p.y);  // a bright bevel round a deep face
  });
  // Doubling p halves the shape, and halving the result restores the hexagon's units: the disc's
  // radius becomes 0.34, and a point 0.5 out gets (1 - 0.68) / 2 = 0.16.
  PaintUnitOver(image, [shape](Vec2 p) { return TeamShapeDistance(shape, p * 2.0f) * 0.5f; });
  return image;
}

}  // namespace content

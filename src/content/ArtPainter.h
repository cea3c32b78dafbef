#pragma once

#include <functional>
#include <numbers>
#include <span>

#include "platform/render/Atlas.h"
#include "platform/render/Color.h"

namespace content {

inline constexpr float kPi = std::numbers::pi_v<float>;

// Signed distance to a shape, in pixels: negative inside.
using Distance = std::function<float(engine::Vec2 pixel)>;
// The colour of a pixel inside a shape, given how deep inside it is (distance, negative).
using Ink = std::function<engine::Color(engine::Vec2 pixel, float distance)>;

// White shapes with soft, anti-aliased edges, over transparent black; the game tints them.
engine::Image8 PaintShape(int size, const Distance& distance);
// Lays a shape over what the image holds, its edge soft over `softness` pixels; plain
// white without an ink. Grey inks shade a sprite that is still tinted as a whole.
void PaintOver(engine::Image8& image, const Distance& distance, const Ink& ink = {},
               float softness = 1);
// A regular polygon with a vertex at the top, filling the square but for a margin.
engine::Image8 PaintPolygon(int size, int sides);
engine::Image8 PaintCircle(int size);
engine::Image8 PaintRing(int size, float thickness);
// A soft radial glow, opaque in the middle.
engine::Image8 PaintGlow(int size);

// Distances in any unit; shapes in y-up coordinates.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);
float PolylineDistance(engine::Vec2 p, std::span<const engine::Vec2> points);
float RoundedBoxDistance(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float radius);
// A regular polygon of `radius` to its vertices, one vertex straight up.
float PolygonDistance(engine::Vec2 p, engine::Vec2 centre, float radius, int sides);
// A convex polygon, vertices counter-clockwise.
float ConvexDistance(engine::Vec2 p, std::span<const engine::Vec2> vertices);

// A square image drawn in unit coordinates: (-1, -1) at the bottom left, (1, 1) at the top
// right, y up; distances in those units too.
using UnitDistance = std::function<float(engine::Vec2 unit)>;
using UnitInk = std::function<engine::Color(engine::Vec2 unit, float distance)>;
void PaintUnitOver(engine::Image8& image, const UnitDistance& distance, const UnitInk& ink = {},
                   float softness = 1);
engine::Image8 PaintUnit(int size, const UnitDistance& distance, const UnitInk& ink = {});

}  // namespace content

#pragma once

#include <functional>

#include "platform/render/Atlas.h"

namespace content {

// Signed distance to a shape, in pixels: negative inside.
using Distance = std::function<float(engine::Vec2 pixel)>;

// White shapes with soft, anti-aliased edges, over transparent black; the game tints them.
engine::Image8 PaintShape(int size, const Distance& distance);
// A regular polygon with a vertex at the top, filling the square but for a margin.
engine::Image8 PaintPolygon(int size, int sides);
engine::Image8 PaintCircle(int size);
engine::Image8 PaintRing(int size, float thickness);
// A soft radial glow, opaque in the middle.
engine::Image8 PaintGlow(int size);

}  // namespace content

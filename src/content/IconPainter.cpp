/*
 * Draws icons and stretchable frames from formulas. Each shape is a function giving a point's
 * distance to an outline, negative inside: min joins shapes, max intersects them, and max with a
 * negated distance cuts a hole. Painters mostly hand such a function to PaintUnit, in coordinates
 * with y upward and the picture reaching about 1 from the centre, sometimes with a second function
 * that picks the colour from the point and its distance. Layered pictures add PaintUnitOver calls,
 * back layer first. The sliced ones also return a margin proportional to the size, or nearly so.
 */
#include "content/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/ArtPainter.h"

namespace content {

using engine::Color;
using engine::Image8;
using engine::Vec2;

namespace {

Color Grey(float level, float alpha = 1) {
  return {level, level, level, alpha};
}

// Turns the point counter-clockwise. Applied to a sample point before measuring, it turns the
// drawn shape the other way, clockwise.
Vec2 Rotate(Vec2 p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// The stroke's centre line bends at tipX and its half width is 0.14, so the ink reaches past tipX:
// a tip at 0.62 ends near 0.76.
float Chevron(Vec2 p, float tipX) {
  const Vec2 arms[] = {{tipX - 0.36f, 0.55f}, {tipX, 0}, {tipX - 0.36f, -0.55f}};
  return PolylineDistance(p, arms) - 0.14f;
}

// The point is brought into the figure's own units and the result multiplied back by the scale, so
// that the distance stays true in the caller's units and edges keep their softness. The -0.86 term
// cuts the shoulders off flat at the bottom.
float Figure(Vec2 p, Vec2 at, float scale) {
  Vec2 q = (p - at) * (1.0f / scale);
  float head = (q - Vec2{0, 0.36f}).Length() - 0.27f;
  float shoulders = std::max(RoundedBoxDistance(q, {0, -0.5f}, {0.55f, 0.4f}, 0.36f), -0.86f - q.y);
  return std::min(head, shoulders) * scale;
}

// The loop includes both ends, 161 points, so the last lands back on the first and the stroke
// closes. The divisor d is at least 1, and the factor 1.15 makes the loops a little taller.
std::vector<Vec2> Lemniscate(float width) {
  std::vector<Vec2> points;
  for (int i = 0; i <= 160; ++i) {
    float t = 2 * kPi * float(i) / 160;
    float s = std::sin(t), c = std::cos(t), d = 1 + s * s;
    points.push_back({width * c / d, width * s * c / d * 1.15f});
  }
  return points;
}

// Flat top, sides that round into a point: two circles meet at the bottom.
float ShieldDistance(Vec2 p) {
  // Each side is an arc of the circle centred on the opposite side. At height 0.05 the half width
  // is 0.93 - 0.23 = 0.7, just the straight sides' limit, so arc and side join without a step. The
  // arcs meet at about y = -0.85.
  float right = (p - Vec2{-0.23f, 0.05f}).Length() - 0.93f;
  float left = (p - Vec2{0.23f, 0.05f}).Length() - 0.93f;
  // The min lets everything above 0.05 through, so the circles shape only the part below; the next
  // line then bounds the sides and the top.
  float lower = std::min(0.05f - p.y, std::max(left, right));
  return std::max({std::abs(p.x) - 0.7f, p.y - 0.8f, lower});
}

}  // namespace

Image8 PaintAttackIcon(int size) {
  constexpr float kShrink = 1.02f;
  return PaintUnit(size, [](Vec2 p) {
    // In q the blade points up the y axis; the turn makes it point to the upper right. Scaling q
    // by kShrink draws the sword slightly smaller, and dividing the result by kShrink turns the
    // distance back into units of p.
    Vec2 q = Rotate(p, kPi / 4) * kShrink;  // the sword stands on the diagonal
    const Vec2 blade[] = {
        {-0.18f, -0.2f}, {0.18f, -0.2f}, {0.18f, 0.5f}, {0, 0.86f}, {-0.18f, 0.5f}};
    float sword = ConvexDistance(q, blade);
    sword = std::min(sword, RoundedBoxDistance(q, {0, -0.3f}, {0.46f, 0.1f}, 0.07f));
    sword = std::min(sword, RoundedBoxDistance(q, {0, -0.54f}, {0.09f, 0.2f}, 0.04f));
    sword = std::min(sword, (q - Vec2{0, -0.8f}).Length() - 0.15f);
    return sword / kShrink;
  });
}

Image8 PaintDefenceIcon(int size) {
  return PaintUnit(size, ShieldDistance, [&](Vec2 p, float d) {
    // An inset line, darker, gives the rim its edge.
    bool line = d > -0.17f && d < -0.1f;
    // The same darker grey marks a central ridge 0.07 wide, running the full height of the shield.
    return Grey(line || std::abs(p.x) < 0.035f ? 0.7f : 1);
  });
}

Image8 PaintBlockedIcon(int size) {
  // A smaller shield, low, with the strike glancing off its top as three short rays.
  constexpr float kScale = 0.72f;
  const Vec2 centre{0, -0.2f};
  return PaintUnit(size, [&](Vec2 p) {
    // The shield's top comes to 0.8 * 0.72 - 0.2 = 0.376, while the upright ray's ink starts at
    // 0.78 - 0.2 - 0.07 = 0.51, which leaves a clear gap between shield and strike.
    float shield = ShieldDistance((p - centre) * (1 / kScale)) * kScale;
    float rays = 1e9f;
    for (float degrees : {50.0f, 90.0f, 130.0f}) {
      float angle = degrees * kPi / 180;
      Vec2 way{std::cos(angle), std::sin(angle)};
      const Vec2 ray[] = {centre + way * 0.78f, centre + way * 1.02f};
      rays = std::min(rays, PolylineDistance(p, ray) - 0.07f);
    }
    return std::min(shield, rays);
  });
}

Image8 PaintSpeedIcon(int size) {
  return PaintUnit(size, [](Vec2 p) { return std::min(Chevron(p, 0.05f), Chevron(p, 0.62f)); });
}

Image8 PaintGenerationIcon(int size) {
  return PaintUnit(size, [](Vec2 p) {
    float plus = std::min(RoundedBoxDistance(p, {0, 0}, {0.5f, 0.14f}, 0.04f),
                          RoundedBoxDistance(p, {0, 0}, {0.14f, 0.5f}, 0.04f));
    // The negated plus is cut out of the disc as a hole, so whatever lies behind the icon shows
    // through it.
    return std::max(p.Length() - 0.86f, -plus);
  });
}

Image8 PaintTroopsIcon(int size) {
  return PaintUnit(size, [](Vec2 p) { return Figure(p, {0, -0.02f}, 1.05f); });
}

Image8 PaintInfinityIcon(int size) {
  // Built once, outside the function that is run for the picture's points. The half width 0.84
  // plus the stroke's 0.12 reaches 0.96, just inside the picture.
  std::vector<Vec2> curve = Lemniscate(0.84f);
  return PaintUnit(size, [&](Vec2 p) { return PolylineDistance(p, curve) - 0.12f; });
}

Image8 PaintArrowIcon(int size) {
  return PaintUnit(size, [](Vec2 p) {
    const Vec2 head[] = {{0, -0.84f}, {0.62f, -0.1f}, {-0.62f, -0.1f}};
    // The shaft ends at 0.36 - 0.48 = -0.12, just past the head's base at -0.1, so the two overlap
    // without a seam.
    float shaft = RoundedBoxDistance(p, {0, 0.36f}, {0.19f, 0.48f}, 0.08f);
    return std::min(shaft, ConvexDistance(p, head));
  });
}

Image8 PaintLockIcon(int size) {
  std::vector<Vec2> shackle;
  for (int i = 0; i <= 32; ++i) {
    float angle = kPi * float(i) / 32;
    shackle.push_back(Vec2{0.4f * std::cos(angle), 0.3f + 0.4f * std::sin(angle)});
  }
  // The half circle runs from right to left, so the right leg goes in front and the left leg at
  // the back to keep the points in stroke order. Both legs end at -0.1, below the body's top at
  // 0.08, and so sink into it.
  shackle.insert(shackle.begin(), Vec2{0.4f, -0.1f});
  shackle.push_back(Vec2{-0.4f, -0.1f});
  return PaintUnit(size, [&](Vec2 p) {
    float body = RoundedBoxDistance(p, {0, -0.38f}, {0.66f, 0.46f}, 0.14f);
    float keyhole = std::min((p - Vec2{0, -0.3f}).Length() - 0.13f,
                             RoundedBoxDistance(p, {0, -0.5f}, {0.055f, 0.18f}, 0.04f));
    // The keyhole is cut from the body before the shackle is joined, so the cut can't touch the
    // shackle.
    return std::min(std::max(body, -keyhole), PolylineDistance(p, shackle) - 0.11f);
  });
}

Image8 PaintPauseIcon(int size) {
  return PaintUnit(size, [](Vec2 p) {
    return std::min(RoundedBoxDistance(p, {-0.32f, 0}, {0.19f, 0.66f}, 0.07f),
                    RoundedBoxDistance(p, {0.32f, 0}, {0.19f, 0.66f}, 0.07f));
  });
}

Image8 PaintRestartIcon(int size) {
  // Most of a ring, turning anticlockwise from the left of the top round to its right,
  // where a head points on across the gap to where it began.
  constexpr float kRadius = 0.58f, kGap = 1.5f;  // radians left open at the top
  std::vector<Vec2> arc;
  for (int i = 0; i <= 48; ++i) {
    // With a gap of 1.5 radians, about 86 degrees, the arc starts near 133 degrees and runs on to
    // about 407, which is 47 degrees after a full turn.
    float angle = kPi / 2 + kGap / 2 + (2 * kPi - kGap) * float(i) / 48;
    arc.push_back(Vec2{std::cos(angle), std::sin(angle)} * kRadius);
  }
  float end = kPi / 2 - kGap / 2 + 2 * kPi;  // where the arc stops, to the right of the top
  Vec2 tip = Vec2{std::cos(end), std::sin(end)} * kRadius;
  Vec2 along{-std::sin(end), std::cos(end)};  // the way the arc was heading, anticlockwise
  // Points outward from the centre. The head's base spans 0.29 to each side along it and sits 0.04
  // behind the arc's end, so that head and ring overlap.
  Vec2 across{std::cos(end), std::sin(end)};
  // A head pointing on along the turn: counter-clockwise vertices.
  const Vec2 head[] = {tip - along * 0.04f + across * 0.29f, tip + along * 0.4f,
                       tip - along * 0.04f - across * 0.29f};
  return PaintUnit(size, [&](Vec2 p) {
    float ring = PolylineDistance(p, arc) - 0.13f;
    return std::min(ring, ConvexDistance(p, head));
  });
}

Image8 PaintNextIcon(int size) {
  return PaintUnit(size, [](Vec2 p) {
    const Vec2 head[] = {{0.1f, -0.68f}, {0.84f, 0}, {0.1f, 0.68f}};
    float shaft = RoundedBoxDistance(p, {-0.32f, 0}, {0.5f, 0.16f}, 0.06f);
    return std::min(shaft, ConvexDistance(p, head));
  });
}

namespace {

// An arc from low on the right over the top to the left, where a head points down; `side`
// -1 mirrors it.
Image8 PaintTurnBack(int size, float side) {
  constexpr float kRadius = 0.5f, kFrom = -0.45f;  // radians below the right of the centre
  const Vec2 centre{0.1f, -0.14f};
  std::vector<Vec2> arc;
  for (int i = 0; i <= 32; ++i) {
    // Runs from -0.45 to pi, so the last point is level with the centre on its left, at (-0.4,
    // -0.14), where the turn heads straight down.
    float angle = kFrom + (kPi - kFrom) * float(i) / 32;
    arc.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * kRadius);
  }
  const Vec2 tip = arc.back();
  // Counter-clockwise vertices, pointing on down the turn.
  const Vec2 head[] = {tip + Vec2{-0.3f, 0.04f}, tip + Vec2{0, -0.4f}, tip + Vec2{0.3f, 0.04f}};
  return PaintUnit(size, [&](Vec2 p) {
    // Mirroring the sample point rather than the shape leaves the head's vertices
    // counter-clockwise for either side.
    p.x *= side;
    return std::min(PolylineDistance(p, arc) - 0.12f, ConvexDistance(p, head));
  });
}

}  // namespace

Image8 PaintUndoIcon(int size) {
  return PaintTurnBack(size, 1);
}

Image8 PaintRedoIcon(int size) {
  return PaintTurnBack(size, -1);
}

Image8 PaintQuitIcon(int size) {
  // The ring's ends lie 0.6 * sin(0.65), about 0.36, from the middle. Less two half strokes of
  // 0.12, about 0.12 stays clear on each side of the bar.
  constexpr float kGap = 1.3f;  // radians open at the top, where the bar stands
  std::vector<Vec2> ring;
  for (int i = 0; i <= 48; ++i) {
    float angle = kPi / 2 + kGap / 2 + (2 * kPi - kGap) * float(i) / 48;
    ring.push_back(Vec2{std::cos(angle), std::sin(angle)} * 0.6f);
  }
  const Vec2 bar[] = {{0, 0.02f}, {0, 0.78f}};
  return PaintUnit(size, [&](Vec2 p) {
    return std::min(PolylineDistance(p, ring) - 0.12f, PolylineDistance(p, bar) - 0.12f);
  });
}

Image8 PaintEmblem(int size) {
  auto hexagon = [](Vec2 p) { return PolygonDistance(p, {0, 0}, 0.95f, 6); };
  Image8 image = PaintUnit(size, hexagon, [](Vec2 p, float d) {
    return Grey(d > -0.12f ? 1.0f : 0.58f + 0.12f * p.y);  // a bright bevel round a deep face
  });
  PaintUnitOver(image, [](Vec2 p) { return PolygonDistance(p, {0, -0.02f}, 0.45f, 5); });
  return image;
}

Image8 PaintHexagonPulse(int size) {
  auto hexagon = [](Vec2 p) { return PolygonDistance(p, {0, 0}, 0.9f, 6); };
  Image8 image = PaintUnit(size, hexagon, [](Vec2, float) { return Grey(1, 0.22f); });
  // Turns the filled hexagon into an outline: the result is negative only for distances between
  // -0.1 and 0, a band just within the edge, laid over the faint fill.
  PaintUnitOver(image, [&](Vec2 p) { return std::abs(hexagon(p) + 0.05f) - 0.05f; });
  return image;
}

Image8 PaintKnob(int size) {
  // A distance this large puts every point outside, which gives an empty picture for the layers to
  // be painted on.
  Image8 image = PaintShape(size, [](Vec2) { return 1e9f; });
  float half = float(size) * 0.5f;
  // The shadow, soft over a fifth of the radius, falls a little below.
  PaintUnitOver(
      image,
      [](Vec2 p) {
        return (p - Vec2{0, -0.08f}).Length() - 0.82f;
      },
      [](Vec2, float) {
        return Color{0, 0, 0, 0.45f};
      },
      half * 0.18f);
  // Painted after the shadow so as to cover it. The tops of both circles meet at 0.74, while the
  // shadow reaches down to -0.9, so it shows mainly below the knob.
  PaintUnitOver(
      image, [](Vec2 p) { return p.Length() - 0.74f; },
      [](Vec2 p, float d) { return Grey(d > -0.1f ? 0.82f : 0.97f + 0.03f * p.y); });
  return image;
}

SlicedImage PaintPill(int size) {
  Image8 image = PaintUnit(size, [](Vec2 p) { return p.Length() - 0.94f; });
  // At size 64 the margin is 31, which keeps the round ends whole and leaves two pixels between
  // them to stretch.
  return {std::move(image), float(size) * 0.5f - 1};
}

SlicedImage PaintButton(int size) {
  // The dark slab sits 0.06 low and the face, painted next, 0.06 high, so a lip 0.12 tall shows
  // under the face.
  Image8 image = PaintUnit(
      size,
      [](Vec2 p) {
        return RoundedBoxDistance(p, {0, -0.06f}, {0.94f, 0.86f}, 0.5f);
      },
      [](Vec2, float) { return Grey(0.55f); });
  PaintUnitOver(
      image,
      [](Vec2 p) {
        return RoundedBoxDistance(p, {0, 0.06f}, {0.94f, 0.86f}, 0.5f);
      },
      [](Vec2 p, float d) {
        float light = 0.86f + 0.14f * (p.y + 1) * 0.5f;  // lit from above
        return Grey(d > -0.05f ? light * 0.92f : light);
      });
  // The margin must clear the corners: the face's lower ones end 0.2 + 0.5 = 0.7 units from the
  // picture's edge, or 0.35 of the size, just within 0.36. Larger radii or offsets need a larger
  // margin.
  return {std::move(image), float(size) * 0.36f};
}

SlicedImage PaintCard(int size) {
  Image8 image = PaintUnit(
      size,
      [](Vec2 p) {
        return RoundedBoxDistance(p, {0, 0}, {0.96f, 0.96f}, 0.34f);
      },
      [](Vec2 p, float d) { return Grey(d > -0.07f ? 1.0f : 0.5f + 0.08f * p.y); });
  return {std::move(image), float(size) * 0.3f};
}

SlicedImage PaintToggleFrame(int size) {
  auto box = [](Vec2 p) { return RoundedBoxDistance(p, {0, 0}, {0.94f, 0.94f}, 0.4f); };
  Image8 image = PaintUnit(size, box, [](Vec2, float d) {
    return d > -0.09f ? Grey(1) : Grey(0.5f, 0.45f);  // a bright rim round a dim window
  });
  return {std::move(image), float(size) * 0.34f};
}

SlicedImage PaintRoundedSquare(int size) {
  Image8 image = PaintUnit(size, [](Vec2 p) {
    return RoundedBoxDistance(p, {0, 0}, {0.94f, 0.94f}, 0.3f);
  });
  // The corners end 0.06 + 0.3 = 0.36 units in, 0.18 of the size, well within the margin.
  return {std::move(image), float(size) * 0.26f};
}

Image8 PaintGridTile(int size) {
  // This tile is measured in pixels, so its lines keep the same thickness at any size. At size 64
  // a cell is 16, and x = 17 gives fmod(25, 16) - 8 = 1, one pixel from the line at 16.
  float cell = float(size) / 4;
  return PaintShape(size, [=](Vec2 p) {
    // Lines every quarter; those on the edges are halves, completed by the next tile.
    float x = std::fmod(p.x + cell * 0.5f, cell) - cell * 0.5f;
    float y = std::fmod(p.y + cell * 0.5f, cell) - cell * 0.5f;
    return std::min(std::abs(x), std::abs(y)) - 0.7f;
  });
}

}  // namespace content

/*
 * Rasterises shapes described by signed distance functions into RGBA images, and supplies the
 * distance functions most shapes are built from. A painter evaluates its distance at the centre of
 * each pixel, turns it into edge coverage, asks the ink for a colour and blends that over what is
 * there. The unit painters wrap the pixel ones, converting coordinates on the way in and distances
 * on the way out. Layers therefore build up in call order, later shapes covering earlier ones.
 */
#include "content/ArtPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using engine::Color;
using engine::Image8;
using engine::Vec2;

namespace {

// Straight alpha "over": the new colour on top of what the pixel holds.
void Blend(uint8_t* p, Color ink, float coverage) {
  float a = std::clamp(ink.a * coverage, 0.0f, 1.0f);
  float below = float(p[3]) / 255.0f;
  // Colours are stored unmultiplied, so the weighted sum below is divided by the resulting alpha.
  // White at half coverage over opaque black gives a = 0.5, out = 1 and a channel of 128.
  float out = a + below * (1 - a);
  float channels[3] = {ink.r, ink.g, ink.b};
  for (int c = 0; c < 3; ++c) {
    float under = float(p[c]) / 255.0f;
    // A clear pixel takes the ink's colour, so that filtering never pulls in another.
    float mixed = out > 0 ? (channels[c] * a + under * below * (1 - a)) / out : channels[c];
    p[c] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
  }
  p[3] = static_cast<uint8_t>(std::lround(out * 255.0f));
}

}  // namespace

void PaintOver(Image8& image, const Distance& distance, const Ink& ink, float softness) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      Vec2 pixel{float(x) + 0.5f, float(y) + 0.5f};
      float d = distance(pixel);
      // The edge ramp is centred on the outline: with softness 1, coverage is 1 at d = -0.5, one
      // half at d = 0 and 0 at d = 0.5.
      float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      Blend(image.at(x, y), ink ? ink(pixel, d) : Color::White(), coverage);
    }
  }
}

Image8 PaintShape(int size, const Distance& distance) {
  Image8 image(size, size);
  for (size_t i = 0; i < image.pixels.size(); i += 4)
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;  // white, clear
  PaintOver(image, distance);
  return image;
}

void PaintUnitOver(Image8& image, const UnitDistance& distance, const UnitInk& ink,
                   float softness) {
  float half = float(image.width) * 0.5f;
  auto toUnit = [half](Vec2 p) { return Vec2{(p.x - half) / half, (half - p.y) / half}; };
  // Distances are scaled to pixels so that softness stays in pixels, then back to units for the
  // ink. A missing ink must be passed on as an empty one: a wrapping lambda would count as present
  // and call an empty function.
  PaintOver(
      image, [&](Vec2 p) { return distance(toUnit(p)) * half; },
      ink ? Ink([&](Vec2 p, float d) { return ink(toUnit(p), d / half); }) : Ink{}, softness);
}

Image8 PaintUnit(int size, const UnitDistance& distance, const UnitInk& ink) {
  // A distance this large covers no pixel, which leaves a clear white canvas to draw on.
  Image8 image = PaintShape(size, [](Vec2) { return 1e9f; });
  PaintUnitOver(image, distance, ink);
  return image;
}

Image8 PaintPolygon(int size, int sides) {
  return PaintUnit(size, [=](Vec2 p) { return PolygonDistance(p, {0, 0}, 0.9f, sides); });
}

Image8 PaintCircle(int size) {
  return PaintUnit(size, [](Vec2 p) { return p.Length() - 0.92f; });
}

Image8 PaintRing(int size, float thickness) {
  float half = size * 0.5f;
  // The outer edge sits at 95% of the half size: 512 pixels and thickness 10 give a middle radius
  // of 238.2, so the band runs from 233.2 to 243.2.
  float middle = half * 0.95f - thickness * 0.5f;
  return PaintShape(size, [=](Vec2 p) {
    return std::abs((p - Vec2{half, half}).Length() - middle) - thickness * 0.5f;
  });
}

Image8 PaintGlow(int size) {
  Image8 image(size, size);
  float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = (Vec2{float(x) + 0.5f, float(y) + 0.5f} - Vec2{half, half}).Length() / half;
      float falloff = std::clamp(1.0f - r, 0.0f, 1.0f);
      uint8_t* p = image.at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(falloff * falloff * 255.0f));
    }
  }
  return image;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // The floor on the divisor keeps a segment whose ends coincide from dividing zero by zero; t is
  // then 0 and the distance is to that point.
  float t = std::clamp(Dot(p - a, ab) / std::max(ab.LengthSquared(), 1e-12f), 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

float PolylineDistance(Vec2 p, std::span<const Vec2> points) {
  // With fewer than two points this value is returned, far enough away that nothing is painted.
  float best = 1e9f;
  for (size_t i = 1; i < points.size(); ++i)
    best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
  return best;
}

float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // Measures from the box shrunk by the radius. For half (4, 2), radius 1 and an offset of (5, 0),
  // q is (2, -1) and the result 2 + 0 - 1 = 1.
  Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  return Vec2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.Length() +
         std::min(std::max(q.x, q.y), 0.0f) - radius;
}

namespace {

// The outward normal of edge `i` of a regular polygon with a vertex straight up.
Vec2 EdgeNormal(int i, int sides) {
  float angle = kPi / 2 + (2 * kPi * (float(i) + 0.5f)) / float(sides);
  return {std::cos(angle), std::sin(angle)};
}

constexpr int kMostKnownSides = 12;

// A regular polygon's edge normals and its inscribed radius for a vertex radius of one,
// worked out once for the polygons the art paints: painting asks for them at every pixel.
struct RegularPolygon {
  float apothem = 0;
  std::array<Vec2, kMostKnownSides> normals;
};

const RegularPolygon* KnownPolygon(int sides) {
  // Art is painted on several threads at once; a function's static is initialised exactly once
  // even then, and only read afterwards.
  static const std::array<RegularPolygon, kMostKnownSides + 1> kKnown = [] {
    std::array<RegularPolygon, kMostKnownSides + 1> known{};
    for (int count = 3; count <= kMostKnownSides; ++count) {
      RegularPolygon& polygon = known[size_t(count)];
      polygon.apothem = std::cos(kPi / float(count));
      for (int i = 0; i < count; ++i) polygon.normals[size_t(i)] = EdgeNormal(i, count);
    }
    return known;
  }();
  return sides >= 3 && sides <= kMostKnownSides ? &kKnown[size_t(sides)] : nullptr;
}

}  // namespace

float PolygonDistance(Vec2 p, Vec2 centre, float radius, int sides) {
  // Through the inscribed radius: exact along the edges, a little rounder at the vertices.
  const RegularPolygon* known = KnownPolygon(sides);
  float apothem = radius * (known != nullptr ? known->apothem : std::cos(kPi / float(sides)));
  Vec2 v = p - centre;
  float worst = -1e9f;
  for (int i = 0; i < sides; ++i) {
    Vec2 normal = known != nullptr ? known->normals[size_t(i)] : EdgeNormal(i, sides);
    worst = std::max(worst, Dot(v, normal) - apothem);
  }
  return worst;
}

float ConvexDistance(Vec2 p, std::span<const Vec2> vertices) {
  float worst = -1e9f;
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
    Vec2 edge = b - a;
    // A quarter turn clockwise: edge (1, 0) yields (0, -1), away from a counter-clockwise shape.
    // Clockwise vertices would flip the normals and the sign with them.
    Vec2 outward = Vec2{edge.y, -edge.x} * (1.0f / edge.Length());
    worst = std::max(worst, Dot(p - a, outward));
  }
  return worst;
}

}  // namespace content

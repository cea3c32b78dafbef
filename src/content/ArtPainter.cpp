#include "content/ArtPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

using engine::Image8;
using engine::Vec2;

namespace {

void Put(Image8& image, int x, int y, float alpha) {
  uint8_t* p = image.at(x, y);
  auto a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  p[0] = p[1] = p[2] = 255;
  p[3] = a;
}

}  // namespace

Image8 PaintShape(int size, const Distance& distance) {
  Image8 image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = distance({float(x) + 0.5f, float(y) + 0.5f});
      Put(image, x, y, 0.5f - d);  // one pixel of smooth edge
    }
  }
  return image;
}

Image8 PaintPolygon(int size, int sides) {
  float half = size * 0.5f;
  float radius = half * 0.9f;
  // Distance to a regular polygon through its inscribed radius.
  float apothem = radius * std::cos(std::numbers::pi_v<float> / float(sides));
  return PaintShape(size, [=](Vec2 p) {
    Vec2 v{p.x - half, half - p.y};  // y up
    float worst = -1e9f;
    for (int i = 0; i < sides; ++i) {
      float angle = std::numbers::pi_v<float> / 2 +
                    (2 * std::numbers::pi_v<float> * (float(i) + 0.5f)) / float(sides);
      Vec2 normal{std::cos(angle), std::sin(angle)};
      worst = std::max(worst, Dot(v, normal) - apothem);
    }
    return worst;
  });
}

Image8 PaintCircle(int size) {
  float half = size * 0.5f;
  return PaintShape(size, [=](Vec2 p) { return (p - Vec2{half, half}).Length() - half * 0.92f; });
}

Image8 PaintRing(int size, float thickness) {
  float half = size * 0.5f;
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
      Put(image, x, y, falloff * falloff);
    }
  }
  return image;
}

}  // namespace content

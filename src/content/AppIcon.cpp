#include "content/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/ArtPainter.h"
#include "content/LogoPainter.h"

namespace content {

using engine::Color;
using engine::Image8;
using engine::Vec2;

namespace {

constexpr Color kNavyTop{0.11f, 0.13f, 0.21f, 1};  // the page's background, a little lit
constexpr Color kNavyBottom{0.07f, 0.08f, 0.12f, 1};
constexpr Color kRim{0.96f, 0.74f, 0.25f, 1};
constexpr Color kBlue{0.16f, 0.30f, 0.62f, 1};
constexpr float kRimWidth = 0.07f;  // unit coordinates

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The part of `image` its alpha covers, so that the letter is centred by its ink alone.
struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};
Box InkBox(const Image8& image) {
  Box box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y)[3] > 8) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

// `top` laid over the opaque `image` with its ink's box centred at `centre`.
void LayCentred(Image8& image, const Image8& top, Vec2 centre) {
  Box box = InkBox(top);
  int left = int(std::lround(centre.x - float(box.right - box.left) / 2)) - box.left;
  int up = int(std::lround(centre.y - float(box.bottom - box.top) / 2)) - box.top;
  for (int y = 0; y < top.height; ++y) {
    for (int x = 0; x < top.width; ++x) {
      int tx = left + x, ty = up + y;
      if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
      const uint8_t* p = top.at(x, y);
      float a = float(p[3]) / 255.0f;
      uint8_t* q = image.at(tx, ty);
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<uint8_t>(std::lround(float(p[c]) * a + float(q[c]) * (1 - a)));
    }
  }
}

}  // namespace

Image8 PaintAppIcon(const std::string& boldFontPath, int size, bool maskable, std::string& error) {
  // The logo's outline and shadow are fixed in pixels: the letter is painted large and
  // the icon is drawn at that scale, then reduced by whole-pixel averaging.
  const int scale = std::max(1, 1024 / std::max(size, 1));
  const int big = size * scale;
  const float hexagon = maskable ? 0.74f : 0.94f;  // vertex radius, unit coordinates
  Image8 letter = PaintLogo(boldFontPath, "C", float(big) * hexagon * 0.78f, error);
  if (letter.width == 0) return {};

  Image8 image(big, big);
  PaintUnitOver(
      image, [](Vec2) { return -1.0f; },
      [](Vec2 unit, float) { return Mix(kNavyBottom, kNavyTop, (unit.y + 1) / 2); });
  PaintUnitOver(
      image,
      [hexagon](Vec2 unit) {
        return PolygonDistance(unit, {0, 0}, hexagon, 6);
      },
      [](Vec2 unit, float distance) {
        if (distance > -kRimWidth) return kRim;
        return Mix(kBlue, Mix(kBlue, kNavyTop, 0.5f), (1 - unit.y) / 2);
      },
      1.5f * float(scale));
  LayCentred(image, letter, {float(big) / 2, float(big) / 2});
  if (scale == 1) return image;

  Image8 reduced(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int sums[4] = {};
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          for (int c = 0; c < 4; ++c) sums[c] += image.at(x * scale + dx, y * scale + dy)[c];
      for (int c = 0; c < 4; ++c)
        reduced.at(x, y)[c] = static_cast<uint8_t>(sums[c] / (scale * scale));
    }
  }
  return reduced;
}

}  // namespace content

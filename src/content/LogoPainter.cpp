/*
 * Rasterises a word with stb_truetype into a one-byte coverage mask and composes a coloured image
 * from it. PaintLogo loads the font, SetWord draws the letters into the mask, and Grow widens a
 * copy of it into the outline. Three Lay calls then stack shadow, outline and letters, in that
 * order, since each blends over what is already there. Masks and image share one size, so the
 * padding added by SetWord has to leave room for both the growth and the drop.
 */
#include "content/LogoPainter.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ArtPainter.h"
#include "platform/render/DiscKernel.h"
#include "platform/render/Font.h"

namespace content {

using engine::Color;
using engine::Image8;
using engine::Vec2;

namespace {

// Both distances feed the padding in SetWord, so raising either one also enlarges the image.
constexpr int kOutline = 6;  // pixels
constexpr int kShadowDrop = 7;

// The word's coverage, one byte a pixel, with room around it for the outline and shadow.
struct Coverage {
  int width = 0, height = 0;
  std::vector<unsigned char> alpha;
  // Reading outside the mask gives 0, which Grow needs for taps beyond the border and Lay for the
  // top rows of a dropped layer.
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return float(alpha[size_t(y) * size_t(width) + size_t(x)]) / 255.0f;
  }
};

// Works in two passes, one to measure the word and one to draw it; both must apply the same
// advances and kerning or the width will not fit. Each byte of `word` is taken as one code point,
// which suits ASCII text.
Coverage SetWord(const stbtt_fontinfo& font, std::string_view word, float pixelHeight) {
  float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  float penWidth = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, word[i], &advance, &bearing);
    penWidth += float(advance) * scale;
    if (i + 1 < word.size())
      penWidth += float(stbtt_GetCodepointKernAdvance(&font, word[i], word[i + 1])) * scale;
  }
  // 6 + 7 + 2 = 15 pixels on every side: the outline and the drop together reach 13 below the
  // letters, leaving 2 over.
  int pad = kOutline + kShadowDrop + 2;
  Coverage out;
  out.width = int(std::ceil(penWidth)) + 2 * pad;
  // The font's descent is negative below the baseline, so subtracting it adds to the height.
  out.height = int(std::ceil(float(ascent - descent) * scale)) + 2 * pad;
  out.alpha.assign(size_t(out.width) * size_t(out.height), 0);
  float pen = float(pad);
  int baseline = pad + int(std::round(float(ascent) * scale));
  for (size_t i = 0; i < word.size(); ++i) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&font, word[i], scale, scale, &x0, &y0, &x1, &y1);
    // Only the glyph's position is rounded; `pen` keeps its fraction, so rounding errors do not
    // add up along the word. `y0` is negative above the baseline.
    int left = int(std::round(pen)) + x0, top = baseline + y0;
    int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: nothing is drawn, but the pen still advances below.
    std::vector<unsigned char> glyph(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    if (w > 0 && h > 0)
      stbtt_MakeCodepointBitmap(&font, glyph.data(), w, h, w, scale, scale, word[i]);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        unsigned char& target = out.alpha[size_t(top + y) * size_t(out.width) + size_t(left + x)];
        // Kerned boxes can overlap, and taking the larger value keeps a glyph's blank corner from
        // erasing its neighbour.
        target = std::max(target, glyph[size_t(y) * size_t(w) + size_t(x)]);
      }
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, word[i], &advance, &bearing);
    pen += float(advance) * scale;
    if (i + 1 < word.size())
      pen += float(stbtt_GetCodepointKernAdvance(&font, word[i], word[i + 1])) * scale;
  }
  return out;
}

// How many inked pixels each rectangle of `in` holds, read off a summed-area table.
class InkCount {
 public:
  explicit InkCount(const Coverage& in)
      : width_(in.width + 1), height_(in.height + 1), sums_(size_t(width_) * size_t(height_), 0) {
    // The table has an extra row and column of zeros, so entry (x, y) counts the ink strictly left
    // of x and above y, and the sums need no edge cases.
    for (int y = 0; y < in.height; ++y)
      for (int x = 0; x < in.width; ++x)
        sums_[At(x + 1, y + 1)] =
            (in.at(x, y) > 0 ? 1 : 0) + sums_[At(x, y + 1)] + sums_[At(x + 1, y)] - sums_[At(x, y)];
  }
  // Inked pixels with x0 <= x <= x1 and y0 <= y <= y1, clipped to the coverage.
  int Within(int x0, int y0, int x1, int y1) const {
    // The far edges move by one because table entries exclude their own column and row. For x from
    // -6 to 6 the clamped bounds are 0 and 7, which covers columns 0 to 6.
    x0 = std::clamp(x0, 0, width_ - 1), y0 = std::clamp(y0, 0, height_ - 1);
    x1 = std::clamp(x1 + 1, 0, width_ - 1), y1 = std::clamp(y1 + 1, 0, height_ - 1);
    return sums_[At(x1, y1)] - sums_[At(x0, y1)] - sums_[At(x1, y0)] + sums_[At(x0, y0)];
  }

 private:
  size_t At(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }
  int width_, height_;
  std::vector<int> sums_;
};

// The coverage grown by a disc of `radius` pixels. A pixel with no ink within the disc's
// reach stays clear without trying every tap: most of the word's box.
Coverage Grow(const Coverage& in, int radius) {
  Coverage out = in;
  const std::vector<engine::DiscTap> disc = engine::DiscKernel(radius);
  // The largest offset on either axis gives a square that encloses every tap, so a square without
  // ink proves that no tap can find any.
  int reach = 0;
  for (const engine::DiscTap& tap : disc)
    reach = std::max({reach, std::abs(tap.dx), std::abs(tap.dy)});
  const InkCount ink(in);
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) {
      float strongest = 0;
      if (ink.Within(x - reach, y - reach, x + reach, y + reach) == 0) {
        out.alpha[size_t(y) * size_t(in.width) + size_t(x)] = 0;
        continue;
      }
      for (const engine::DiscTap& tap : disc) {
        // Coverage is at most 1, so a tap never yields more than its weight: once 0.8 is found, a
        // tap of weight 0.7 and all after it cannot raise the result.
        if (strongest >= tap.weight) break;  // taps come strongest first
        strongest = std::max(strongest, in.at(x + tap.dx, y + tap.dy) * tap.weight);
      }
      out.alpha[size_t(y) * size_t(in.width) + size_t(x)] =
          static_cast<unsigned char>(std::lround(strongest * 255.0f));
    }
  }
  return out;
}

// Lays `coverage`, shifted down by `drop` pixels, in the colour `ink` gives each row.
template <class RowInk>
void Lay(Image8& image, const Coverage& coverage, int drop, RowInk ink) {
  for (int y = 0; y < image.height; ++y) {
    Color color = ink(float(y) / float(image.height));
    for (int x = 0; x < image.width; ++x) {
      float a = coverage.at(x, y - drop) * color.a;
      // Skipping clear pixels also keeps `out` above zero for the division below.
      if (a <= 0) continue;
      uint8_t* p = image.at(x, y);
      // Blends "over" with straight alpha, hence the division by `out`. Alpha 0.5 laid over a
      // stored 115 gives 0.5 + 0.451 * 0.5, about 0.725, stored as 185.
      float below = float(p[3]) / 255.0f, out = a + below * (1 - a);
      float channels[3] = {color.r, color.g, color.b};
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(
            std::lround((channels[c] * a + float(p[c]) / 255.0f * below * (1 - a)) / out * 255.0f));
      p[3] = static_cast<uint8_t>(std::lround(out * 255.0f));
    }
  }
}

}  // namespace

Image8 PaintLogo(const std::string& path, std::string_view word, float pixelHeight,
                 std::string& error) {
  // stb_truetype keeps a pointer into these bytes instead of copying them, so `file` must outlive
  // every use of `font`.
  std::vector<unsigned char> file = engine::Font::ReadFile(path);
  stbtt_fontinfo font;
  if (file.empty() || stbtt_InitFont(&font, file.data(), 0) == 0) {
    error = "logo font ";
    error.append(path).append(": cannot be read");
    return {};
  }
  Coverage letters = SetWord(font, word, pixelHeight);
  Coverage outline = Grow(letters, kOutline);
  Image8 image(letters.width, letters.height);
  Lay(image, outline, kShadowDrop, [](float) { return Color{0, 0, 0, 0.45f}; });
  Lay(image, outline, 0, [](float) { return Color{0.09f, 0.08f, 0.14f, 1}; });
  Lay(image, letters, 0, [](float t) {
    // Cream at the top to gold at the bottom, with a bright band just above the middle.
    float shine = std::exp(-std::pow((t - 0.42f) * 9.0f, 2.0f)) * 0.12f;
    // Green falls from 0.96 to 0.66 and blue from 0.82 to 0.2 as t goes from 0 to 1, with up to
    // 0.12 added around t = 0.42. t spans the padded image, so the letters themselves never show
    // the two extremes.
    return Color{1.0f, std::min(1.0f, 0.96f - 0.3f * t + shine),
                 std::min(1.0f, 0.82f - 0.62f * t + shine), 1};
  });
  return image;
}

}  // namespace content

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Atlas.h"

namespace engine {

// A font baked once into a bitmap: every Latin-1 character (enough for the six languages'
// texts) at one pixel size, drawn scaled from there.
class Font {
 public:
  static constexpr int kFirst = 32;
  static constexpr int kLast = 255;

  struct Glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in the bitmap
    float xOffset = 0, yOffset = 0;      // from the pen, y down
    float advance = 0;
  };

  // Bakes the TrueType file at `pixelHeight`; false with `error` naming the file.
  bool Load(const std::string& path, float pixelHeight, std::string& error);

  bool loaded() const { return !bitmap_.pixels.empty(); }
  float pixelHeight() const { return pixelHeight_; }
  const Image8& bitmap() const { return bitmap_; }
  // The glyph of a code point; characters outside Latin-1 draw as '?'.
  const Glyph& glyph(uint32_t codePoint) const;
  // Width of a UTF-8 text at the baked size.
  float Measure(std::string_view text) const;

  // Code points of UTF-8 text; malformed bytes read as '?'.
  static std::vector<uint32_t> Decode(std::string_view text);

 private:
  float pixelHeight_ = 0;
  Image8 bitmap_;
  std::array<Glyph, kLast - kFirst + 1> glyphs_{};
};

}  // namespace engine

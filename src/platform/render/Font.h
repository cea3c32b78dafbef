#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Atlas.h"

namespace engine {

// A font baked once into a bitmap of signed distance fields: every Latin-1 character
// (enough for the six languages' texts) at one pixel size, each glyph's alpha the distance
// to its outline (kFillEdge on it, more inside), so that it draws sharp at any size and the
// same field gives the halo under labels that want an outline (cut at kHaloEdge). A
// regular face and, when given, a bold one share the bitmap.
class Font {
 public:
  static constexpr int kFirst = 32;
  static constexpr int kLast = 255;
  static constexpr int kHalo = 3;    // pixels the halo reaches beyond a glyph, at the baked size
  static constexpr int kSpread = 5;  // pixels of field around each glyph
  static constexpr uint8_t kFillEdge = 128;
  static constexpr uint8_t kHaloEdge = kFillEdge - kHalo * kFillEdge / kSpread;

  struct Glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in the bitmap, the field around the glyph included
    float xOffset = 0, yOffset = 0;      // from the pen, y down
    float advance = 0;
  };

  // Bakes the TrueType file at `pixelHeight`; bold text then draws regular. False with
  // `error` naming the file.
  bool Load(const std::string& path, float pixelHeight, std::string& error);
  // Bakes both faces; false with `error` naming the file that failed.
  bool Load(const std::string& regular, const std::string& bold, float pixelHeight,
            std::string& error);

  bool loaded() const { return !bitmap_.pixels.empty(); }
  bool hasBold() const { return hasBold_; }
  float pixelHeight() const { return pixelHeight_; }
  const Image8& bitmap() const { return bitmap_; }
  // The glyph of a code point; characters outside Latin-1 draw as '?'.
  const Glyph& glyph(uint32_t codePoint, bool bold = false) const;
  // Width of a UTF-8 text at the baked size.
  float Measure(std::string_view text, bool bold = false) const;

  // The bytes of a font file; none when it cannot be read.
  static std::vector<unsigned char> ReadFile(const std::string& path);

  // The code point of UTF-8 text at `at`, moving `at` past it; a malformed byte reads as
  // '?'. Walks a text without allocating.
  static uint32_t NextCodePoint(std::string_view text, size_t& at);

 private:
  using Face = std::array<Glyph, kLast - kFirst + 1>;

  bool Bake(const std::vector<std::string>& paths, float pixelHeight, std::string& error);

  float pixelHeight_ = 0;
  bool hasBold_ = false;
  Image8 bitmap_;
  std::array<Face, 2> faces_{};  // regular, bold
};

}  // namespace engine

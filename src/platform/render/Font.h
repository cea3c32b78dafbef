#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Atlas.h"

namespace engine {

// A font baked once into a bitmap: every Latin-1 character (enough for the six languages'
// texts) at one pixel size, drawn scaled from there. A regular face and, when given, a bold
// one share the bitmap; its right half repeats every glyph grown by a soft halo, drawn
// under labels that want an outline.
class Font {
 public:
  static constexpr int kFirst = 32;
  static constexpr int kLast = 255;
  static constexpr int kHalo = 3;  // pixels the halo reaches beyond a glyph, at the baked size

  struct Glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in the bitmap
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
  // Where the glyph's halo lies in the bitmap: its rectangle grown by kHalo, shifted right.
  Glyph halo(const Glyph& glyph) const;
  // Width of a UTF-8 text at the baked size.
  float Measure(std::string_view text, bool bold = false) const;

  // The code point of UTF-8 text at `at`, moving `at` past it; a malformed byte reads as
  // '?'. Walks a text without allocating.
  static uint32_t NextCodePoint(std::string_view text, size_t& at);

 private:
  using Face = std::array<Glyph, kLast - kFirst + 1>;

  bool Bake(const std::vector<std::string>& paths, float pixelHeight, std::string& error);
  void PaintHalos(const std::vector<unsigned char>& coverage, int rows);

  float pixelHeight_ = 0;
  bool hasBold_ = false;
  Image8 bitmap_;
  std::array<Face, 2> faces_{};  // regular, bold
};

}  // namespace engine

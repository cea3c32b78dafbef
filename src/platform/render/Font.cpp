/*
 * Packs one or two TrueType faces into the left half of an RGBA bitmap with stb_truetype, then
 * paints a grown, soft copy of the glyphs at the same places in the right half. Both Load
 * overloads go through Bake, which fills the glyph table and the bitmap before PaintHalos reads
 * them. Text is decoded one code point at a time, and each code point selects an entry of that
 * table.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/render/DiscKernel.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

constexpr int kHalfWidth = 1020;  // each half of the bitmap; both fit a 2048 atlas with gaps
constexpr int kMargin = Font::kHalo + 1;  // keeps the halo of an edge glyph inside the bitmap

// A file that cannot be opened gives an empty vector, which Bake reports as unreadable.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

bool Font::Load(const std::string& path, float pixelHeight, std::string& error) {
  return Bake({path}, pixelHeight, error);
}

bool Font::Load(const std::string& regular, const std::string& bold, float pixelHeight,
                std::string& error) {
  return Bake({regular, bold}, pixelHeight, error);
}

// At most two paths fit the two-face arrays, which both Load overloads respect. Members change
// only after every face has packed, so a failed call leaves the previous font in place.
bool Font::Bake(const std::vector<std::string>& paths, float pixelHeight, std::string& error) {
  constexpr int kRows = 1024;
  std::vector<unsigned char> coverage(size_t(kHalfWidth) * kRows);
  stbtt_pack_context pack;
  // Glyphs stand twice the halo apart, so that no halo reaches a neighbour's.
  stbtt_PackBegin(&pack, coverage.data() + size_t(kMargin) * kHalfWidth + kMargin,
                  kHalfWidth - 2 * kMargin, kRows - 2 * kMargin, kHalfWidth, 2 * kHalo + 1,
                  nullptr);
  std::array<std::array<stbtt_packedchar, kLast - kFirst + 1>, 2> packed{};
  for (size_t face = 0; face < paths.size(); ++face) {
    std::vector<unsigned char> file = ReadFile(paths[face]);
    // The file bytes need to live only for this call, as it rasterises straight into `coverage`.
    if (file.empty() || stbtt_PackFontRange(&pack, file.data(), 0, pixelHeight, kFirst,
                                            kLast - kFirst + 1, packed[face].data()) == 0) {
      stbtt_PackEnd(&pack);
      error = "font ";
      error.append(paths[face])
          .append(file.empty() ? ": cannot be read" : ": does not fit or is not a TrueType font");
      return false;
    }
  }
  stbtt_PackEnd(&pack);

  int rows = 0;
  for (size_t face = 0; face < paths.size(); ++face) {
    for (size_t i = 0; i < packed[face].size(); ++i) {
      const stbtt_packedchar& p = packed[face][i];
      // Packing started 4 pixels in from the left and top, so its coordinates are moved back by
      // that margin.
      faces_[face][i] = {p.x0 + kMargin, p.y0 + kMargin, p.x1 + kMargin, p.y1 + kMargin,
                         p.xoff,         p.yoff,         p.xadvance};
      // Keeps only the rows in use: a packed bottom of 300 lies at 304 in the bitmap, and 4 more
      // rows leave room for its halo.
      rows = std::max(rows, p.y1 + 2 * kMargin);
    }
  }
  hasBold_ = paths.size() > 1;
  // Lets glyph() index the bold face without checking whether one was loaded.
  if (!hasBold_) faces_[1] = faces_[0];
  pixelHeight_ = pixelHeight;
  bitmap_ = Image8(2 * kHalfWidth, rows);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < kHalfWidth; ++x) {
      uint8_t* p = bitmap_.at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage[size_t(y) * kHalfWidth + size_t(x)];
    }
  }
  PaintHalos(coverage, rows);
  return true;
}

void Font::PaintHalos(const std::vector<unsigned char>& coverage, int rows) {
  // A disc-shaped dilation of each glyph, soft at its rim; only around glyphs, to keep
  // start-up quick.
  auto at = [&](int x, int y) { return float(coverage[size_t(y) * kHalfWidth + size_t(x)]); };
  for (int y = 0; y < rows; ++y) {
    for (int x = kHalfWidth; x < 2 * kHalfWidth; ++x) {
      uint8_t* p = bitmap_.at(x, y);
      p[0] = p[1] = p[2] = 255;
    }
  }
  const std::vector<DiscTap> disc = DiscKernel(kHalo);
  for (size_t face = 0; face < (hasBold_ ? 2u : 1u); ++face) {
    for (const Glyph& g : faces_[face]) {
      if (g.x1 <= g.x0) continue;
      for (int y = g.y0 - kHalo; y < g.y1 + kHalo; ++y) {
        for (int x = g.x0 - kHalo; x < g.x1 + kHalo; ++x) {
          float strongest = 0;
          for (const DiscTap& tap : disc) {
            // With 200 found and a tap of weight 0.75, that tap can give at most 191.25, so
            // neither it nor a later one can win.
            if (strongest >= 255 * tap.weight) break;  // taps come strongest first
            int sx = x + tap.dx, sy = y + tap.dy;
            // Without the column check, a tap past the right edge would read the start of the next
            // row.
            if (sx < 0 || sy < 0 || sx >= kHalfWidth || sy >= rows) continue;
            strongest = std::max(strongest, at(sx, sy) * tap.weight);
          }
          uint8_t& alpha = bitmap_.at(x + kHalfWidth, y)[3];
          alpha = std::max(alpha, static_cast<uint8_t>(std::lround(strongest)));
        }
      }
    }
  }
}

const Font::Glyph& Font::glyph(uint32_t codePoint, bool bold) const {
  // U+20AC is above 255, so it becomes '?' (63) and reads entry 31; a newline does the same.
  if (codePoint < kFirst || codePoint > kLast) codePoint = '?';
  return faces_[bold ? 1 : 0][codePoint - kFirst];
}

Font::Glyph Font::halo(const Glyph& g) const {
  // A glyph spanning x 4 to 14 has its halo at 1021 to 1037. The offsets move back by 3, so both
  // can be drawn from the same pen.
  return {g.x0 - kHalo + kHalfWidth,
          g.y0 - kHalo,
          g.x1 + kHalo + kHalfWidth,
          g.y1 + kHalo,
          g.xOffset - kHalo,
          g.yOffset - kHalo,
          g.advance};
}

float Font::Measure(std::string_view text, bool bold) const {
  float width = 0;
  // NextCodePoint moves `at` by at least one byte, so the loop ends on malformed text too.
  for (size_t at = 0; at < text.size();) width += glyph(NextCodePoint(text, at), bold).advance;
  return width;
}

uint32_t Font::NextCodePoint(std::string_view text, size_t& at) {
  auto byte = static_cast<unsigned char>(text[at]);
  int length = byte < 0x80           ? 1
               : (byte >> 5) == 0x6  ? 2
               : (byte >> 4) == 0xE  ? 3
               : (byte >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || at + size_t(length) > text.size()) {
    ++at;
    return '?';
  }
  // The mask keeps the lead byte's payload: for C3 A9 it leaves 3, and the loop makes (3 << 6) |
  // 0x29 = 233.
  uint32_t code = length == 1 ? byte : byte & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[at + size_t(k)]);
    if ((next & 0xC0) != 0x80) {
      // Skips only the lead byte, so C3 41 reads as '?' and then 'A'.
      ++at;
      return '?';
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += size_t(length);
  return code;
}

}  // namespace engine

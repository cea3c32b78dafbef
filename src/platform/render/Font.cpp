#include "platform/render/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

bool Font::Load(const std::string& path, float pixelHeight, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
  if (file.empty()) {
    error = "font ";
    error.append(path).append(": cannot be read");
    return false;
  }
  constexpr int kSize = 1024;
  std::vector<unsigned char> coverage(kSize * kSize);
  std::array<stbtt_bakedchar, kLast - kFirst + 1> baked{};
  int rows = stbtt_BakeFontBitmap(file.data(), 0, pixelHeight, coverage.data(), kSize, kSize,
                                  kFirst, kLast - kFirst + 1, baked.data());
  if (rows <= 0) {
    error = "font ";
    error.append(path).append(": does not fit or is not a TrueType font");
    return false;
  }
  pixelHeight_ = pixelHeight;
  bitmap_ = Image8(kSize, rows);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < kSize; ++x) {
      uint8_t* p = bitmap_.at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage[size_t(y) * kSize + size_t(x)];
    }
  }
  for (size_t i = 0; i < baked.size(); ++i) {
    const stbtt_bakedchar& b = baked[i];
    glyphs_[i] = {b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance};
  }
  return true;
}

const Font::Glyph& Font::glyph(uint32_t codePoint) const {
  if (codePoint < kFirst || codePoint > kLast) codePoint = '?';
  return glyphs_[codePoint - kFirst];
}

float Font::Measure(std::string_view text) const {
  float width = 0;
  for (uint32_t c : Decode(text)) width += glyph(c).advance;
  return width;
}

std::vector<uint32_t> Font::Decode(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80           ? 1
                 : (byte >> 5) == 0x6  ? 2
                 : (byte >> 4) == 0xE  ? 3
                 : (byte >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + size_t(length) > text.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    uint32_t code = length == 1 ? byte : byte & (0xFF >> (length + 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + size_t(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(valid ? code : '?');
    i += valid ? size_t(length) : 1;
  }
  return out;
}

}  // namespace engine

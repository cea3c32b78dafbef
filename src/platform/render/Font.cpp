/*
 * Bakes the glyphs of one or two TrueType faces into a single bitmap of signed distance fields,
 * then looks glyphs up and measures text with them. Bake runs BakeFace for each face, the second
 * beside the calling thread; there stb draws a glyph's coverage and FieldFromCoverage turns it
 * into distances. Once all faces are done, the fields are packed and copied into the bitmap's
 * alpha. Measure reads text through NextCodePoint and glyph(), so it needs a finished bake.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <functional>
#include <future>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/Launch.h"

namespace engine {

namespace {

constexpr int kWidth = 2040;  // fits a 2048 atlas with its gaps

// One glyph's field until it is packed; no values for a glyph without ink (a space).
struct Field {
  int width = 0, height = 0, xOffset = 0, yOffset = 0;
  float advance = 0;
  std::vector<uint8_t> values;
};

constexpr float kFar = 1e20f;

// Squared distances to the nearest zero of `f` along one line of `n` values, `stride` apart
// (Felzenszwalb and Huttenlocher's lower envelope of parabolas), in place.
void DistanceAlong(float* f, int n, ptrdiff_t stride, std::vector<float>& line, std::vector<int>& v,
                   std::vector<float>& z) {
  for (int q = 0; q < n; ++q) line[size_t(q)] = f[ptrdiff_t(q) * stride];
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  // Where the parabolas rooted at q and r meet: with equal values at 4 and 0 that is 16 / 8 = 2,
  // halfway.
  auto cross = [&](int q, int r) {
    return (line[size_t(q)] + float(q * q) - line[size_t(r)] - float(r * r)) / float(2 * (q - r));
  };
  // v holds the roots of the parabolas on the envelope, and z[k] to z[k + 1] is the stretch where
  // the k-th is lowest. A new parabola that crosses the last one at or before the start of its
  // stretch hides it, so the last one is dropped.
  for (int q = 1; q < n; ++q) {
    float s = cross(q, v[size_t(k)]);
    while (s <= z[size_t(k)] && k > 0) s = cross(q, v[size_t(--k)]);
    // Nothing is left to drop at k = 0, so the crossing is held to z[0], which keeps z ascending
    // for the pass below.
    if (s <= z[size_t(k)]) s = z[size_t(k)];
    v[size_t(++k)] = q;
    z[size_t(k)] = s;
    z[size_t(k) + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[size_t(k) + 1] < float(q)) ++k;
    const int r = v[size_t(k)];
    f[ptrdiff_t(q) * stride] = float((q - r) * (q - r)) + line[size_t(r)];
  }
}

// Columns first, then rows over their results, which adds the two squared parts: a zero 4 rows
// down and 3 columns across gives 16, then 9 + 16 = 25. The lines share their scratch buffers,
// with z one longer for the closing bound.
void DistanceTransform(std::vector<float>& grid, int width, int height) {
  const size_t longest = size_t(std::max(width, height));
  std::vector<float> line(longest), z(longest + 1);
  std::vector<int> v(longest);
  for (int x = 0; x < width; ++x) DistanceAlong(&grid[size_t(x)], height, width, line, v, z);
  for (int y = 0; y < height; ++y)
    DistanceAlong(&grid[size_t(y) * size_t(width)], width, 1, line, v, z);
}

// The glyph's coverage made a signed distance field `spread` pixels around its ink: each
// pixel's distance to the outline (half coverage, found between pixels from their
// coverage), kFillEdge on it, 255 well inside, 0 `spread` pixels out.
void FieldFromCoverage(const std::vector<uint8_t>& coverage, int inkWidth, int inkHeight,
                       Field& field) {
  const int spread = Font::kSpread;
  field.width = inkWidth + 2 * spread;
  field.height = inkHeight + 2 * spread;
  const size_t count = size_t(field.width) * size_t(field.height);
  // The margin is all outside, so inside starts at 0 and only inked pixels change it.
  std::vector<float> outside(count, kFar), inside(count, 0);
  for (int y = 0; y < inkHeight; ++y) {
    for (int x = 0; x < inkWidth; ++x) {
      const float a = float(coverage[size_t(y) * size_t(inkWidth) + size_t(x)]) / 255.0f;
      const size_t at = size_t(y + spread) * size_t(field.width) + size_t(x + spread);
      if (a >= 1) {
        outside[at] = 0;
        inside[at] = kFar;
      } else if (a > 0) {
        // Coverage 0.25 gives d = 0.25, a quarter pixel outside the outline; 0.75 gives the same
        // inside. The squares seed the transforms with fractions of a pixel.
        const float d = 0.5f - a;
        outside[at] = d > 0 ? d * d : 0;
        inside[at] = d < 0 ? d * d : 0;
      }
    }
  }
  DistanceTransform(outside, field.width, field.height);
  DistanceTransform(inside, field.width, field.height);
  field.values.resize(count);
  const float perPixel = float(Font::kFillEdge) / float(spread);
  for (size_t i = 0; i < count; ++i) {
    // At each pixel at least one of the two is 0, so the difference is a signed distance, positive
    // outside. The value falls by 128 / 5 = 25.6 per pixel: 2 pixels out it is 128 - 51.2, rounded
    // to 77.
    const float distance = std::sqrt(outside[i]) - std::sqrt(inside[i]);
    field.values[i] = static_cast<uint8_t>(
        std::clamp(std::lround(float(Font::kFillEdge) - distance * perPixel), 0L, 255L));
  }
}

}  // namespace

std::vector<unsigned char> Font::ReadFile(const std::string& path) {
  // In one read: byte by byte, a face took milliseconds of the start-up.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // Opened at its end, so the position is the size; a file that does not open counts as -1 and,
  // like an empty one, gives no bytes.
  const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
  if (size <= 0) return {};
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

bool Font::Load(const std::string& path, float pixelHeight, std::string& error) {
  return Bake({path}, pixelHeight, error);
}

bool Font::Load(const std::string& regular, const std::string& bold, float pixelHeight,
                std::string& error) {
  return Bake({regular, bold}, pixelHeight, error);
}

namespace {

constexpr int kGlyphs = Font::kLast - Font::kFirst + 1;

// The fields of one face's glyphs, kGlyphs of them from `fields`; `error` says why not.
void BakeFace(const std::string& path, float pixelHeight, Field* fields, std::string& error) {
  // info keeps pointing into these bytes, so they must live until the last glyph is drawn.
  std::vector<unsigned char> file = Font::ReadFile(path);
  stbtt_fontinfo info;
  if (file.empty() || stbtt_InitFont(&info, file.data(), 0) == 0) {
    error = "font ";
    error.append(path).append(file.empty() ? ": cannot be read" : ": is not a TrueType font");
    return;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  std::vector<uint8_t> coverage;
  for (int i = 0; i < kGlyphs; ++i) {
    Field& field = fields[i];
    const int codePoint = Font::kFirst + i;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, codePoint, &advance, &bearing);
    field.advance = float(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, codePoint, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) continue;
    coverage.assign(size_t(x1 - x0) * size_t(y1 - y0), 0);
    stbtt_MakeCodepointBitmap(&info, coverage.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale,
                              codePoint);
    FieldFromCoverage(coverage, x1 - x0, y1 - y0, field);
    field.xOffset = x0 - Font::kSpread;
    field.yOffset = y0 - Font::kSpread;
  }
}

}  // namespace

bool Font::Bake(const std::vector<std::string>& paths, float pixelHeight, std::string& error) {
  // Glyph i of face f is at f * kGlyphs + i. Neither vector changes size while the faces bake, so
  // each task can write through its pointer and reference to a part no other task touches.
  std::vector<Field> fields(paths.size() * kGlyphs);
  std::vector<std::string> errors(paths.size());
  std::vector<std::future<void>> others;  // the faces bake side by side
  for (size_t face = 1; face < paths.size(); ++face)
    others.push_back(std::async(kBesideTheMainThread, BakeFace, std::cref(paths[face]), pixelHeight,
                                &fields[face * kGlyphs], std::ref(errors[face])));
  BakeFace(paths[0], pixelHeight, fields.data(), errors[0]);
  for (std::future<void>& other : others) other.get();
  // The first face that failed, as when they were baked one after the other.
  for (const std::string& failure : errors) {
    if (!failure.empty()) {
      error = failure;
      return false;
    }
  }

  std::vector<stbrp_rect> rects(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    const bool inked = !fields[i].values.empty();  // a pixel apart from its neighbours
    rects[i].id = int(i);
    rects[i].w = inked ? fields[i].width + 1 : 0;
    rects[i].h = inked ? fields[i].height + 1 : 0;
  }
  std::vector<stbrp_node> nodes(kWidth);
  stbrp_context pack;
  stbrp_init_target(&pack, kWidth, kWidth, nodes.data(), int(nodes.size()));
  if (stbrp_pack_rects(&pack, rects.data(), int(rects.size())) == 0) {
    error = "font ";
    error.append(paths.front()).append(": does not fit at this size");
    return false;
  }
  // The rectangles come back in their input order, so rects[i] still belongs to fields[i]. The
  // bitmap is made only as high as the lowest of them reaches.
  int rows = 1;
  for (const stbrp_rect& rect : rects) rows = std::max(rows, rect.y + rect.h);

  // The members change only from here on, so a failed bake leaves an earlier one in use.
  hasBold_ = paths.size() > 1;
  pixelHeight_ = pixelHeight;
  bitmap_ = Image8(kWidth, rows);
  for (size_t i = 0; i < bitmap_.pixels.size(); i += 4)
    bitmap_.pixels[i] = bitmap_.pixels[i + 1] = bitmap_.pixels[i + 2] = 255;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const stbrp_rect& rect = rects[i];
    // Field 260 is face 1, glyph 36, which is code point 68.
    Glyph& glyph = faces_[i / kGlyphs][i % kGlyphs];
    glyph = {rect.x,       rect.y, rect.x, rect.y, float(field.xOffset), float(field.yOffset),
             field.advance};
    if (field.values.empty()) continue;  // a space: an advance alone
    glyph.x1 = rect.x + field.width;
    glyph.y1 = rect.y + field.height;
    for (int y = 0; y < field.height; ++y)
      for (int x = 0; x < field.width; ++x)
        bitmap_.at(rect.x + x, rect.y + y)[3] =
            field.values[size_t(y) * size_t(field.width) + size_t(x)];
  }
  // glyph() can then index the bold face without asking whether there is one.
  if (!hasBold_) faces_[1] = faces_[0];
  return true;
}

const Font::Glyph& Font::glyph(uint32_t codePoint, bool bold) const {
  if (codePoint < kFirst || codePoint > kLast) codePoint = '?';
  return faces_[bold ? 1 : 0][codePoint - kFirst];
}

// Sums the advances alone; a line break is below kFirst and counts as a '?'.
float Font::Measure(std::string_view text, bool bold) const {
  float width = 0;
  for (size_t at = 0; at < text.size();) width += glyph(NextCodePoint(text, at), bold).advance;
  return width;
}

// Needs at < text.size(). It always moves at, by one byte when the sequence is malformed or cut
// off, so a loop over a text ends. The bytes C3 A9 give 3 from the first and 0x29 from the second:
// (3 << 6) | 0x29 = 0xE9.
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
  uint32_t code = length == 1 ? byte : byte & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[at + size_t(k)]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return '?';
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += size_t(length);
  return code;
}

}  // namespace engine

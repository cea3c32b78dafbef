#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/render/Font.h"

namespace engine {

namespace {

constexpr float kBaseline = 0.78f;  // of a line's height below its top
// Sums of advances drift by a few units in the last place: a line as wide as its box fits.
constexpr float kSlack = 1e-5f;

bool IsSpace(uint32_t codePoint) {
  return codePoint == ' ';
}

// Every character with its advance at the runs' own sizes.
void Decode(const Font& font, const std::vector<TextRun>& runs,
            std::vector<TextLayout::Character>& out) {
  out.clear();
  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    float scale = run.size / font.pixelHeight();
    for (size_t at = 0; at < run.text.size();) {
      uint32_t code = Font::NextCodePoint(run.text, at);
      out.push_back({code, uint32_t(r), 0, font.glyph(code, run.bold).advance * scale});
    }
  }
}

// Where the next line ends, from `start`, `limit` wide. With wrapping, it ends before the
// spaces at which it last could, or inside a word that fills it alone; it always holds at
// least one character.
size_t LineEnd(const std::vector<TextLayout::Character>& characters, size_t start, float limit,
               bool wrap) {
  size_t gap = start;  // the first space of the line's last gap, past its first character
  float width = 0;
  for (size_t i = start; i < characters.size(); ++i) {
    if (i > start && IsSpace(characters[i].codePoint) && !IsSpace(characters[i - 1].codePoint))
      gap = i;
    width += characters[i].advance;
    if (wrap && i > start && width > limit * (1 + kSlack)) return gap > start ? gap : i;
  }
  return characters.size();
}

struct Block {
  float width = 0, height = 0;
};

// Breaks the characters into lines `limit` wide at the runs' own sizes.
Block BreakLines(const std::vector<TextRun>& runs, float limit, bool wrap, TextLayout& layout) {
  const std::vector<TextLayout::Character>& characters = layout.characters;
  layout.lines.clear();
  Block block;
  for (size_t start = 0; start < characters.size();) {
    size_t end = LineEnd(characters, start, limit, wrap);
    TextLayout::Line line{uint32_t(start), uint32_t(end - start), {}, 0};
    float width = 0, height = 0;
    for (size_t i = start; i < end; ++i) {
      width += characters[i].advance;
      height = std::max(height, runs[characters[i].run].size);
    }
    line.box.max = {width, height};
    layout.lines.push_back(line);
    block.width = std::max(block.width, width);
    block.height += height;
    // The spaces where it broke start no line.
    for (start = end; start < characters.size() && IsSpace(characters[start].codePoint);) ++start;
  }
  return block;
}

bool Within(Block block, float scale, Vec2 box) {
  return block.width * scale <= box.x * (1 + kSlack) &&
         block.height * scale <= box.y * (1 + kSlack);
}

// The largest scale, down to `lowest`, at which the text fits the box.
float FittingScale(const std::vector<TextRun>& runs, Vec2 box, TextFit fit, float lowest,
                   TextLayout& layout) {
  Block whole = BreakLines(runs, box.x, fit.wrap, layout);
  if (lowest >= 1 || Within(whole, 1, box)) return 1;
  if (!fit.wrap) {
    // One line grows with the scale: the fitting one is a ratio.
    float scale = 1;
    if (whole.width > 0) scale = std::min(scale, box.x / whole.width);
    if (whole.height > 0) scale = std::min(scale, box.y / whole.height);
    return std::max(lowest, scale);
  }
  // Smaller text never needs more lines: the fitting scales are one interval.
  if (!Within(BreakLines(runs, box.x / lowest, true, layout), lowest, box)) return lowest;
  float fits = lowest, fails = 1;
  for (int step = 0; step < 20; ++step) {
    float middle = (fits + fails) / 2;
    (Within(BreakLines(runs, box.x / middle, true, layout), middle, box) ? fits : fails) = middle;
  }
  return fits;
}

// The scale that brings the smallest run to `minSize`; 0 for no floor.
float LegibleScale(const std::vector<TextRun>& runs, float minSize) {
  float smallest = 0;
  for (const TextRun& run : runs)
    if (!run.text.empty() && (smallest == 0 || run.size < smallest)) smallest = run.size;
  return minSize > 0 && smallest > 0 ? minSize / smallest : 0;
}

// The scale within [lowest, 1] that fits, or the floor's when it is above 1.
float ScaleFor(const std::vector<TextRun>& runs, Vec2 box, TextFit fit, float lowest,
               TextLayout& layout) {
  return lowest >= 1 && fit.minSize > 0 ? lowest : FittingScale(runs, box, fit, lowest, layout);
}

}  // namespace

void LayOutText(const Font& font, const std::vector<TextRun>& runs, Vec2 box,
                TextAlignment alignment, TextFit fit, TextLayout& layout) {
  Decode(font, runs, layout.characters);
  float lowest = std::clamp(fit.minScale, 1e-3f, 1.0f);
  float legible = LegibleScale(runs, fit.minSize);
  bool floored = legible > lowest;
  if (!floored) fit.minSize = 0;
  lowest = std::max(lowest, legible);
  float scale = ScaleFor(runs, box, fit, lowest, layout);
  Block block = BreakLines(runs, box.x / scale, fit.wrap, layout);
  if (floored && !fit.wrap && !Within(block, scale, box)) {
    // At the floor, lines rather than smaller letters.
    fit.wrap = true;
    scale = ScaleFor(runs, box, fit, lowest, layout);
    block = BreakLines(runs, box.x / scale, true, layout);
  }
  layout.scale = scale;
  layout.fits = Within(block, scale, box);
  layout.size = {block.width * scale, block.height * scale};

  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = row == 0 ? box.y : row == 1 ? (box.y + layout.size.y) / 2 : layout.size.y;
  for (TextLayout::Line& line : layout.lines) {
    float width = line.box.max.x * scale, height = line.box.max.y * scale;
    float left = column == 0 ? 0 : column == 1 ? (box.x - width) / 2 : box.x - width;
    line.box = {{left, top - height}, {left + width, top}};
    line.baseline = top - kBaseline * height;
    top -= height;
    float pen = left;
    for (uint32_t i = line.first; i < line.first + line.count; ++i) {
      TextLayout::Character& character = layout.characters[i];
      character.advance *= scale;
      character.x = pen;
      pen += character.advance;
    }
  }
}

}  // namespace engine

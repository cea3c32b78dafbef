#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vec2.h"
#include "platform/render/Color.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Font;

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A stretch of rich text drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  float size = 36;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// How text that is too big for its rectangle is made to fit: broken into lines at spaces
// (a word longer than a line breaks where it must), shrunk no further than `minScale`
// of its sizes, or both. The defaults leave it on one line at its own size.
//
// `minSize`, in the rectangle's units, is a floor for the eye: no run is drawn smaller
// (a smaller one grows to it), and a text that does not fit on one line at that floor
// breaks into lines, wrapping or not, rather than shrink any further.
struct TextFit {
  bool wrap = false;
  float minScale = 1;
  float minSize = 0;
};

// Text placed in a rectangle, in the rectangle's units with its bottom left corner as the
// origin, y up. Lines hold consecutive characters; the spaces where a line was broken
// belong to none.
struct TextLayout {
  struct Character {
    uint32_t codePoint = 0;
    uint32_t run = 0;  // the index of its run
    float x = 0;       // the pen, from the rectangle's left edge
    float advance = 0;
  };
  struct Line {
    uint32_t first = 0, count = 0;  // its characters
    Rect box;                       // its advances across, its tallest run's size up
    float baseline = 0;
  };

  float scale = 1;  // of every run's size, to fit
  bool fits = true;
  Vec2 size;  // of the block of lines
  std::vector<Character> characters;
  std::vector<Line> lines;
};

// Lays `runs` out in a `box` as `fit` allows, the block of lines placed by `alignment`
// (each line to the left, centre or right, the block to the top, middle or bottom). Fills
// `layout` again, reusing its storage. `font` gives the advances, scaled from its baked
// size to each run's.
void LayOutText(const Font& font, const std::vector<TextRun>& runs, Vec2 box,
                TextAlignment alignment, TextFit fit, TextLayout& layout);

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A glyph of a laid-out label: its corners in the rectangle's units from the rectangle's
// bottom left (italics already slanted), its cell in the font's bitmap and its run.
struct PlacedGlyph {
  Vec2 corners[4];
  Vec2 cellMin, cellMax;
  uint32_t run = 0;
};

// A label's text laid out, with the runs it was laid out from.
struct LabelLayout {
  std::vector<TextRun> runs;
  TextLayout text;
  Color laidOutIn;  // the label's colour at the time
  // What drawing needs, worked out once per layout: each frame then only scales and moves.
  std::vector<PlacedGlyph> glyphs;
  float tallestLine = 0;

  // The colour to draw a run in: runs in the label's own colour follow it as it changes
  // (a fade), without a new layout.
  Color RunColor(uint32_t run, Color labelColor) const {
    return runs[run].color == laidOutIn ? labelColor : runs[run].color;
  }
};

// What plain and rich labels share: the text, its size in canvas units, alignment inside
// the widget's rectangle, the style of the whole label (rich text tags add to it) and an
// outline colour (clear for none), so that a label reads over anything.
//
// Text too big for the rectangle may break into lines at spaces (`wrap`) and shrink down
// to a floor (`SetMinFontScale`); by default it stays on one line at its size.
class TextGraphic : public Graphic {
 public:
  TextAlignment alignment = TextAlignment::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  Color outline = Color::Clear();
  bool wrap = false;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  // Sizes below 1 count as 1; NaN leaves it unchanged.
  void SetFontSize(float size);
  // The smallest part of its font size the label shrinks to; it follows the size.
  float minFontScale() const { return minFontScale_; }
  float minFontSize() const { return fontSize_ * minFontScale_; }
  // Kept within 0.01 to 1 (the default: no shrinking); NaN leaves it unchanged.
  void SetMinFontScale(float scale);
  // On a screen canvas, the least the label shows, in CSS pixels, whatever its font size
  // and scale: smaller text grows to it, and text that does not fit at it breaks into
  // lines (see TextFit). 0, the default, sets no floor.
  float minCssPixels() const { return minCssPixels_; }
  void SetMinCssPixels(float pixels);
  // That floor in the label's canvas units on its screen now; 0 when there is none.
  float minLegibleSize() const;

  // The runs as drawn: the text's, with the label's colour, size and style.
  virtual void DrawnRuns(std::vector<TextRun>& runs) const;

  // The label laid out in a rectangle `size` across, with `font`. Laid out again only when
  // something it depends on has changed, so that drawing it each frame costs a comparison.
  const LabelLayout& Layout(const Font& font, Vec2 size) const;

 protected:
  // Makes every run at least as bold and slanted as the label.
  void AddLabelStyle(std::vector<TextRun>& runs) const;

 private:
  struct LayoutKey {
    const Font* font = nullptr;
    std::string text;
    float fontSize = 0, minFontScale = 0, minLegibleSize = 0;
    bool wrap = false;
    FontStyle style = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Vec2 size;
  };
  bool LaidOutFor(const Font& font, Vec2 size, float minLegibleSize) const;

  // A copy (a label cloned with its packet or effect) comes with room for a short label
  // laid out, so that its first drawing allocates nothing: the clone's making pays.
  struct KeptLayout : LabelLayout {
    KeptLayout() = default;
    KeptLayout(const KeptLayout& other) : LabelLayout(other) {
      runs.reserve(2);
      text.characters.reserve(16);
      text.lines.reserve(2);
      glyphs.reserve(16);
    }
    KeptLayout& operator=(const KeptLayout&) = default;
  };

  std::string text_;
  float fontSize_ = 36;
  float minFontScale_ = 1;
  float minCssPixels_ = 0;
  mutable LayoutKey laidOutFor_;
  mutable KeptLayout layout_;
};

}  // namespace engine

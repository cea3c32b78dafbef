/*
 * Turns a label's text and settings into glyph corners for drawing and keeps the result until its
 * key changes. On a mismatch, Layout records the new key, gets styled runs from the virtual
 * DrawnRuns, has LayOutText break and scale them, and lets PlaceGlyphs work out the corners. Key
 * and layout are mutable, so this const call writes to them, and the reference it returns shows
 * the next layout once one is made.
 */
#include "platform/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

// Italics lean a glyph's top right by this much of its height.
constexpr float kSlant = 0.2f;

void PlaceGlyphs(const Font& font, LabelLayout& layout) {
  layout.glyphs.clear();
  layout.tallestLine = 0;
  // Units per bitmap pixel for a run of size 1: at scale 0.5 and a baked height of 48, a run of
  // size 36 gets 36 * 0.5 / 48 = 0.375.
  const float toUnits = layout.text.scale / font.pixelHeight();
  for (const TextLayout::Line& line : layout.text.lines) {
    layout.tallestLine = std::max(layout.tallestLine, line.box.size().y);
    for (uint32_t i = line.first; i < line.first + line.count; ++i) {
      const TextLayout::Character& character = layout.text.characters[i];
      const TextRun& run = layout.runs[character.run];
      const Font::Glyph& g = font.glyph(character.codePoint, run.bold);
      // A glyph with no width gets no quad; its advance is already in the next character's x.
      // Glyph and character indices can therefore differ.
      if (g.x1 <= g.x0) continue;
      const float scale = run.size * toUnits;
      const float left = character.x + g.xOffset * scale;
      const float top = line.baseline - g.yOffset * scale;
      const float right = left + float(g.x1 - g.x0) * scale;
      const float bottom = top - float(g.y1 - g.y0) * scale;
      // Slanted about the baseline, so that upright and italic runs line up.
      const float lean = run.italic ? kSlant : 0;
      // Negative below the baseline: a glyph from 5 below to 10 above moves 1 left at its bottom
      // and 2 right at its top.
      const float leanBottom = (bottom - line.baseline) * lean;
      const float leanTop = (top - line.baseline) * lean;
      PlacedGlyph& placed = layout.glyphs.emplace_back();
      placed.corners[0] = {left + leanBottom, bottom};
      placed.corners[1] = {right + leanBottom, bottom};
      placed.corners[2] = {right + leanTop, top};
      placed.corners[3] = {left + leanTop, top};
      placed.cellMin = {float(g.x0), float(g.y0)};
      placed.cellMax = {float(g.x1), float(g.y1)};
      placed.run = character.run;
    }
  }
}

}  // namespace

void TextGraphic::SetFontSize(float size) {
  if (std::isnan(size)) return;
  fontSize_ = std::max(1.0f, size);
}

void TextGraphic::SetMinFontScale(float scale) {
  // std::clamp would let NaN through, and a NaN in the key never equals itself, so every call
  // would lay out again.
  if (std::isnan(scale)) return;
  minFontScale_ = std::clamp(scale, 0.01f, 1.0f);
}

void TextGraphic::SetMinCssPixels(float pixels) {
  if (std::isnan(pixels)) return;
  minCssPixels_ = std::max(0.0f, pixels);
}

float TextGraphic::minLegibleSize() const {
  if (!(minCssPixels_ > 0)) return 0;
  const Canvas* on = canvas();
  if (on == nullptr || on->renderMode != Canvas::RenderMode::ScreenSpace) return 0;
  const Screen& screen = scene().screen();
  // 12 CSS pixels at density 2 and canvas scale 1.5 give 16 units.
  return minCssPixels_ * screen.density() / Canvas::ScaleFactor(screen);
}

void TextGraphic::DrawnRuns(std::vector<TextRun>& runs) const {
  runs.resize(1);
  TextRun& run = runs[0];
  run.text.assign(text_);
  run.color = color();
  run.size = fontSize_;
  run.bold = run.italic = false;
  AddLabelStyle(runs);
}

void TextGraphic::AddLabelStyle(std::vector<TextRun>& runs) const {
  bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  for (TextRun& run : runs) {
    run.bold = run.bold || bold;
    run.italic = run.italic || italic;
  }
}

// Colour is left out because RunColor swaps it in when drawing. The legible size is in because the
// screen can change it without any setter being called.
bool TextGraphic::LaidOutFor(const Font& font, Vec2 size, float minLegibleSize) const {
  const LayoutKey& key = laidOutFor_;
  return key.font == &font && key.text == text_ && key.fontSize == fontSize_ &&
         key.minFontScale == minFontScale_ && key.minLegibleSize == minLegibleSize &&
         key.wrap == wrap && key.style == fontStyle && key.alignment == alignment &&
         key.size == size;
}

const LabelLayout& TextGraphic::Layout(const Font& font, Vec2 size) const {
  const float legible = minLegibleSize();
  if (LaidOutFor(font, size, legible)) return layout_;
  LayoutKey& key = laidOutFor_;
  key.font = &font;
  key.text.assign(text_);
  key.fontSize = fontSize_;
  key.minFontScale = minFontScale_;
  key.minLegibleSize = legible;
  key.wrap = wrap;
  key.style = fontStyle;
  key.alignment = alignment;
  key.size = size;
  DrawnRuns(layout_.runs);
  // Must be the colour DrawnRuns just used, since RunColor finds the runs that follow the label by
  // comparing with it.
  layout_.laidOutIn = color();
  LayOutText(font, layout_.runs, size, alignment, {wrap, minFontScale_, legible}, layout_.text);
  PlaceGlyphs(font, layout_);
  return layout_;
}

}  // namespace engine

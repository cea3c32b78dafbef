/*
 * Bounds a label's font settings, makes its text into a single run and caches the layout. Layout
 * returns the stored result while LaidOutFor finds the key unchanged; otherwise it records the new
 * key, gets the runs from DrawnRuns, which a derived label may override, and lays them out again.
 */
#include "platform/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TextGraphic::SetFontSize(float size) {
  if (std::isnan(size)) return;
  fontSize_ = std::max(1.0f, size);
}

void TextGraphic::SetMinFontScale(float scale) {
  if (std::isnan(scale)) return;
  minFontScale_ = std::clamp(scale, 0.01f, 1.0f);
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
    // The label's style only adds: a run that a tag made bold stays bold in a label of normal
    // style.
    run.bold = run.bold || bold;
    run.italic = run.italic || italic;
  }
}

bool TextGraphic::LaidOutFor(const Font& font, Vec2 size) const {
  const LayoutKey& key = laidOutFor_;
  return key.font == &font && key.text == text_ && key.fontSize == fontSize_ &&
         key.minFontScale == minFontScale_ && key.wrap == wrap && key.style == fontStyle &&
         key.alignment == alignment && key.size == size;
}

const LabelLayout& TextGraphic::Layout(const Font& font, Vec2 size) const {
  if (LaidOutFor(font, size)) return layout_;
  LayoutKey& key = laidOutFor_;
  key.font = &font;
  key.text.assign(text_);
  key.fontSize = fontSize_;
  key.minFontScale = minFontScale_;
  key.wrap = wrap;
  key.style = fontStyle;
  key.alignment = alignment;
  key.size = size;
  DrawnRuns(layout_.runs);
  // Colour is not in the key, so changing it alone returns the stored layout; this records the
  // label colour its runs were made with.
  layout_.laidOutIn = color();
  LayOutText(font, layout_.runs, size, alignment, {wrap, minFontScale_}, layout_.text);
  return layout_;
}

}  // namespace engine

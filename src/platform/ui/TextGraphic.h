#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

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

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// What plain and rich labels share: the text, its size in canvas units, alignment inside
// the widget's rectangle, the style of the whole label (rich text tags add to it) and an
// outline colour (clear for none), so that a label reads over anything.
class TextGraphic : public Graphic {
 public:
  TextAlignment alignment = TextAlignment::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  Color outline = Color::Clear();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  // Sizes below 1 count as 1; NaN leaves it unchanged.
  void SetFontSize(float size);

 private:
  std::string text_;
  float fontSize_ = 36;
};

}  // namespace engine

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

// What plain and rich labels share: the text, its size in canvas units, alignment inside
// the widget's rectangle.
class TextGraphic : public Graphic {
 public:
  TextAlignment alignment = TextAlignment::MiddleCenter;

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

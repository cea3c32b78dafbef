/*
 * Each LateUpdate looks up the background's colour and, when it differs from the one last handled,
 * sets the label's ink and outline to the pair with the higher contrast ratio.
 */
#include "platform/ui/ContrastingInk.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Undoes the sRGB curve, since the luminance weights apply to linear light.
float ToLinear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float ContrastingInk::RelativeLuminance(Color color) {
  return 0.2126f * ToLinear(color.r) + 0.7152f * ToLinear(color.g) + 0.0722f * ToLinear(color.b);
}

float ContrastingInk::ContrastRatio(Color one, Color two) {
  float a = RelativeLuminance(one), b = RelativeLuminance(two);
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

void ContrastingInk::LateUpdate() {
  const Image* under = background.Get();
  auto* label = gameObject().GetComponent<Text>();
  if (under == nullptr || label == nullptr) return;
  const Color colour = under->color();
  // Ink fields changed later show only once the background's colour changes too. Nothing is
  // remembered while the image or label is missing, so a late label still gets its ink.
  if (inkedFor_ == colour) return;
  inkedFor_ = colour;
  bool dark = ContrastRatio(darkInk, colour) > ContrastRatio(lightInk, colour);
  label->SetColor(dark ? darkInk : lightInk);
  label->outline = dark ? darkInkEdge : lightInkEdge;
}

}  // namespace engine

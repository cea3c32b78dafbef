#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Color.h"

namespace engine {

class Image;

// Keeps the label on its object readable over the image it is drawn on, whose colour may
// change (a base changing hands): light ink with a dark edge, or dark ink with a light
// edge, whichever contrasts more with the image's colour (WCAG's relative luminance, the
// colours taken as sRGB). The label's colour and outline are this component's to set.
class ContrastingInk final : public ComponentOf<ContrastingInk> {
 public:
  Ref<Image> background;
  Color lightInk = Color::White();
  Color lightInkEdge{0.04f, 0.04f, 0.08f, 0.9f};
  Color darkInk{0.06f, 0.06f, 0.1f, 1};
  Color darkInkEdge{1, 1, 1, 0.85f};

  static float RelativeLuminance(Color color);
  // 1 (the same) to 21 (black on white); alpha is not looked at.
  static float ContrastRatio(Color one, Color two);

  void LateUpdate() override;
  void VisitRefs(RefVisitor& visit) override { visit(background); }

 private:
  std::optional<Color> inkedFor_;  // the background colour the ink was chosen for
};

}  // namespace engine

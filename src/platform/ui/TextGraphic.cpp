#include "platform/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TextGraphic::SetFontSize(float size) {
  if (std::isnan(size)) return;
  fontSize_ = std::max(1.0f, size);
}

}  // namespace engine

#pragma once

#include "platform/ui/TextGraphic.h"

namespace engine {

// A plain text label: the text is drawn as it stands.
class Text final : public ComponentOf<Text, TextGraphic> {};

}  // namespace engine

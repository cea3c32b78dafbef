#pragma once

// The editor panels' shared look: the faces of buttons that are chosen or cannot act now,
// and texts in the language shown.
#include <string>

#include "localisation/ExtraText.h"
#include "platform/render/Color.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace editor {

inline constexpr engine::Color kPanelColor{0.24f, 0.26f, 0.36f, 0.94f};
inline constexpr engine::Color kPanelTitle{1, 0.85f, 0.3f, 1};
inline constexpr engine::Color kErrorInk{1, 0.55f, 0.45f, 1};
inline constexpr engine::Color kWarningInk{1, 0.85f, 0.45f, 1};

// A button of content::AddButton that acts only when `available`, drawn faded when it does
// not; a chosen one (the current owner, ability, framing) wears the title's gold.
void ShowButton(engine::Button& button, bool available, bool chosen = false);
// The same for a colour swatch, whose face is the colour it stands for.
void ShowSwatch(engine::Button& button, engine::Color color, bool available);

std::string Say(engine::Scene& scene, game::ExtraText text);

}  // namespace editor

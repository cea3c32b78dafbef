/*
 * Sets how editor buttons look and whether they act. Both Show functions set interactable first,
 * then pass colours through Faded, so face, label and icon dim by the same factor.
 */
#include "editor/PanelLook.h"

#include "content/Widgets.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace editor {

namespace {

constexpr engine::Color kFace{0.96f, 0.95f, 0.9f, 1};
constexpr engine::Color kInk{0.12f, 0.12f, 0.18f, 1};
constexpr float kFadedAlpha = 0.4f;

engine::Color Faded(engine::Color color, bool available) {
  // Multiplies the alpha, so a face of alpha 1 drops to 0.4.
  if (!available) color.a *= kFadedAlpha;
  return color;
}

void ShowFace(engine::Button& button, engine::Color face) {
  button.normalColor = face;
  // A button held down keeps its present colour; only normalColor changes under it.
  if (engine::Graphic* graphic = button.targetGraphic.Get(); graphic && !button.pressed())
    graphic->SetColor(face);
}

// The label and the icon fade with the face.
void ShowInk(engine::Button& button, bool available) {
  content::ButtonLabel(button).SetColor(Faded(kInk, available));
  // The icon is optional: a button without an "Icon" child fades its label alone.
  if (engine::GameObject* icon = button.gameObject().FindChild("Icon"))
    if (auto* picture = icon->GetComponent<engine::Image>())
      picture->SetColor(Faded(kInk, available));
}

}  // namespace

void ShowButton(engine::Button& button, bool available, bool chosen) {
  button.interactable = available;
  ShowFace(button, Faded(chosen ? kPanelTitle : kFace, available));
  ShowInk(button, available);
}

void ShowSwatch(engine::Button& button, engine::Color color, bool available) {
  button.interactable = available;
  // Drops the caller's alpha, so a swatch is either opaque or at exactly 0.4.
  color.a = 1;
  ShowFace(button, Faded(color, available));
}

std::string Say(engine::Scene& scene, game::ExtraText text) {
  return std::string(game::ExtraTextIn(text, game::ShownLanguage(scene)));
}

}  // namespace editor

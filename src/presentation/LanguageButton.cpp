/*
 * Applies and saves one language when chosen, and colours its button by whether that language is
 * the current one each time it is enabled.
 */
#include "presentation/LanguageButton.h"

#include "localisation/Traducciones.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace game {

namespace {

engine::Button& ButtonOn(engine::GameObject& object) {
  return engine::Require(object.GetComponent<engine::Button>(), "button");
}

}  // namespace

void LanguageButton::Awake() {
  // Kept before OnEnable overwrites normalColor, or the unchosen colour would be lost.
  otherColor_ = ButtonOn(gameObject()).normalColor;
}

void LanguageButton::Choose() {
  Traducciones::Of(scene()).setIdioma(idioma);
  engine::Preferences& preferences = scene().preferences();
  preferences.SetFloat(Traducciones::kChosenLanguageKey, static_cast<float>(idioma));
  preferences.Flush();
  engine::GameObject& shown = engine::Require(panel.Get(), "panel");
  // Off and on again so that OnEnable runs anew for what the panel holds, under the new language.
  shown.SetActive(false);
  shown.SetActive(true);
}

void LanguageButton::OnEnable() {
  engine::Button& button = ButtonOn(gameObject());
  button.normalColor = Traducciones::Of(scene()).language() == idioma ? chosenColor : otherColor_;
  if (engine::Graphic* face = button.targetGraphic.Get()) face->SetColor(button.normalColor);
}

}  // namespace game

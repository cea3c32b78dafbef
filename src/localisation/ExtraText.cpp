#include "localisation/ExtraText.h"

#include <array>
#include <string>

#include "localisation/Traducciones.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// By language index: Spanish, French, English, German, Italian, Portuguese.
using Texts = std::array<std::string_view, Traducciones::kLanguages>;

constexpr Texts kSaveFailed = {
    "No se pudo guardar el progreso",   "Impossible d'enregistrer la progression",
    "Your progress could not be saved", "Der Fortschritt konnte nicht gespeichert werden",
    "Impossibile salvare i progressi",  "N\xC3\xA3o foi poss\xC3\xADvel salvar o progresso"};

constexpr int32_t kEnglish = 2;

}  // namespace

std::string_view ExtraTextIn(ExtraText text, int32_t language) {
  if (language < 0 || language >= Traducciones::kLanguages) language = kEnglish;
  switch (text) {
    case ExtraText::kSaveFailed:
      return kSaveFailed[static_cast<size_t>(language)];
  }
  return {};
}

void ExtraLabel::OnEnable() {
  engine::GameObject* holder = scene().Find("TheManager");
  Traducciones* languages = holder != nullptr ? holder->GetComponent<Traducciones>() : nullptr;
  int32_t language = languages != nullptr ? languages->language().value_or(kEnglish) : kEnglish;
  engine::Require(gameObject().GetComponent<engine::Text>(), "text label")
      .SetText(std::string(ExtraTextIn(text, language)));
}

}  // namespace game

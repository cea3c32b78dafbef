/*
 * Picks one of six tables of interface texts and hands out texts from it by id. StablishLanguaje
 * settles a language name through the scene's locale, matches it against a short list and passes
 * the index to setIdioma, which builds that table afresh and keeps it for GetText. The index
 * order, Spanish 0 to Portuguese 5, is shared by the name arrays, the device list, the stored
 * preference and the switch, so a language needs the same number in all of them.
 */
#include "localisation/Traducciones.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/Scene.h"

namespace game {

namespace {

// The spelling has to match kDeviceNames: a stored choice of 3 is handed to the locale as
// "German", which the device list maps back to 3.
constexpr std::array<std::string_view, Traducciones::kLanguages> kEnglishNames = {
    "Spanish", "French", "English", "German", "Italian", "Portuguese"};
// UTF-8 bytes. The French literal is split because a hexadecimal escape takes every hex digit
// after it, and would swallow the "a" of "ais".
constexpr std::array<std::string_view, Traducciones::kLanguages> kOwnNames = {"Espa\xC3\xB1ol",
                                                                              "Fran\xC3\xA7"
                                                                              "ais",
                                                                              "English",
                                                                              "Deutsch",
                                                                              "Italiano",
                                                                              "Portugu\xC3\xAA"
                                                                              "s"};

// The device names that select a table other than English, in the order they are tried.
constexpr std::pair<std::string_view, int32_t> kDeviceNames[] = {
    {"Spanish", 0}, {"French", 1}, {"Portuguese", 5}, {"Italian", 4}, {"German", 3}};

// The constructor of a temporary fills the table, and its strings are then moved out rather than
// copied.
template <class Language>
Traducciones::Table Fresh() {
  return Language().traducciones;
}

}  // namespace

std::string_view Traducciones::LanguageName(int32_t index) {
  if (index < 0 || index >= kLanguages) return {};
  return kEnglishNames[static_cast<size_t>(index)];
}

std::string_view Traducciones::OwnName(int32_t index) {
  if (index < 0 || index >= kLanguages) return {};
  return kOwnNames[static_cast<size_t>(index)];
}

Traducciones& Traducciones::Of(engine::Scene& scene) {
  engine::GameObject& holder = engine::Require(scene.Find("TheManager"), "object \"TheManager\"");
  return engine::Require(holder.GetComponent<Traducciones>(), "Traducciones on \"TheManager\"");
}

void Traducciones::StablishLanguaje() {
  engine::Locale& locale = scene().locale();
  if (!locale.overridden()) {
    // The player's own choice in the options stands in for the device's language.
    const std::optional<int32_t> chosen = ChosenLanguage();
    // Set even when no valid choice is stored, so that a choice from an earlier call does not
    // outlive replaced preferences.
    locale.SetChosenLanguage(chosen ? std::string(LanguageName(*chosen)) : std::string());
  }
  const std::string device = locale.systemLanguage();
  scene().log().Write("El idioma del dispositivo es - " + device);
  // English is the fallback: "English" itself and names not listed, such as "Japanese", stay at 2.
  int32_t index = 2;
  for (const auto& [name, language] : kDeviceNames) {
    if (device == name) {
      index = language;
      break;
    }
  }
  setIdioma(index);
}

// The stored choice when it names a language: a hand-edited or damaged preference is told
// and left to the device.
std::optional<int32_t> Traducciones::ChosenLanguage() {
  engine::Preferences& preferences = scene().preferences();
  if (!preferences.HasKey(kChosenLanguageKey)) return std::nullopt;
  const float chosen = preferences.GetFloat(kChosenLanguageKey, -1);
  // The preference is a float, so 2.0 gives 2, while 2.5, 6 and NaN are refused. The range is
  // tested before the cast, which is undefined for values an int32_t cannot hold.
  if (chosen >= 0 && chosen < kLanguages && std::floor(chosen) == chosen)
    return static_cast<int32_t>(chosen);
  std::ostringstream value;
  value << chosen;
  scene().log().Write("Preferences: \"" + std::string(kChosenLanguageKey) + "\" is " + value.str() +
                      ", not a language from 0 to " + std::to_string(kLanguages - 1) +
                      "; the device language is used");
  return std::nullopt;
}

// idioma records the request and current_ the table in use: after setIdioma(9), idioma is 9 while
// current_ and the texts are unchanged.
void Traducciones::setIdioma(int32_t pLang) {
  idioma = pLang;
  switch (pLang) {
    case 0:
      TextosIdiomaActual = Fresh<Espana>();
      scene().log().Write("Acabo de cambiar de Idioma a Espa\xC3\xB1ol");
      break;
    case 1:
      TextosIdiomaActual = Fresh<Frances>();
      break;
    case 2:
      TextosIdiomaActual = Fresh<English>();
      break;
    case 3:
      TextosIdiomaActual = Fresh<Aleman>();
      break;
    case 4:
      TextosIdiomaActual = Fresh<Italiano>();
      break;
    case 5:
      TextosIdiomaActual = Fresh<Portuguese>();
      break;
    default:
      return;  // the texts stay in the previous language
  }
  current_ = pLang;
}

// The reference points into the current table, which setIdioma overwrites in place, so a caller
// that needs the old wording after a language change has to copy it.
const std::string& Traducciones::GetText(int32_t ID) {
  // The 32 in the message is kTexts - 1 written out, and has to follow a change of kTexts.
  if (ID < 0 || ID >= kTexts)
    throw std::out_of_range("text id " + std::to_string(ID) + " is not 0 to 32");
  if (!TextosIdiomaActual) {
    if (!toldNoTable_) scene().log().Write("GetText: no language has been chosen yet");
    toldNoTable_ = true;
    return none_;
  }
  return (*TextosIdiomaActual)[static_cast<size_t>(ID)];
}

}  // namespace game

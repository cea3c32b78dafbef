/*
 * Works out which language to use, as an English name, from locale strings of several origins.
 * Whatever the source, the string goes through LanguageOf, which cuts it down to its language part
 * and looks that up in a fixed table. systemLanguage asks the sources in order of precedence on
 * every call, so a changed override or environment shows at the next call.
 */
#include "platform/locale/Locale.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct Language {
  std::string_view code;  // ISO 639-1, or 639-2 where no two-letter code exists
  std::string_view name;
};

// Several codes may share a name, as "nb", "nn" and "no" do; a search by name stops at the first,
// which gives the same answer.
constexpr std::array kLanguages = std::to_array<Language>({
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bn", "Bengali"},   {"bs", "Bosnian"},    {"ca", "Catalan"},    {"cs", "Czech"},
    {"cy", "Welsh"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},
    {"en", "English"},   {"eo", "Esperanto"},  {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fil", "Filipino"},
    {"fo", "Faroese"},   {"fr", "French"},     {"ga", "Irish"},      {"gl", "Galician"},
    {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"hy", "Armenian"},   {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},   {"ja", "Japanese"},   {"ka", "Georgian"},   {"kk", "Kazakh"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"mk", "Macedonian"},
    {"ms", "Malay"},     {"mt", "Maltese"},    {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"nl", "Dutch"},      {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sq", "Albanian"},  {"sr", "Serbian"},    {"sv", "Swedish"},    {"sw", "Swahili"},
    {"ta", "Tamil"},     {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"ur", "Urdu"},      {"vi", "Vietnamese"}, {"zh", "Chinese"},
});

// ASCII only: locale names and our language names are ASCII.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A variable set to nothing counts as unset, and so does every variable when there is no
// environment function.
std::optional<std::string> NonEmpty(const Locale::Environment& environment, std::string_view name) {
  std::optional<std::string> value = environment ? environment(name) : std::nullopt;
  if (value && value->empty()) value.reset();
  return value;
}

std::optional<std::string> ProcessEnvironment(std::string_view name) {
  // getenv needs a terminated string, which a view does not promise, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

Locale::Locale() : environment_(&ProcessEnvironment) {}

Locale::Locale(Environment environment) : environment_(std::move(environment)) {}

// "pt_BR.UTF-8" is cut to "pt" and gives "Portuguese"; text without a separator is looked up
// whole.
std::string_view Locale::LanguageOf(std::string_view localeOrName) {
  // language[_territory][.codeset][@modifier]; BCP 47 tags use '-'.
  std::string_view language = localeOrName.substr(0, localeOrName.find_first_of("_-.@"));
  if (language.empty()) return kUnknown;
  // "C.UTF-8" also lands here, its codeset already cut off.
  if (SameIgnoringCase(language, "C") || SameIgnoringCase(language, "POSIX")) return "English";
  for (const Language& entry : kLanguages) {
    if (SameIgnoringCase(language, entry.code)) return entry.name;
  }
  // glibc's locale aliases ("spanish", "dutch") and plain names from an override.
  for (const Language& entry : kLanguages) {
    if (SameIgnoringCase(language, entry.name)) return entry.name;
  }
  return kUnknown;
}

bool Locale::SetLanguage(std::string_view nameOrLocale) {
  // Kept even when the result is false, so an unknown name still overrides and systemLanguage then
  // answers kUnknown. An empty one lifts the override.
  override_ = nameOrLocale;
  return nameOrLocale.empty() || LanguageOf(nameOrLocale) != kUnknown;
}

bool Locale::overridden() const {
  return !override_.empty() || NonEmpty(environment_, "CONQUISTA_LANGUAGE").has_value();
}

std::string Locale::systemLanguage() const {
  if (!override_.empty()) return std::string(LanguageOf(override_));
  if (auto chosen = NonEmpty(environment_, "CONQUISTA_LANGUAGE"))
    return std::string(LanguageOf(*chosen));
  // Like the two sources above, this one settles the matter even when its language is unknown.
  if (!chosen_.empty()) return std::string(LanguageOf(chosen_));
  for (const std::string& locale : deviceLocales_) {
    std::string_view language = LanguageOf(locale);
    // Unknown entries are passed over here, so a list of "xx", "fr_FR" gives "French".
    if (language != kUnknown) return std::string(language);
  }
  // The first variable that is not empty decides, known or not: LC_ALL hides LANG.
  for (std::string_view variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto value = NonEmpty(environment_, variable)) return std::string(LanguageOf(*value));
  }
  return std::string(kUnknown);
}

}  // namespace engine

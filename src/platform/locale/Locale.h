#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device language, as an English name ("Spanish", "French", ...), or "Unknown".
//
// Strongest first: the name given to SetLanguage (the --language flag), then
// $CONQUISTA_LANGUAGE, then the first non-empty one of $LC_ALL, $LC_MESSAGES, $LANG (the
// POSIX order for messages). Nothing set at all is "Unknown": the device did not say.
// Overrides and locale variables go through the same LanguageOf, so either may be a
// language name in any case ("spanish") or a locale ("es_ES.UTF-8"); an override that is
// neither gives "Unknown" rather than falling back to the device, so a typo shows.
class Locale {
 public:
  // Reads one environment variable; nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  static constexpr std::string_view kUnknown = "Unknown";

  Locale();
  explicit Locale(Environment environment);

  std::string systemLanguage() const;

  // Empty goes back to the environment. Returns whether the name is recognised.
  bool SetLanguage(std::string_view nameOrLocale);

  // "es_ES.UTF-8", "pt-BR", "it_IT@euro" and "spanish" give the canonical English name;
  // "C" and "POSIX" give "English"; anything else, the empty text included, "Unknown".
  static std::string_view LanguageOf(std::string_view localeOrName);

 private:
  Environment environment_;
  std::string override_;
};

}  // namespace engine

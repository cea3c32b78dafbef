#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The device language, as an English name ("Spanish", "French", ...), or "Unknown".
//
// Strongest first: the name given to SetLanguage (the --language flag), then
// $CONQUISTA_LANGUAGE, then the language the player chose in the game (SetChosenLanguage),
// then the device's own preferred locales where the backend knows them
// (SetDeviceLocales: a window asks the desktop), else the first non-empty one of $LC_ALL,
// $LC_MESSAGES, $LANG (the POSIX order for messages). Nothing set at all is "Unknown": the device
// did not say. Overrides and locale variables go through the same LanguageOf, so either may be a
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
  // Whether SetLanguage or $CONQUISTA_LANGUAGE decides, above the player's own choice.
  bool overridden() const;
  // The player's choice from an earlier run; empty for none.
  void SetChosenLanguage(std::string name) { chosen_ = std::move(name); }
  // The device's preferred locales, most preferred first; the first one known decides.
  void SetDeviceLocales(std::vector<std::string> locales) { deviceLocales_ = std::move(locales); }

  // "es_ES.UTF-8", "pt-BR", "it_IT@euro" and "spanish" give the canonical English name;
  // "C" and "POSIX" give "English"; anything else, the empty text included, "Unknown".
  static std::string_view LanguageOf(std::string_view localeOrName);

 private:
  Environment environment_;
  std::string override_;
  std::string chosen_;
  std::vector<std::string> deviceLocales_;
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace game {

// The language component, on "TheManager": chooses one of six tables of interface texts
// from the device language as it is created, and gives each text by its id.
class Traducciones final : public engine::ComponentOf<Traducciones> {
 public:
  static constexpr int32_t kTexts = 33;
  static constexpr int32_t kLanguages = 6;
  using Table = std::array<std::string, kTexts>;

  // The tables, one per language index, each filled in its own source file.
  struct Espana {
    Espana();
    Table traducciones;
  };
  struct Frances {
    Frances();
    Table traducciones;
  };
  struct English {
    English();
    Table traducciones;
  };
  struct Aleman {
    Aleman();
    Table traducciones;
  };
  struct Italiano {
    Italiano();
    Table traducciones;
  };
  struct Portuguese {
    Portuguese();
    Table traducciones;
  };

  // The preference holding the language the player chose in the options, by index.
  static constexpr std::string_view kChosenLanguageKey = "Language";

  // The language component of the run, on the object "TheManager"; throws when there is none.
  static Traducciones& Of(engine::Scene& scene);

  int32_t idioma = 0;

  // The English name the device language must have to select a language index ("English"
  // for 2); empty outside 0 to 5.
  static std::string_view LanguageName(int32_t index);
  // The language's own name, for the options ("Español", "Deutsch", ...).
  static std::string_view OwnName(int32_t index);

  // Throws std::out_of_range for an id outside 0 to 32. Before any table is chosen, an
  // empty text (logged once).
  const std::string& GetText(int32_t ID);
  void setIdioma(int32_t pLang);
  // The current table's language index; none before any table is chosen.
  std::optional<int32_t> language() const { return current_; }

  void Awake() override { StablishLanguaje(); }
  // Chooses again, from the stored choice or the device: also once the preferences were
  // replaced under it (an imported progress).
  void StablishLanguaje();

 private:
  std::optional<int32_t> ChosenLanguage();

  std::optional<Table> TextosIdiomaActual;
  std::optional<int32_t> current_;
  bool toldNoTable_ = false;
  std::string none_;
};

}  // namespace game

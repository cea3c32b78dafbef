// The language chosen from the device, the six tables, and the two kinds of label.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "localisation/ExtraText.h"
#include "localisation/ObtenerTexto.h"
#include "localisation/ObtenerTextoMainMenu.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using game::Traducciones;
using ::testing::ElementsAre;

namespace {

// A scene whose device speaks `device` (a locale variable), with "TheManager" and its
// language component.
class Languages {
 public:
  // The stored choice and the locale are in place before the component is added, because the tests
  // read idioma and the log right after construction, with no frame in between.
  explicit Languages(const std::string& device, std::optional<float> chosen = std::nullopt) {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    if (chosen) {
      scene.preferences().SetFloat(Traducciones::kChosenLanguageKey, *chosen);
      scene.preferences().Flush();
    }
    // The lambda holds its own copy of device, so it stays valid even when it is called after this
    // constructor has returned.
    scene.locale() = engine::Locale([device](std::string_view name) -> std::optional<std::string> {
      if (name == "LANG") return device;
      return std::nullopt;
    });
    component = &scene.CreateObject("TheManager").AddComponent<Traducciones>();
  }

  // Members are destroyed in reverse order, so the scene goes before the folder its storage points
  // at.
  TempDir folder;
  engine::Scene scene;
  Traducciones* component;
};

// Copies the lines, so the result can be compared with a whole vector and does not follow what is
// logged later.
std::vector<std::string> Log(engine::Scene& scene) {
  return {scene.log().lines().begin(), scene.log().lines().end()};
}

}  // namespace

// Each row gives the LANG value, the language name expected in the log, the index and text 0 of
// that table. Catalan and an empty locale have no table of their own and both end at index 2,
// English.
TEST(Traducciones, DeviceLanguageChoosesTheTable) {
  struct Case {
    const char* locale;
    const char* reported;
    int32_t index;
    const char* play;
  };
  const Case cases[] = {
      {"es_ES.UTF-8", "Spanish", 0, "Jugar"}, {"fr_FR", "French", 1, "Jouer"},
      {"en_GB", "English", 2, "Play"},        {"de_DE", "German", 3, "Spielen"},
      {"it_IT", "Italian", 4, "Riproduci"},   {"pt-BR", "Portuguese", 5, "Play"},
      {"ca_ES", "Catalan", 2, "Play"},        {"", "Unknown", 2, "Play"},
  };
  for (const Case& c : cases) {
    Languages run(c.locale);
    EXPECT_EQ(run.component->idioma, c.index) << c.locale;
    EXPECT_EQ(run.component->GetText(0), c.play) << c.locale;
    std::vector<std::string> expected = {std::string("El idioma del dispositivo es - ") +
                                         c.reported};
    // Starting in Spanish logs a second line, so index 0 expects two lines and the other rows
    // exactly one.
    if (c.index == 0) expected.push_back("Acabo de cambiar de Idioma a Espa\xC3\xB1ol");
    EXPECT_EQ(Log(run.scene), expected) << "only Spanish says it changed";
  }
}

TEST(Traducciones, TablesAreFullAndKeepTheirSpacesAndQuotes) {
  // The order matches the language index, so tables[3] is German just as idioma 3 is.
  const Traducciones::Table tables[] = {
      Traducciones::Espana().traducciones,   Traducciones::Frances().traducciones,
      Traducciones::English().traducciones,  Traducciones::Aleman().traducciones,
      Traducciones::Italiano().traducciones, Traducciones::Portuguese().traducciones};
  for (const Traducciones::Table& table : tables)
    for (const std::string& text : table) EXPECT_FALSE(text.empty());
  EXPECT_EQ(tables[2][22], "Infinite Launcher");
  EXPECT_EQ(tables[3][22], "'Infinite Launcher'");
  // The literal is split because a hex escape takes in every hex digit that follows: the "ad" of
  // "ador" would otherwise become part of \xA7. The inverted question mark before "Est" further
  // down is split for the same reason.
  EXPECT_EQ(tables[5][22],
            "'Lan\xC3\xA7"
            "ador Infinito'");
  // The outer spaces belong to the stored texts, so trimming an entry fails here. Which ends carry
  // a space differs by language and id: German text 25 has one in front only, the Italian and
  // Portuguese ones have both.
  EXPECT_EQ(tables[3][24], " Verteidigung Multiplikator ");
  EXPECT_EQ(tables[3][23].back(), ' ');
  EXPECT_EQ(tables[4][23].back(), ' ');
  EXPECT_EQ(tables[5][23].back(), ' ');
  EXPECT_EQ(tables[3][25].front(), ' ');
  EXPECT_NE(tables[3][25].back(), ' ');
  for (int language : {4, 5}) {
    for (int id : {24, 25}) {
      EXPECT_EQ(tables[language][size_t(id)].front(), ' ') << language << " " << id;
      EXPECT_EQ(tables[language][size_t(id)].back(), ' ') << language << " " << id;
    }
  }
  EXPECT_EQ(tables[0][8],
            "\xC2\xBF"
            "Est\xC3\xA1s seguro de eliminar tu partida actual?");
  EXPECT_EQ(tables[2][32], "Continue");
}

TEST(Traducciones, AnUnknownIndexKeepsTheTextsAndABadIdIsAnError) {
  Languages run("fr_FR");
  // An index without a table is still stored, but the loaded texts stay: idioma reads 7 while text
  // 0 is still the French one. The valid ids run from 0 to 32, so 33 and -1 are the first bad ones
  // on either side.
  run.component->setIdioma(7);
  EXPECT_EQ(run.component->idioma, 7);
  EXPECT_EQ(run.component->GetText(0), "Jouer");
  EXPECT_THROW(run.component->GetText(33), std::out_of_range);
  EXPECT_THROW(run.component->GetText(-1), std::out_of_range);
  EXPECT_EQ(run.component->GetText(32), "continuer");
}

TEST(Traducciones, ThePlayersChoiceStandsInForTheDeviceUnlessOverridden) {
  {
    // The choice is stored as a float. German wins over the French device, and the log line names
    // German as if the device had reported it.
    Languages run("fr_FR", 3.0f);
    EXPECT_EQ(run.component->idioma, 3);
    EXPECT_THAT(Log(run.scene), ElementsAre("El idioma del dispositivo es - German"));
  }
}

// A stored choice that names no language (a hand-edited or damaged file) is told in one line
// naming the key, and the device decides.
TEST(Traducciones, AChoiceThatIsNoLanguageIsToldAndTheDeviceDecides) {
  // Plain truncation would let some of these through: 5.99 would become 5, and 0.5 and -0.7 would
  // become 0. The values of 1e30 either way do not even fit an int32_t.
  for (float bad : {-0.7f, 5.99f, 6.0f, 42.0f, 1e30f, -1e30f, 0.5f}) {
    Languages run("fr_FR", bad);
    EXPECT_EQ(run.component->idioma, 1) << bad;
    // The warning comes first, then the usual device line. This is an ASSERT because the checks
    // below index into the log.
    ASSERT_EQ(Log(run.scene).size(), 2u) << bad;
    EXPECT_THAT(Log(run.scene)[0], ::testing::StartsWith("Preferences: \"Language\" is "));
    EXPECT_THAT(Log(run.scene)[0], ::testing::EndsWith(", not a language from 0 to 5; the device "
                                                       "language is used"));
  }
  // Zero is a real choice, Spanish, and must not be taken for a missing one.
  Languages fine("fr_FR", 0.0f);
  EXPECT_EQ(fine.component->idioma, 0);
}

TEST(Traducciones, PlainLabelsFollowTheLanguageWhenShownMainMenuLabelsOnce) {
  Languages run("en_US");
  engine::GameObject& panel = run.scene.CreateObject("Panel");
  engine::GameObject& resume = run.scene.CreateObject("Resume", &panel);
  resume.AddComponent<engine::Text>();
  resume.AddComponent<game::ObtenerTexto>(16);
  engine::GameObject& play = run.scene.CreateObject("Play", &panel);
  play.AddComponent<engine::RichText>();
  play.AddComponent<game::ObtenerTextoMainMenu>(0);
  run.scene.Frame(0);
  EXPECT_EQ(resume.GetComponent<engine::Text>()->text(), "Reanude");
  EXPECT_EQ(play.GetComponent<engine::RichText>()->text(), "Play") << "the rich label is written";

  run.component->setIdioma(3);
  // The language changed while both labels were on show. Hiding and showing the panel makes the
  // plain label fetch its text again, while the main menu label keeps its first one.
  panel.SetActive(false);
  panel.SetActive(true);
  run.scene.Frame(0);
  EXPECT_EQ(resume.GetComponent<engine::Text>()->text(), "Fortsetzen");
  EXPECT_EQ(play.GetComponent<engine::RichText>()->text(), "Play") << "written once only";
}

// The notices and guided lines of the battle in every language: written, each its own, and
// only in the letters the game's font draws (UTF-8 for U+0020 to U+00FF).
TEST(ExtraTexts, TheBattlesNoticesAndGuidanceExistInSixLanguagesInTheFontsLetters) {
  using game::ExtraText;
  for (ExtraText text : {ExtraText::kStalemate, ExtraText::kGuideSpeed, ExtraText::kGuideLauncher,
                         ExtraText::kGuideBlocked, ExtraText::kGuideCancel}) {
    std::set<std::string_view> seen;
    for (int32_t language = 0; language < Traducciones::kLanguages; ++language) {
      SCOPED_TRACE(language);
      const std::string_view shown = game::ExtraTextIn(text, language);
      EXPECT_FALSE(shown.empty());
      seen.insert(shown);
      // Decodes by hand: a byte below 0x80 is a letter by itself and must not be a control code,
      // and 0xC2 or 0xC3 leads a pair. C3 A4, for example, is U+00E4, while a lead byte of C4
      // would already start at U+0100.
      for (size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        if (byte < 0x80) {
          EXPECT_GE(byte, 0x20) << shown;
          continue;
        }
        ASSERT_TRUE(byte == 0xC2 || byte == 0xC3) << "beyond U+00FF in " << shown;
        ASSERT_LT(i + 1, shown.size()) << shown;
        // Steps onto the second byte of the pair, so that the loop does not take it for a lead
        // byte on its next turn. The check above keeps this read inside the view.
        const auto next = static_cast<unsigned char>(shown[++i]);
        EXPECT_EQ(next & 0xC0, 0x80) << shown;
      }
    }
    EXPECT_EQ(seen.size(), 6u) << game::ExtraTextIn(text, 2);
  }
  EXPECT_EQ(game::ExtraTextIn(ExtraText::kStalemate, 2), "No one can hurt anyone: restart?");
  EXPECT_EQ(game::ExtraTextIn(ExtraText::kStalemate, 9), "No one can hurt anyone: restart?")
      << "English outside the six";
}

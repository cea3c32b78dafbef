// The device language: locale names to English names, and which source wins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "StorageFixtures.h"
#include "platform/Log.h"
#include "platform/locale/Locale.h"
#include "platform/storage/Storage.h"

using engine::Locale;

// Checks how a language is found in two stages: LanguageOf turns one locale name into an English
// language name or "Unknown", and a Locale object decides which source supplies that name. The
// sources are a value given to SetLanguage, then the program's own variable, then the standard
// locale variables. Tests pass a FakeEnvironment so that results do not depend on the machine,
// except for the last one, which uses the real process environment.
TEST(Locale, LocaleNamesMapToEnglishLanguageNames) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // Only the part before "_", "-", "." or "@" counts, without regard to case: "sr_RS@latin" is
  // looked up as "sr". Full names work too, but as a whole word, so "Englishman" finds nothing.
  const Case cases[] = {
      {"es_ES.UTF-8", "Spanish"},
      {"fr", "French"},
      {"pt_BR", "Portuguese"},
      {"it_IT@euro", "Italian"},
      {"de_DE", "German"},
      {"en_US", "English"},
      {"C", "English"},
      {"POSIX", "English"},
      {"C.UTF-8", "English"},
      {"nl_NL.UTF-8", "Dutch"},
      {"ru_RU.KOI8-R", "Russian"},
      {"ja_JP.eucJP", "Japanese"},
      {"zh_TW.Big5", "Chinese"},
      {"ko_KR", "Korean"},
      {"nb_NO", "Norwegian"},
      {"sr_RS@latin", "Serbian"},
      {"ca_ES@valencia", "Catalan"},
      {"gl_ES", "Galician"},
      {"eu_ES", "Basque"},
      {"fil_PH", "Filipino"},
      {"pt-BR", "Portuguese"},  // a BCP 47 tag
      {"ES_es", "Spanish"},
      {"spanish", "Spanish"},  // a glibc alias
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
      {"e", "Unknown"},
      {"Englishman", "Unknown"},
      {"_ES", "Unknown"},
      {"Cs_CZ", "Czech"},  // "C" is the C locale only on its own
  };
  for (const Case& c : cases) EXPECT_EQ(Locale::LanguageOf(c.locale), c.language) << c.locale;
}

TEST(Locale, FlagBeatsOwnVariableBeatsTheLocaleVariablesInPosixOrder) {
  using Variables = std::map<std::string, std::string>;
  struct Case {
    Variables variables;
    const char* language;
  };
  // An empty variable counts as unset and the search moves on. A filled one ends the search even
  // if it names no known language: with LC_ALL at "xx_YY", LANG is not consulted.
  const Case cases[] = {
      {{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}}, "French"},
      {{{"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}}, "German"},
      {{{"LANG", "it_IT.UTF-8"}}, "Italian"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pt_PT"}}, "Portuguese"},
      {{{"LC_ALL", "xx_YY"}, {"LANG", "es_ES"}}, "Unknown"},   // the first non-empty wins
      {{{"LC_CTYPE", "fr_FR"}, {"LANG", "de_DE"}}, "German"},  // not about messages
      {{}, "Unknown"},
      {{{"CONQUISTA_LANGUAGE", "French"}, {"LC_ALL", "de_DE"}}, "French"},
      {{{"CONQUISTA_LANGUAGE", "sPaNiSh"}}, "Spanish"},
      {{{"CONQUISTA_LANGUAGE", "pt_BR"}, {"LC_ALL", "de_DE"}}, "Portuguese"},
      {{{"CONQUISTA_LANGUAGE", "Klingon"}, {"LC_ALL", "de_DE"}}, "Unknown"},
      {{{"CONQUISTA_LANGUAGE", ""}, {"LC_ALL", "de_DE"}}, "German"},
  };
  for (const Case& c : cases) {
    Locale locale(FakeEnvironment(c.variables));
    std::string sources;
    for (const auto& [name, value] : c.variables) sources += name + "=" + value + " ";
    EXPECT_EQ(locale.systemLanguage(), c.language) << sources;
  }

  Locale locale(FakeEnvironment({{"CONQUISTA_LANGUAGE", "French"}, {"LC_ALL", "de_DE"}}));
  EXPECT_TRUE(locale.SetLanguage("ITALIAN"));
  EXPECT_EQ(locale.systemLanguage(), "Italian") << "the flag is strongest";
  // A refused name still replaces the earlier choice: the result becomes "Unknown" rather than
  // falling back to Italian or to the environment.
  EXPECT_FALSE(locale.SetLanguage("Klingon"));
  EXPECT_EQ(locale.systemLanguage(), "Unknown");
  EXPECT_TRUE(locale.SetLanguage(""));
  EXPECT_EQ(locale.systemLanguage(), "French") << "empty goes back to the environment";
}

// The only test that touches the process environment; it restores what it changes.
TEST(ProcessEnvironment, DefaultLocaleAndStorageReadTheRealVariables) {
  const char* names[] = {"CONQUISTA_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG",
                         "CONQUISTA_DATA_DIR"};
  std::map<std::string, std::optional<std::string>> saved;
  // The optional keeps an unset variable apart from an empty one, so the loop at the end can unset
  // the former and write back the latter.
  for (const char* name : names) saved[name] = engine::Storage::ProcessEnvironment(name);

  ::unsetenv("CONQUISTA_LANGUAGE");
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "nl_NL.UTF-8", 1);
  ::setenv("LANG", "de_DE", 1);
  ::setenv("CONQUISTA_DATA_DIR", "/var/conquista-test", 1);
  // LC_ALL is set but empty, so it is passed over, and LC_MESSAGES comes before LANG: Dutch, not
  // German.
  EXPECT_EQ(Locale().systemLanguage(), "Dutch");
  engine::Log log;
  EXPECT_EQ(engine::Storage(log).dataDirectory(), "/var/conquista-test");

  // Reached even if a check above fails, because EXPECT_EQ records the failure and lets the test
  // continue.
  for (const auto& [name, value] : saved) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

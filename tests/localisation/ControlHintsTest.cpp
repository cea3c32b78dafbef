// The controls' hints of our own: present, whole and translated in the six languages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localisation/ExtraText.h"
#include "localisation/Traducciones.h"
#include "platform/storage/Json.h"

using game::ExtraText;
using ::testing::HasSubstr;

// Runs two hint texts through each language index and checks that the wording is longer than ten
// bytes, valid UTF-8 and different in each language. Two exact strings then pin index 2 to English
// and index 3 to German.
TEST(ControlHints, EachIsInSixLanguagesEachItsOwn) {
  for (ExtraText text : {ExtraText::kCancelSelection, ExtraText::kZoomHint}) {
    std::set<std::string_view> seen;
    for (int32_t language = 0; language < game::Traducciones::kLanguages; ++language) {
      std::string_view words = game::ExtraTextIn(text, language);
      EXPECT_GT(words.size(), 10u) << int(text) << " " << language;
      EXPECT_TRUE(engine::IsValidUtf8(words)) << int(text) << " " << language;
      seen.insert(words);
      // Only the zoom hint has to name both signs, so the cancel hint skips this check.
      if (text == ExtraText::kZoomHint) {
        EXPECT_THAT(std::string(words), HasSubstr("+")) << language;
        EXPECT_THAT(std::string(words), HasSubstr("-")) << language;
      }
    }
    // The set drops equal strings, so a language that repeats another's wording leaves fewer
    // entries than kLanguages.
    EXPECT_EQ(seen.size(), size_t(game::Traducciones::kLanguages)) << int(text);
  }
  EXPECT_EQ(game::ExtraTextIn(ExtraText::kCancelSelection, 2),
            "Tap the chosen base again to cancel");
  EXPECT_EQ(game::ExtraTextIn(ExtraText::kCancelSelection, 3),
            "Tippe die gew\xC3\xA4hlte Basis erneut an, um abzubrechen");
}

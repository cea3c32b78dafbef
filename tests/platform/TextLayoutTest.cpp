// Laying text out in a rectangle: where lines break, how the block is aligned, how far it
// shrinks, and rich runs across lines. A monospaced font makes widths count characters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

constexpr float kSize = 40;

class TextLayoutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    const std::string folder = "/usr/share/fonts/truetype/dejavu/";
    loaded_ =
        font_.Load(folder + "DejaVuSansMono.ttf", folder + "DejaVuSansMono-Bold.ttf", 48, error);
  }
  void SetUp() override {
    ASSERT_TRUE(loaded_) << "DejaVu Sans Mono (fonts-dejavu-core)";
    advance_ = font_.glyph('a').advance * kSize / font_.pixelHeight();
  }
  // A box `columns` characters across (and a little more) and `rows` lines up.
  Vec2 Box(float columns, float rows = 100) const {
    return {(columns + 0.25f) * advance_, rows * kSize};
  }
  TextLayout Lay(const std::vector<TextRun>& runs, Vec2 box, TextFit fit = {true, 1},
                 TextAlignment alignment = TextAlignment::UpperLeft) const {
    TextLayout layout;
    LayOutText(font_, runs, box, alignment, fit, layout);
    return layout;
  }
  TextLayout Lay(const std::string& text, Vec2 box, TextFit fit = {true, 1},
                 TextAlignment alignment = TextAlignment::UpperLeft) const {
    return Lay({{text, Color::White(), kSize}}, box, fit, alignment);
  }
  static std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) {
      std::string text;
      for (uint32_t i = line.first; i < line.first + line.count; ++i)
        text += char(layout.characters[i].codePoint);
      lines.push_back(text);
    }
    return lines;
  }

  static Font font_;
  static bool loaded_;
  float advance_ = 0;
};

Font TextLayoutTest::font_;
bool TextLayoutTest::loaded_ = false;

}  // namespace

TEST_F(TextLayoutTest, LinesBreakAtTheLastSpaceThatFitsAndLongWordsWhereTheyMust) {
  struct Case {
    const char* text;
    float columns;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 13, {"one two three"}},
      {"one two three", 12, {"one two", "three"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 6, {"one", "two", "three"}},
      {"one   two", 5, {"one", "two"}},  // the spaces at a break are dropped
      {"one two ", 7, {"one two"}},      // as is a space that would overflow
      {" one two", 8, {" one two"}},     // a leading space stays
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
      {"ab", 0, {"a", "b"}},  // a line holds at least one character
      {"", 5, {}},
  };
  for (const Case& c : cases) {
    TextLayout layout = Lay(c.text, Box(c.columns));
    EXPECT_THAT(Lines(layout), ElementsAreArray(c.lines)) << c.text << " in " << c.columns;
  }
  EXPECT_THAT(Lines(Lay("one two three", Box(6), {false, 1})), ElementsAre("one two three"))
      << "without wrapping, one line however wide";
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineAcrossAndTheBlockUpAndDown) {
  // Two lines, 7 and 5 characters, in a box 10 across and 4 lines up.
  const Vec2 box{10 * advance_, 4 * kSize};
  struct Case {
    TextAlignment alignment;
    float firstLeft, secondLeft;  // in characters
    float top;                    // of the block, in lines
  };
  const Case cases[] = {
      {TextAlignment::UpperLeft, 0, 0, 4},          {TextAlignment::UpperCenter, 1.5f, 2.5f, 4},
      {TextAlignment::UpperRight, 3, 5, 4},         {TextAlignment::MiddleLeft, 0, 0, 3},
      {TextAlignment::MiddleCenter, 1.5f, 2.5f, 3}, {TextAlignment::MiddleRight, 3, 5, 3},
      {TextAlignment::LowerLeft, 0, 0, 2},          {TextAlignment::LowerCenter, 1.5f, 2.5f, 2},
      {TextAlignment::LowerRight, 3, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    TextLayout layout = Lay("aaaaaaa bbbbb", box, {true, 1}, c.alignment);
    ASSERT_THAT(Lines(layout), ElementsAre("aaaaaaa", "bbbbb"));
    const TextLayout::Line &first = layout.lines[0], &second = layout.lines[1];
    EXPECT_NEAR(first.box.min.x, c.firstLeft * advance_, 1e-3);
    EXPECT_NEAR(first.box.max.x, (c.firstLeft + 7) * advance_, 1e-3);
    EXPECT_NEAR(second.box.min.x, c.secondLeft * advance_, 1e-3);
    EXPECT_NEAR(first.box.max.y, c.top * kSize, 1e-3);
    EXPECT_NEAR(first.box.min.y, second.box.max.y, 1e-3) << "the lines stack";
    EXPECT_NEAR(second.box.min.y, (c.top - 2) * kSize, 1e-3);
    EXPECT_NEAR(layout.characters[second.first].x, second.box.min.x, 1e-3);
    EXPECT_NEAR(layout.size.x, 7 * advance_, 1e-3);
    EXPECT_NEAR(layout.size.y, 2 * kSize, 1e-3);
  }
}

TEST_F(TextLayoutTest, TextShrinksUntilItFitsButNotBelowTheFloor) {
  const std::string text = "aaaa bbbb cccc dddd";  // 19 characters
  struct Case {
    Vec2 box;
    TextFit fit;
    float scale;
    bool fits;
    size_t lines;
  };
  const Case cases[] = {
      {Box(19, 1), {false, 0.5f}, 1, true, 1},
      {{9.5f * advance_, kSize}, {false, 0.5f}, 0.5f, true, 1},   // exactly half as wide
      {{9.5f * advance_, kSize}, {false, 0.6f}, 0.6f, false, 1},  // the floor holds
      {{9.5f * advance_, 10 * kSize}, {false, 0.25f}, 0.5f, true, 1},
      {{19 * advance_, 0.8f * kSize}, {false, 0.5f}, 0.8f, true, 1},  // too short: the height rules
      {{19 * advance_, 10 * kSize}, {false, 1}, 1, true, 1},
      {{9.5f * advance_, 0.5f * kSize}, {false, 1}, 1, false, 1},  // no floor below its size
      {Box(9, 2), {true, 0.5f}, 1, true, 2},                       // wrapping is enough
      // Two lines stand too tall for one line's height; at half size they do not.
      {{9 * advance_, kSize}, {true, 0.25f}, 0.5f, true, 2},
      {{9 * advance_, kSize}, {true, 0.75f}, 0.75f, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box.x / advance_ << " x " << c.box.y / kSize << ", wrap "
                                    << c.fit.wrap << ", floor " << c.fit.minScale);
    TextLayout layout = Lay(text, c.box, c.fit);
    EXPECT_NEAR(layout.scale, c.scale, 2e-3);
    EXPECT_GE(layout.scale, c.fit.minScale);
    EXPECT_EQ(layout.fits, c.fits);
    EXPECT_EQ(layout.lines.size(), c.lines);
    if (!c.fits) continue;
    EXPECT_LE(layout.size.x, c.box.x * 1.0001f);
    EXPECT_LE(layout.size.y, c.box.y * 1.0001f);
    if (layout.scale < 1) {
      TextLayout larger = Lay(text, c.box, {c.fit.wrap, layout.scale * 1.01f});
      EXPECT_FALSE(larger.fits) << "it shrank no more than it had to";
    }
  }
}

// A floor for the eye (in the box's units) stops the shrinking above the part a label may
// shrink to; a text that does not fit at it breaks into lines, wrapping or not, and one
// drawn smaller than it grows to it.
TEST_F(TextLayoutTest, TheEyesFloorStopsShrinkingAndBreaksLinesInstead) {
  const std::string text = "aaaa bbbb cccc dddd";  // 19 characters
  struct Case {
    const char* what;
    Vec2 box;
    TextFit fit;
    float scale;
    bool fits;
    size_t lines;
  };
  const Case cases[] = {
      {"fits as it is", Box(19, 1), {false, 0.5f, 30}, 1, true, 1},
      {"shrinks to the floor", {14.25f * advance_, kSize}, {false, 0.5f, 30}, 0.75f, true, 1},
      {"breaks at the floor", {9.5f * advance_, 2 * kSize}, {false, 0.5f, 30}, 1, true, 2},
      {"wraps rather than shrink", {9.5f * advance_, 2 * kSize}, {true, 0.25f, 20}, 1, true, 2},
      {"grows to the floor", Box(20, 3), {false, 1, 60}, 1.5f, true, 2},
      {"a floor below the shrink's changes nothing",
       {9.5f * advance_, kSize},
       {false, 0.5f, 10},
       0.5f,
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextLayout layout = Lay(text, c.box, c.fit);
    EXPECT_NEAR(layout.scale, c.scale, 2e-3);
    EXPECT_GE(layout.scale * kSize, c.fit.minSize * 0.9999f);
    EXPECT_EQ(layout.fits, c.fits);
    EXPECT_EQ(layout.lines.size(), c.lines);
  }
}

TEST_F(TextLayoutTest, RichRunsKeepTheirStyleAcrossAWrap) {
  const Color red{1, 0, 0, 1};
  // "aa bb cc" in three runs: "aa b", a bold red "b c", and a large "c".
  std::vector<TextRun> runs = {
      {"aa b", Color::White(), kSize}, {"b c", red, kSize, true}, {"c", Color::White(), 2 * kSize}};
  TextLayout layout = Lay(runs, Box(5));
  ASSERT_THAT(Lines(layout), ElementsAre("aa bb", "cc"));
  std::vector<uint32_t> runOf;
  for (const TextLayout::Character& character : layout.characters) runOf.push_back(character.run);
  EXPECT_THAT(runOf, ElementsAre(0, 0, 0, 0, 1, 1, 1, 2));
  EXPECT_NEAR(layout.lines[0].box.size().y, kSize, 1e-3);
  EXPECT_NEAR(layout.lines[1].box.size().y, 2 * kSize, 1e-3)
      << "a line is as tall as its tallest run";
  const TextLayout::Character& large = layout.characters[7];
  EXPECT_NEAR(large.x, advance_, 1e-3) << "after the small c";
  EXPECT_NEAR(large.advance, 2 * advance_, 1e-3);
  EXPECT_NEAR(layout.lines[1].box.max.x, 3 * advance_, 1e-3);
}

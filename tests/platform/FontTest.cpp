// The font's faces, baked side by side: each as it bakes alone, and a face that cannot be
// read named as when they were baked in turn.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Font.h"

using engine::Font;

namespace {

const std::string kFolder = "/usr/share/fonts/truetype/dejavu/";
const std::string kRegular = kFolder + "DejaVuSansMono.ttf";
const std::string kBold = kFolder + "DejaVuSansMono-Bold.ttf";

// The field of glyph `c` of a face, row by row.
std::string Field(const Font& font, char c, bool bold) {
  const Font::Glyph& glyph = font.glyph(uint32_t(c), bold);
  std::string alpha;
  for (int y = glyph.y0; y < glyph.y1; ++y)
    for (int x = glyph.x0; x < glyph.x1; ++x) alpha += char(font.bitmap().at(x, y)[3]);
  return alpha;
}

}  // namespace

TEST(FontTest, BothFacesBakeAsEachAlone) {
  std::string error;
  Font both, regular, bold;
  ASSERT_TRUE(both.Load(kRegular, kBold, 48, error)) << error << " (fonts-dejavu-core)";
  ASSERT_TRUE(regular.Load(kRegular, 48, error)) << error;
  ASSERT_TRUE(bold.Load(kBold, 48, error)) << error;
  EXPECT_TRUE(both.hasBold());
  for (char c : {'a', 'W', '?', '0'}) {
    EXPECT_EQ(Field(both, c, false), Field(regular, c, false)) << c;
    EXPECT_EQ(Field(both, c, true), Field(bold, c, false)) << c;
    EXPECT_EQ(both.glyph(uint32_t(c), true).advance, bold.glyph(uint32_t(c)).advance) << c;
    EXPECT_NE(Field(both, c, true), Field(both, c, false)) << c;
  }
}

TEST(FontTest, TheFirstFaceThatCannotBeReadIsNamed) {
  const std::string missing = kFolder + "no-such-face.ttf";
  struct Case {
    std::string regular, bold, named;
  };
  const Case cases[] = {{missing, kBold, missing},
                        {kRegular, missing, missing},
                        {missing, kFolder + "another-missing.ttf", missing}};
  for (const Case& c : cases) {
    Font font;
    std::string error;
    EXPECT_FALSE(font.Load(c.regular, c.bold, 48, error));
    EXPECT_FALSE(font.loaded());
    EXPECT_EQ(error, "font " + c.named + ": cannot be read");
  }
}

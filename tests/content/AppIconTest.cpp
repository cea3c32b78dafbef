// The icon a home screen shows: opaque, the letter in the middle, and a maskable one whole
// within the circle a launcher may crop it to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/AppIcon.h"

namespace {

const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool IsBackground(const uint8_t* p) {
  return p[0] < 50 && p[1] < 50 && p[2] < 70;
}

// The farthest from the middle, in sides of the icon, that anything but the background lies.
float Reach(const engine::Image8& icon) {
  float farthest = 0, half = float(icon.width) / 2;
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x)
      if (!IsBackground(icon.at(x, y)))
        farthest = std::max(farthest, std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half));
  return farthest / float(icon.width);
}

}  // namespace

TEST(AppIcon, OpaqueWithTheLetterInTheMiddleAndAMaskableOneInsideTheSafeCircle) {
  struct Case {
    int size;
    bool maskable;
  };
  for (Case c : {Case{192, false}, Case{512, false}, Case{192, true}, Case{512, true},
                 Case{180, true}, Case{64, false}}) {
    std::string error;
    engine::Image8 icon = content::PaintAppIcon(kBold, c.size, c.maskable, error);
    ASSERT_EQ(icon.width, c.size) << error;
    ASSERT_EQ(icon.height, c.size);
    for (size_t i = 3; i < icon.pixels.size(); i += 4) ASSERT_EQ(icon.pixels[i], 255) << c.size;
    // The letter's gold crosses the middle row left of the centre (the C's back).
    bool gold = false;
    for (int x = c.size / 4; x < c.size / 2; ++x) {
      const uint8_t* p = icon.at(x, c.size / 2);
      gold = gold || (p[0] > 200 && p[1] > 150 && p[2] < 160);
    }
    EXPECT_TRUE(gold) << c.size;
    if (c.maskable)
      EXPECT_LE(Reach(icon), 0.4f) << c.size;
    else
      EXPECT_GT(Reach(icon), 0.44f) << c.size << ": the rim fills the square";
  }
}

TEST(AppIcon, AnUnreadableFontGivesNoIconAndSaysWhich) {
  std::string error;
  engine::Image8 icon = content::PaintAppIcon("/nonexistent/Bold.ttf", 192, false, error);
  EXPECT_EQ(icon.width, 0);
  EXPECT_NE(error.find("/nonexistent/Bold.ttf"), std::string::npos) << error;
}

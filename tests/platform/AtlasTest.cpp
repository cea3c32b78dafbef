// The sprite atlas: packing, gaps that repeat the edges, and regions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/Atlas.h"

using engine::Atlas;
using engine::Image8;

namespace {

// Fills all channels alike, so one channel of one pixel is enough to tell which image it came
// from.
Image8 Solid(int w, int h, uint8_t value) {
  Image8 image(w, h);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = value;
  return image;
}

// Whether two regions, each with its gap around it, share a pixel.
bool Overlap(const Atlas::Region& a, const Atlas::Region& b) {
  // Both regions bring their own gap, so two of them must stand at least two gaps apart; gaps that
  // merely touch do not count as overlap.
  constexpr int g = 2 * Atlas::kGap;
  return a.x < b.x + b.width + g && b.x < a.x + a.width + g && a.y < b.y + b.height + g &&
         b.y < a.y + a.height + g;
}

}  // namespace

TEST(AtlasTest, PacksWithGapsThatRepeatEdgesAndMapsRegions) {
  std::vector<std::pair<std::string, Image8>> images;
  // Sizes run from 30x20 to 107x75 and the values from 10 to 21, one for each image.
  for (int i = 0; i < 12; ++i)
    images.emplace_back("i" + std::to_string(i), Solid(30 + i * 7, 20 + i * 5, uint8_t(10 + i)));
  Atlas atlas = Atlas::Pack(images, 256);
  ASSERT_EQ(atlas.regions().size(), 12u);
  const Image8& texture = atlas.texture();
  EXPECT_EQ(texture.width, 256);
  EXPECT_EQ(texture.height & (texture.height - 1), 0) << "a power of two";
  // Region i is compared with value 10 + i, so the regions must keep the order of the input.
  for (size_t i = 0; i < atlas.regions().size(); ++i) {
    const Atlas::Region& r = atlas.regions()[i];
    for (size_t j = i + 1; j < atlas.regions().size(); ++j)
      EXPECT_FALSE(Overlap(r, atlas.regions()[j])) << r.name << " and " << atlas.regions()[j].name;
    EXPECT_FLOAT_EQ(r.uvMin.x, float(r.x) / 256);
    EXPECT_FLOAT_EQ(r.uvMax.y, float(r.y + r.height) / float(texture.height));
    uint8_t value = uint8_t(10 + i);
    EXPECT_EQ(texture.at(r.x, r.y)[0], value);
    // The diagonal neighbour lies in the gap's corner, which copying only rows or only columns
    // would miss.
    EXPECT_EQ(texture.at(r.x - 1, r.y - 1)[0], value) << "the gap repeats the edge";
    EXPECT_EQ(texture.at(r.x + r.width, r.y + r.height - 1)[3], value);
  }
  // 30 + 3 * 7 = 51.
  EXPECT_EQ(atlas.Find("i3")->width, 51);
  EXPECT_EQ(atlas.Find("nothing"), nullptr);
  EXPECT_THROW(Atlas::Pack({{"wide", Solid(300, 1, 0)}}, 256), std::invalid_argument);
}

// A region packed blank and painted later holds what packing the image would have put
// there, its gap too, and is noted as repainted; a wrong size or name changes nothing.
TEST(AtlasTest, ARegionRepaintedLaterHoldsWhatPackingItWouldHave) {
  const std::vector<std::pair<std::string, Image8>> painted = {{"a", Solid(20, 10, 40)},
                                                               {"b", Solid(12, 16, 90)}};
  const Atlas atOnce = Atlas::Pack(painted, 64);
  Atlas later = Atlas::Pack({{"a", Solid(20, 10, 40)}, {"b", Image8(12, 16)}}, 64);
  EXPECT_NE(later.texture().pixels, atOnce.texture().pixels);
  EXPECT_TRUE(later.repaints().empty());
  later.Repaint("b", painted[1].second);
  EXPECT_TRUE(later.texture().pixels == atOnce.texture().pixels);
  EXPECT_EQ(later.repaints(), std::vector<size_t>{1});
  EXPECT_THROW(later.Repaint("b", Solid(16, 12, 1)), std::invalid_argument);
  EXPECT_THROW(later.Repaint("c", Solid(12, 16, 1)), std::invalid_argument);
  EXPECT_TRUE(later.texture().pixels == atOnce.texture().pixels);
  EXPECT_EQ(later.repaints().size(), 1u);
}

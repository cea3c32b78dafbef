// The painted art: every sprite is a region of the atlas, shapes are where they should be.
#include <gtest/gtest.h>

#include "content/Art.h"
#include "content/ArtPainter.h"

TEST(ArtTest, ShapesAreOpaqueInsideAndClearOutside) {
  engine::Image8 pentagon = content::PaintPolygon(64, 5);
  EXPECT_EQ(pentagon.at(32, 32)[3], 255);
  EXPECT_EQ(pentagon.at(1, 1)[3], 0) << "corners of the square are outside";
  EXPECT_EQ(pentagon.at(32, 4)[3], 255) << "a vertex points up";
  engine::Image8 ring = content::PaintRing(64, 6);
  EXPECT_EQ(ring.at(32, 32)[3], 0);
  EXPECT_GT(ring.at(32, 2)[3], 200);
}

TEST(ArtTest, EverySpriteMapsIntoTheAtlas) {
  content::Art art = content::MakeArt();
  std::vector<engine::SpritePtr> sprites = {art.pentagon, art.glow,   art.circle, art.ring,
                                            art.spark,    art.avatar, art.panel,  art.infinite};
  sprites.insert(sprites.end(), art.abilityIcons.begin(), art.abilityIcons.end());
  for (const engine::SpritePtr& sprite : sprites) {
    ASSERT_NE(sprite, nullptr);
    const auto* region = art.atlas.Find(sprite->name);
    ASSERT_NE(region, nullptr) << sprite->name;
    EXPECT_EQ(sprite->uvMin, region->uvMin);
    EXPECT_EQ(sprite->uvMax, region->uvMax);
    EXPECT_EQ(sprite->worldSize(), engine::Vec2(1, 1)) << "one world unit across";
  }
}

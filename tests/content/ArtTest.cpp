// The painted art: every sprite is a region of the atlas, shapes are where they should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "CampaignRun.h"
#include "LevelFixtures.h"
#include "content/Art.h"
#include "content/ArtPainter.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

// Checks the painted art by its properties and not against stored pictures: shapes by their alpha
// at chosen points, sprites by their atlas regions, icons by their edge and solid pixels, and
// click sounds by their samples. The last two tests cover painting in two stages, where MakeArt
// with kMenuFirst leaves images waiting in art.later and later calls paint them into the same
// atlas. The finished atlas must match one painted in one go, and the running menu must not draw
// an image that still waits.
TEST(ArtTest, ShapesAreOpaqueInsideAndClearOutside) {
  engine::Image8 pentagon = content::PaintPolygon(64, 5);
  EXPECT_EQ(pentagon.at(32, 32)[3], 255);
  EXPECT_EQ(pentagon.at(1, 1)[3], 0) << "corners of the square are outside";
  // Rows count from the top. Even with a radius of 32, a pentagon with a flat side up would begin
  // about 32 - 26 = 6 rows down, so an opaque pixel at row 4 needs a vertex there.
  EXPECT_EQ(pentagon.at(32, 4)[3], 255) << "a vertex points up";
  engine::Image8 ring = content::PaintRing(64, 6);
  EXPECT_EQ(ring.at(32, 32)[3], 0);
  // The limit is below 255 to leave room for a softened rim.
  EXPECT_GT(ring.at(32, 2)[3], 200);
}

TEST(ArtTest, EverySpriteMapsIntoTheAtlas) {
  content::Art art = content::MakeArt();
  // The list is kept by hand: a sprite added to the art is checked only once it is added here or
  // to one of the groups below.
  std::vector<engine::SpritePtr> sprites = {
      art.pentagon, art.glow,       art.circle,  art.ring, art.spark,  art.avatar,   art.panel,
      art.pill,     art.knob,       art.button,  art.card, art.toggle, art.infinite, art.hexagon,
      art.grid,     art.troopsIcon, art.logo,    art.lock, art.pause,  art.restart,  art.next,
      art.quit,     art.arrow,      art.blocked, art.undo, art.redo};
  sprites.insert(sprites.end(), art.abilityIcons.begin(), art.abilityIcons.end());
  sprites.insert(sprites.end(), art.teamShapes.begin(), art.teamShapes.end());
  sprites.insert(sprites.end(), art.teamEmblems.begin(), art.teamEmblems.end());
  for (const engine::SpritePtr& sprite : sprites) {
    ASSERT_NE(sprite, nullptr);
    // The sprite's name is its key in the atlas. The sprite holds its own texture coordinates, so
    // a region that moved without it would show another picture.
    const auto* region = art.atlas.Find(sprite->name);
    ASSERT_NE(region, nullptr) << sprite->name;
    EXPECT_EQ(sprite->uvMin, region->uvMin);
    EXPECT_EQ(sprite->uvMax, region->uvMax);
    EXPECT_EQ(sprite->worldSize().x, 1) << "one world unit across";
  }
  // Sliced sprites keep their borders while the middle stretches. A border over half the width
  // would make the left and right ones overlap: at 64 pixels wide, 32 is the most.
  for (const engine::SpritePtr& sliced : {art.panel, art.pill, art.button, art.card, art.toggle}) {
    EXPECT_GT(sliced->border, 0) << sliced->name;
    EXPECT_LE(sliced->border, sliced->size.x / 2) << sliced->name;
  }
  EXPECT_TRUE(art.font.hasBold()) << "DejaVu Sans Bold (fonts-dejavu-core)";
}

TEST(ArtTest, IconsStandClearOfTheirEdges) {
  // Read at any size: every icon has a clear margin and a solid heart somewhere.
  content::Art art = content::MakeArt();
  std::vector<engine::SpritePtr> icons(art.abilityIcons.begin(), art.abilityIcons.end());
  icons.insert(icons.end(),
               {art.troopsIcon, art.infinite, art.avatar, art.lock, art.pause, art.restart,
                art.next, art.quit, art.arrow, art.blocked, art.undo, art.redo});
  const engine::Image8& atlas = art.atlas.texture();
  for (const engine::SpritePtr& icon : icons) {
    const auto& region = *art.atlas.Find(icon->name);
    int opaque = 0;
    for (int y = 0; y < region.height; ++y) {
      for (int x = 0; x < region.width; ++x) {
        // Region coordinates are shifted by the region's corner, because the pixels are read from
        // the shared atlas texture.
        uint8_t alpha = atlas.at(region.x + x, region.y + y)[3];
        bool edge = x == 0 || y == 0 || x == region.width - 1 || y == region.height - 1;
        if (edge) {
          EXPECT_EQ(alpha, 0) << icon->name << " at " << x << ", " << y;
        }
        opaque += alpha == 255;
      }
    }
    // Only fully opaque pixels count, and more than a tenth is needed: a 64 by 64 icon has 4096
    // pixels, so at least 410.
    EXPECT_GT(opaque, region.width * region.height / 10) << icon->name;
  }
}

TEST(ArtTest, ButtonClicksAreShortAndNeverClipAndTheLockedOneIsQuieter) {
  content::Art art = content::MakeArt();
  // The loudest sample by absolute value, since a wave can reach its peak below zero.
  auto peakOf = [](const engine::AudioClip& clip) {
    float peak = 0;
    for (float sample : clip.samples()) peak = std::max(peak, std::abs(sample));
    return peak;
  };
  // Each sound has its own lowest peak, because the locked one is meant to be quieter and would
  // not have to reach the limit of the other.
  const std::pair<engine::AudioClipPtr, float> clicks[] = {{art.clickSound, 0.2f},
                                                           {art.lockedSound, 0.1f}};
  for (const auto& [clip, heard] : clicks) {
    SCOPED_TRACE(clip->name());
    const engine::AudioClip& click = *clip;
    float peak = peakOf(click);
    EXPECT_GT(peak, heard) << "heard";
    EXPECT_LT(peak, 0.9f) << "with headroom under full scale";
    EXPECT_LT(click.length(), 0.1) << "a click, not a chime";
    EXPECT_LT(std::abs(click.samples().back()), 0.01f) << "it dies away rather than cutting off";
  }
  // A relative limit, so the two stay apart if both volumes change: a click peaking at 0.5 needs a
  // locked sound under 0.4.
  EXPECT_LT(peakOf(*art.lockedSound), peakOf(*art.clickSound) * 0.8f) << "muted";
}

// The page paints only the menu's art before its first frame and the rest after, image by
// image; the window paints the rest apart on a thread and places it at once. Either way
// the atlas comes out the same as one painted at once, pixel for pixel, and each image left
// for later is noted once among the repaints a texture must take.
TEST(ArtTest, ArtPaintedLaterEndsAsArtPaintedAtOnce) {
  const content::Art atOnce = content::MakeArt();
  struct Way {
    const char* name;
    void (*paint)(content::Art&);
  };
  const Way ways[] = {{"image by image",
                       [](content::Art& art) {
                         const size_t left = art.later.size();
                         size_t painted = 0;
                         while (!art.later.empty()) {
                           // Each call paints one image and tells whether more are left, so a
                           // caller can spread the work over frames.
                           const bool more = content::PaintLater(art);
                           EXPECT_EQ(more, !art.later.empty());
                           ++painted;
                         }
                         EXPECT_EQ(painted, left);
                       }},
                      {"apart, then placed", [](content::Art& art) {
                         content::PaintedImages images =
                             content::PaintApart(std::exchange(art.later, {}));
                         content::PlacePainted(art, images);
                       }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    content::Art later = content::MakeArt(content::Painting::kMenuFirst);
    const size_t left = later.later.size();
    // Without waiting images both ways would pass with no work done, so the test stops here.
    ASSERT_GT(left, 0u);
    EXPECT_NE(later.atlas.texture().pixels, atOnce.atlas.texture().pixels) << "left blank";
    way.paint(later);
    EXPECT_FALSE(content::PaintLater(later)) << "nothing left";
    ASSERT_EQ(later.atlas.regions().size(), atOnce.atlas.regions().size());
    // Names, order and positions must agree as well as pixels, since sprites are made with their
    // coordinates before the later images are painted.
    for (size_t i = 0; i < atOnce.atlas.regions().size(); ++i) {
      EXPECT_EQ(later.atlas.regions()[i].name, atOnce.atlas.regions()[i].name);
      EXPECT_EQ(later.atlas.regions()[i].uvMin, atOnce.atlas.regions()[i].uvMin);
    }
    // Compared inside EXPECT_TRUE so that a failure does not print the pixel data.
    EXPECT_TRUE(later.atlas.texture().pixels == atOnce.atlas.texture().pixels);
    // The set drops duplicates. If both the list and the set have as many entries as there were
    // images left, no image was noted twice.
    std::set<size_t> repainted(later.atlas.repaints().begin(), later.atlas.repaints().end());
    EXPECT_EQ(later.atlas.repaints().size(), left);
    EXPECT_EQ(repainted.size(), left);
  }
}

// What the menu's first frames draw is all painted before them.
class MenuFirstArt : public CampaignLevels {};

TEST_F(MenuFirstArt, TheMenuDrawsNothingLeftForLater) {
  const content::Art art = content::MakeArt(content::Painting::kMenuFirst);
  // The art is not painted any further during this test, so these names stay the waiting ones for
  // both menus.
  std::set<std::string> unpainted;
  for (const content::LaterImage& image : art.later) unpainted.insert(image.name);
  for (const bool window : {false, true}) {  // the window's menu offers Quit, the page's not
    SCOPED_TRACE(window ? "window" : "page");
    CampaignRun campaign(art, levels_, {2532, 1170}, 3, window);
    engine::DrawList list;
    engine::Ref<engine::Camera> camera;
    // Names are gathered over all 30 frames, half a second, so an image shown in only one of them
    // counts too.
    std::set<std::string> drawn;
    for (int frame = 0; frame < 30; ++frame) {
      campaign.scene.Frame(1.0f / 60);
      list.Build(campaign.scene, engine::MainCamera(campaign.scene, camera));
      for (const engine::DrawQuad& quad : list.quads())
        if (quad.sprite != nullptr) drawn.insert(quad.sprite->name);
    }
    // With nothing drawn the loop below would pass without checking anything.
    ASSERT_TRUE(drawn.count("logo")) << "the menu is on screen";
    EXPECT_EQ(drawn.count("icon-quit"), window ? 1u : 0u);
    for (const std::string& name : drawn) EXPECT_EQ(unpainted.count(name), 0u) << name;
  }
}

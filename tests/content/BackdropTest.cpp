// The map's backdrop: a grid that covers a full zoomed-out view past the outermost bases,
// in a number of sprites that does not grow with the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "LevelFixtures.h"
#include "content/Art.h"
#include "content/Backdrop.h"
#include "content/LevelSchema.h"
#include "platform/Scene.h"

using content::LevelData;
using content::LevelLimits;
using engine::Vec2;

namespace {

struct Grid {
  size_t tiles = 0;
  float tile = 0;  // the side of the largest tile
  Vec2 low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
};

Grid BackdropGrid(const LevelData& level) {
  static const content::Art art = content::MakeArt();
  engine::Scene scene;
  scene.log().SetEcho(false);
  engine::GameObject& root = scene.CreateObject("Level");
  content::AddBackdrop(scene, root, level, art);
  const engine::GameObject& backdrop = *root.FindChild("Backdrop");
  Grid grid;
  for (size_t i = 0; i < backdrop.childCount(); ++i) {
    const engine::GameObject& tile = backdrop.child(i);
    if (tile.name() != "Grid") continue;
    ++grid.tiles;
    const float side = tile.localScale().x;
    grid.tile = std::max(grid.tile, side);
    const Vec2 at = tile.localPosition();
    grid.low = {std::min(grid.low.x, at.x - side / 2), std::min(grid.low.y, at.y - side / 2)};
    grid.high = {std::max(grid.high.x, at.x + side / 2), std::max(grid.high.y, at.y + side / 2)};
  }
  return grid;
}

// The corners the grid must reach: every base and the camera's centre, a zoomed-out view
// (16:9) and two units beyond.
void ExpectCovered(const Grid& grid, const LevelData& level) {
  const Vec2 margin = Vec2{16.0f / 9.0f, 1} * level.camera.zoomOutMax + Vec2{2, 2};
  for (Vec2 point :
       {level.camera.center, level.bases.front().position, level.bases.back().position}) {
    EXPECT_LE(grid.low.x, point.x - margin.x);
    EXPECT_LE(grid.low.y, point.y - margin.y);
    EXPECT_GE(grid.high.x, point.x + margin.x);
    EXPECT_GE(grid.high.y, point.y + margin.y);
  }
}

}  // namespace

using Backdrop = CampaignLevels;

// The campaign's maps keep the finest grid, 8 units a tile.
TEST_F(Backdrop, TheCampaignsMapsHaveTheFinestGrid) {
  for (const LevelData& level : levels_) {
    SCOPED_TRACE(level.name);
    const Grid grid = BackdropGrid(level);
    EXPECT_EQ(grid.tile, 8);
    EXPECT_LE(grid.tiles, 32u * 32u);
    ExpectCovered(grid, level);
  }
}

// The largest maps the format allows cost the backdrop no more sprites than a small one.
TEST(BackdropSize, TheLargestLegalMapsStillHaveABoundedGrid) {
  constexpr float kFar = LevelLimits::kMaxCoordinate;
  LevelData wide = MakeMap({{"A", {-kFar, -kFar}}, {"B", {kFar, kFar}}}, "A", {"B"});
  LevelData zoomed = wide;
  zoomed.camera = {.center = {kFar, -kFar},
                   .size = LevelLimits::kMaxCameraSize,
                   .zoomOutMin = LevelLimits::kMaxCameraSize,
                   .zoomOutMax = LevelLimits::kMaxCameraSize};
  for (const LevelData* level : {&wide, &zoomed}) {
    const Grid grid = BackdropGrid(*level);
    EXPECT_GT(grid.tiles, 0u);
    EXPECT_LE(grid.tiles, 32u * 32u);
    ExpectCovered(grid, *level);
  }
}

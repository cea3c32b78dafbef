#include "content/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "content/Art.h"
#include "content/LevelData.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kTile = 8;  // world units of one grid sprite at its finest: four cells
constexpr int kMaxTilesPerSide = 32;

// The whole tiles from `low` to `high` of one axis.
float TilesAcross(float low, float high, float tile) {
  return std::ceil(high / tile) - std::floor(low / tile);
}

// The finest tile, 8 times a power of two, of which kMaxTilesPerSide a side cover the box:
// however large the map, the grid is a bounded number of sprites.
float TileFor(Vec2 low, Vec2 high) {
  float tile = kTile;
  while (std::max(TilesAcross(low.x, high.x, tile), TilesAcross(low.y, high.y, tile)) >
         kMaxTilesPerSide)
    tile *= 2;
  return tile;
}

}  // namespace

// A faint grid over a soft light behind the bases, reaching a full zoomed-out view past
// the outermost bases, so that the map has depth wherever the camera goes.
void AddBackdrop(engine::Scene& scene, GameObject& root, const LevelData& level, const Art& art) {
  GameObject& backdrop = scene.CreateObject("Backdrop", &root);
  Vec2 low = level.camera.center, high = level.camera.center;
  for (const LevelBase& base : level.bases) {
    low = {std::min(low.x, base.position.x), std::min(low.y, base.position.y)};
    high = {std::max(high.x, base.position.x), std::max(high.y, base.position.y)};
  }
  Vec2 margin = Vec2{16.0f / 9.0f, 1} * level.camera.zoomOutMax + Vec2{2, 2};
  low -= margin;
  high += margin;
  Vec2 centre = (low + high) * 0.5f;
  GameObject& light = scene.CreateObject("Light", &backdrop);
  light.SetLocalPosition(centre);
  float across = std::max(high.x - low.x, high.y - low.y);
  light.SetLocalScale({across, across});
  auto& glow = light.AddComponent<engine::SpriteRenderer>();
  glow.SetSprite(art.glow);
  glow.SetColor({0.3f, 0.42f, 0.75f, 0.12f});
  glow.SetSortingOrder(-20);
  // The reader bounds the map; a box it could not have made gets no grid.
  if (!std::isfinite(across)) return;
  // Tiles on whole multiples of the tile from the origin, so that every level's lines agree.
  const float tile = TileFor(low, high);
  const float left = std::floor(low.x / tile), bottom = std::floor(low.y / tile);
  const int columns = int(TilesAcross(low.x, high.x, tile));
  const int rows = int(TilesAcross(low.y, high.y, tile));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      GameObject& grid = scene.CreateObject("Grid", &backdrop);
      grid.SetLocalPosition(
          {(left + float(column) + 0.5f) * tile, (bottom + float(row) + 0.5f) * tile});
      grid.SetLocalScale({tile, tile});
      auto& lines = grid.AddComponent<engine::SpriteRenderer>();
      lines.SetSprite(art.grid);
      lines.SetColor({0.55f, 0.65f, 0.95f, 0.06f});
      lines.SetSortingOrder(-10);
    }
  }
}

}  // namespace content

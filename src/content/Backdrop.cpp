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

// A faint grid over a soft light behind the bases, reaching a full zoomed-out view past
// the outermost bases, so that the map has depth wherever the camera goes.
void AddBackdrop(engine::Scene& scene, GameObject& root, const LevelData& level, const Art& art) {
  constexpr float kTile = 8;  // world units of one grid sprite: four cells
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
  // Tiles on whole multiples of the tile from the origin, so that every level's lines agree.
  for (float y = std::floor(low.y / kTile) * kTile; y < high.y; y += kTile) {
    for (float x = std::floor(low.x / kTile) * kTile; x < high.x; x += kTile) {
      GameObject& tile = scene.CreateObject("Grid", &backdrop);
      tile.SetLocalPosition({x + kTile / 2, y + kTile / 2});
      tile.SetLocalScale({kTile, kTile});
      auto& lines = tile.AddComponent<engine::SpriteRenderer>();
      lines.SetSprite(art.grid);
      lines.SetColor({0.55f, 0.65f, 0.95f, 0.06f});
      lines.SetSortingOrder(-10);
    }
  }
}

}  // namespace content

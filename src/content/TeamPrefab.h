#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;

struct TeamRecord {
  std::string name;
  engine::Color color;
  engine::SpritePtr sprite;  // none: the art's pentagon
  bool hudOnRight = false;   // the HUD column reads from the right edge of the screen
};

// A team object under `parent` with PlayerStats, its avatar (a sprite renderer, under the
// hexagon emblem) and its five HUD labels (attack, defence, generation, speed, total
// troops), each with its icon. The labels go into `hud`, a widget of a canvas, stacked in
// a column from its top, clear of the avatar; without one they stay under the team
// object, unseen.
engine::GameObject& BuildTeam(engine::Scene& scene, engine::GameObject* parent,
                              const TeamRecord& record, const Art& art,
                              engine::GameObject* hud = nullptr);

}  // namespace content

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
  engine::SpritePtr emblem;  // none: the art's avatar
};

// A team's HUD row in canvas units: the emblem, four counters, the troop total.
inline constexpr float kHudRowHeight = 60;
inline constexpr float kHudEmblemSlot = 70;
inline constexpr float kHudCellWidth = 104;
inline constexpr float kHudTotalWidth = 160;
inline constexpr float kHudRowWidth = kHudEmblemSlot + 4 * kHudCellWidth + kHudTotalWidth;
// An opponent's row: the emblem, its attack, defence and speed in narrower cells (a
// counter rarely passes two digits) and the troop total, so that the rows of many
// opponents find room beside the map while showing what a packet of theirs does.
inline constexpr float kHudCompactCellWidth = 88;
inline constexpr float kHudCompactRowWidth =
    kHudEmblemSlot + 3 * kHudCompactCellWidth + kHudTotalWidth;

enum class TeamRow { kFull, kCompact };

// A team object under `parent` with PlayerStats, its avatar (a sprite renderer, under the
// hexagon emblem) and its five HUD labels (attack, defence, generation, speed, total
// troops), each with its icon. The labels go into `hud`, a row widget of a canvas,
// kHudRowWidth x kHudRowHeight, after a slot the avatar sticks to (its camera is for the
// caller to set); without one they stay under the team object, unseen. A compact row,
// kHudCompactRowWidth wide, shows attack, defence, speed and the troop total (the
// generation label stays under the team object).
engine::GameObject& BuildTeam(engine::Scene& scene, engine::GameObject* parent,
                              const TeamRecord& record, const Art& art,
                              engine::GameObject* hud = nullptr, TeamRow layout = TeamRow::kFull);

}  // namespace content

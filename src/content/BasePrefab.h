#pragma once

#include "content/LevelData.h"
#include "platform/render/Color.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace content {

struct Art;

// A neutral base's grey, as far from the board and from every team's colour as they are
// from each other.
inline constexpr engine::Color kNeutralBaseColor{0.443f, 0.463f, 0.502f, 1};

// Radius of a base's reach, drawn by its range indicator.
inline constexpr float kReachRadius = 5.5f;

// The troop number's size and the ability icon's (a mark on a dark badge), in canvas units
// of the base's world canvas (100 across the base), and the least each shows on the
// screen, in CSS pixels, however far the camera is zoomed out.
inline constexpr float kTroopNumberSize = 30;
inline constexpr float kTroopNumberCssPixels = 12;
inline constexpr float kAbilityIconSize = 44;
inline constexpr float kAbilityMarkSize = 34;
inline constexpr float kAbilityIconCssPixels = 16;

// A base object tagged "pentagonos" under `parent`, with its Base, circle trigger, sprite
// renderer and capture sound, and the children its rules name: a world-space canvas with
// back light, fill gauge, ability icon, troop label, the blocked-hit mark "Blocked" (hidden)
// and the damage-label template (with its floating default animation), and the range,
// origin, destination and capture effects (an image of the reach circle under the range
// effect).
engine::GameObject& BuildBase(engine::Scene& scene, engine::GameObject* parent,
                              const LevelBase& record, const Art& art,
                              engine::Rigidbody2D& packetTemplate);

// A base as the map shows it, with none of its rules, effects, trigger or tag: its sprite,
// and on its canvas "Canvas" the back light "BackLight", the fill gauge "Fill", the ability
// badge "TypeBadge" with its empty mark "Type" and the troop label "Troops". For drawing a
// level that does not play.
engine::GameObject& BuildBaseFigure(engine::Scene& scene, engine::GameObject* parent,
                                    const LevelBase& record, const Art& art);

// The same base for the guided first battle, with BaseTutorial1 and without the ability
// badge and the damage-label template; `packetTemplate` carries TropasTutorial1.
engine::GameObject& BuildTutorialBase(engine::Scene& scene, engine::GameObject* parent,
                                      const LevelBase& record, const Art& art,
                                      engine::Rigidbody2D& packetTemplate);

}  // namespace content

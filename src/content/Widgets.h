#pragma once

#include <string>

#include "platform/Vec2.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// A child widget object with its RectTransform: anchored at `anchor` (both anchors there),
// `size` in canvas units, placed `offset` from the anchor.
engine::GameObject& AddWidget(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset = {});
// A child widget that fills its parent.
engine::GameObject& AddStretchedWidget(engine::Scene& scene, engine::GameObject& parent,
                                       std::string name);
// A world-space canvas under `parent`, `size` of the parent's units across, 100 canvas
// units per parent unit.
engine::GameObject& AddWorldCanvas(engine::Scene& scene, engine::GameObject& parent,
                                   std::string name, engine::Vec2 size);

inline constexpr float kCanvasUnitsPerWorldUnit = 100;  // of the parent object

}  // namespace content

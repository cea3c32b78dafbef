#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
struct Rect;
}  // namespace engine

namespace game {

// The opponents' HUD rows, the children of this widget of a screen canvas: stacked down
// from its top, a beaten team's row taking no room, and the stack set along the screen's
// edges where it covers no base as the camera frames the map, nor any widget to keep clear.
// It is placed on the first frame, when the map is framed as the level starts, and again
// when the screen changes size.
class OpponentRows final : public engine::ComponentOf<OpponentRows> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> map;  // its children are the bases
  std::vector<engine::Ref<engine::RectTransform>> keepClear;
  float rowHeight = 60;
  float margin = 16;  // from the screen's edges, in canvas units

  void LateUpdate() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void Stack();
  void Place();
  bool Covers(const engine::Rect& pixels) const;

  engine::Vec2 placedFor_;  // the screen size it was placed for
};

}  // namespace game

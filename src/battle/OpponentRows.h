#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// The opponents' HUD rows, the children of this widget of a screen canvas: each row set
// along the edges of the screen's safe area where it covers no base as the camera frames
// the map, no widget to keep clear, none of the platform's own controls and no row placed
// before it, so that a crowded map finds room for each row in a pocket of its own; a
// beaten team's row takes no room. They are placed on the first frame, when the map is
// framed as the level starts, again when the screen changes size or insets and when a row
// goes.
class OpponentRows final : public engine::ComponentOf<OpponentRows> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> map;  // its children are the bases
  std::vector<engine::Ref<engine::RectTransform>> keepClear;
  float margin = 16;  // from the screen's edges, in canvas units

  void LateUpdate() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  size_t ShownRows() const;
  void Place();
  engine::Vec2 Spot(const engine::Rect& area, engine::Vec2 half, float scale) const;
  // Whether a rectangle of screen pixels covers a widget to keep clear or a row placed
  // before, or a base as the camera shows the map now.
  bool CoversWidget(const engine::Rect& pixels) const;
  bool CoversBase(const engine::Rect& pixels) const;

  engine::Vec2 placedFor_;  // the screen size and insets it was placed for
  engine::ScreenInsets placedInsets_;
  size_t placedRows_ = 0;  // and the rows shown then
  std::vector<engine::Rect> placed_;
};

}  // namespace game

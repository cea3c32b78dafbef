#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/render/Screen.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class Controls;

// Frames the map as a level starts, on the camera: the level's own framing, widened and
// moved no more than it takes for every base to show whole inside the screen's safe area,
// between the widgets along the top and bottom edges and below the platform's own
// controls (a tap meant for a base there would work the widget instead), on any screen
// shape. Framed again when the screen changes size or insets (a phone's browser bar going,
// full screen, a turn that moves the notch), until the player first moves the camera.
class BoardFraming final : public engine::ComponentOf<BoardFraming> {
 public:
  engine::Vec2 center;  // the level's framing
  float size = 6;
  engine::Ref<engine::GameObject> map;  // its children are the bases
  std::vector<engine::Ref<engine::RectTransform>> edgeWidgets;
  engine::Ref<Controls> controls;  // its zoom reaches out at least as far as the framing
  float margin = 12;               // around each base, in canvas units

  void Awake() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void Frame();
  engine::Rect FreeBoard(const engine::Screen& screen) const;

  engine::Vec2 framedFor_;  // the screen size and insets it was framed for
  engine::ScreenInsets framedInsets_;
  engine::Vec2 framedCenter_;
  float framedSize_ = 0;
};

}  // namespace game

#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

// Keeps a world object (a sprite) over a widget of a screen-space canvas, as tall as the
// widget, however the camera pans or zooms: world art that belongs to the HUD. The
// object's sprites show only while the widget is active.
class StickToWidget final : public ComponentOf<StickToWidget> {
 public:
  Ref<RectTransform> widget;
  Ref<Camera> camera;

  void LateUpdate() override;
  void VisitRefs(RefVisitor& visit) override { visit(widget)(camera); }

 private:
  void ShowSprites(bool shown);
  static void ShowSpritesUnder(GameObject& object, bool shown);

  bool shown_ = true;
};

}  // namespace engine

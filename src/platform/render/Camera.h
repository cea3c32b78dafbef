#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace engine {

// An orthographic camera looking at the world from its object's position. Orthographic
// size is half the view height in world units; the width follows the screen's aspect.
class Scene;

class Camera final : public ComponentOf<Camera> {
 public:
  float orthographicSize() const { return orthographicSize_; }
  // Sizes <= 0 or non-finite are ignored: the view would collapse or flip.
  void SetOrthographicSize(float size);

  // Screen pixels (origin bottom left) to world units, and back.
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // World units per screen pixel.
  float WorldUnitsPerPixel() const;

 private:
  float orthographicSize_ = 5;
};

// The camera tagged "MainCamera", searched for only when the one `kept` is gone or hidden
// (the search walks the whole scene); null when there is none.
Camera* MainCamera(Scene& scene, Ref<Camera>& kept);

}  // namespace engine

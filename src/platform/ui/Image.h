#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A sprite in a widget's rectangle. A filled image shows only a part of itself, from 0
// (nothing) to 1 (all): gauges and countdown dials. A sliced image stretches only the
// middle of its sprite, keeping the sprite's border (shrunk to fit a small rectangle).
class Image final : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Vertical;
  bool preserveAspect = false;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

  float fillAmount() const { return fillAmount_; }
  // Kept in [0, 1]; NaN leaves it unchanged.
  void SetFillAmount(float amount);

 private:
  SpritePtr sprite_;
  float fillAmount_ = 1;
};

}  // namespace engine

#pragma once

#include "platform/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's place in the world, tinted, in sorting order (higher on
// top; equal orders keep hierarchy order).
class SpriteRenderer final : public ComponentOf<SpriteRenderer>, public Tinted {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color color() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  SpritePtr sprite_;
  Color color_;
  int sortingOrder_ = 0;
};

}  // namespace engine

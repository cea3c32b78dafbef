#pragma once

#include <memory>
#include <string>

#include "platform/Vec2.h"

namespace engine {

// A named image: a region of the one texture atlas. Sprites are shared, immutable values;
// components hold them by pointer and compare them by identity.
struct Sprite {
  std::string name;
  // Size of the image in pixels; in world units it is size / pixelsPerUnit.
  Vec2 size{100, 100};
  float pixelsPerUnit = 100;
  // Normalised point of the image that sits on the object's position.
  Vec2 pivot{0.5f, 0.5f};
  // Region in the atlas, normalised texture coordinates; filled when the atlas is packed.
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  // Pixels on every side that a sliced image keeps unstretched: rounded corners.
  float border = 0;

  Vec2 worldSize() const { return size * (1.0f / pixelsPerUnit); }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine

#pragma once

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/render/Atlas.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"

namespace content {

// The sprites and sounds that prefabs are built with, painted and synthesised once at
// start-up; the sprites are regions of one atlas.
struct Art {
  engine::SpritePtr pentagon;                     // bases, fill gauges and team sprites
  engine::SpritePtr glow;                         // back lights
  engine::SpritePtr circle;                       // packets
  engine::SpritePtr ring;                         // the reach indicator
  engine::SpritePtr spark;                        // particle effects
  engine::SpritePtr avatar;                       // team avatars
  std::array<engine::SpritePtr, 4> abilityIcons;  // attack, defence, speed, generation
  engine::SpritePtr panel;                        // widget backgrounds
  engine::SpritePtr infinite;                     // the infinite launcher's icon
  engine::AudioClipPtr captureSound;
  engine::AudioClipPtr selectSound;  // an origin is selected
  engine::AudioClipPtr launchSound;  // a launch is ordered
  engine::Font font;                 // labels; not loaded when the font file is missing
  std::string fontError;
  engine::Atlas atlas;  // the pixels of every sprite above, and the font's
};

Art MakeArt();

}  // namespace content

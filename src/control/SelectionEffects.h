#pragma once

#include <cstdint>

#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class Base;

// The Base on a base object, or a MissingReference.
Base& BaseOf(engine::GameObject& object);

// The selection effects every controller shares: a selected origin shows its reach circle
// and plays its origin and range effects; dropping it stops them and hides the circle.
void MarkOrigin(Base& base);
void UnmarkOrigin(Base& base);
// The same on the two effects of any kind of base (the reach circle is under `range`).
void MarkOrigin(engine::ParticleEffect& range, engine::ParticleEffect& origin);
void UnmarkOrigin(engine::ParticleEffect& range, engine::ParticleEffect& origin);
// Plays a controller's selection sound through the sound source on its object, if any.
void PlayClip(engine::GameObject& speaker, const engine::AudioClipPtr& clip);
// The packets a launch slider's value orders: truncated toward zero, kept within what a
// count can hold.
int32_t PacketCount(float sliderValue);

}  // namespace game

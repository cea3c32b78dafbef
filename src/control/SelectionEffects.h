#pragma once

#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"

namespace game {

class Base;

// The Base on a base object, or a MissingReference.
Base& BaseOf(engine::GameObject& object);

// The selection effects every controller shares: a selected origin shows its reach circle
// and plays its origin and range effects; dropping it stops them and hides the circle.
void MarkOrigin(Base& base);
void UnmarkOrigin(Base& base);
// Plays a controller's selection sound through the sound source on its object, if any.
void PlayClip(engine::GameObject& speaker, const engine::AudioClipPtr& clip);

}  // namespace game

#pragma once

#include "platform/render/Color.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;

// The launch slider along the bottom of `canvas`: "SliderLanzamiento", 1 to 100 in whole
// numbers, its fill in `color` and its count beside it, driven by SliderLanzamiento for
// `team`. Returns the slider's object.
engine::GameObject& AddLaunchSlider(engine::Scene& scene, engine::GameObject& canvas,
                                    engine::GameObject& team, engine::Color color, const Art& art);

}  // namespace content

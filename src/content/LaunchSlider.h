#pragma once

#include <string>

#include "platform/render/Color.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;

// How wide the launch count stands beside the slider, in canvas units: 44 CSS pixels on a
// phone 390 tall.
inline constexpr float kLaunchCountWidth = 120;

// What a packet carries, under the count of packets: "× 10".
std::string PacketTroopsCaption();

// The launch slider along the bottom of `canvas`: "SliderLanzamiento", 1 to 100 in whole
// numbers, its fill in `color` and its count beside it ("NLANZAMIENTO", driven by
// SliderLanzamiento for `team`) over the troops each packet carries ("PacketTroops").
// Returns the slider's object.
engine::GameObject& AddLaunchSlider(engine::Scene& scene, engine::GameObject& canvas,
                                    engine::GameObject& team, engine::Color color, const Art& art);

}  // namespace content

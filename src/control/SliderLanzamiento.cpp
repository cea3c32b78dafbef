/*
 * Sets a slider's starting value and fill colour, then copies its value to a label each frame. The
 * colour is read once in Start, so a later change of team colour shows only if CorreccionColor is
 * called again.
 */
#include "control/SliderLanzamiento.h"

#include <cmath>
#include <string>

#include "battle/PlayerStats.h"
#include "control/TeamColorSource.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

using engine::Require;

void SliderLanzamiento::Start() {
  SliderValue->SetValue(40.0f);
  CorreccionColor();
}

void SliderLanzamiento::Update() {
  // Truncated toward zero: 12.7 shows 12, -3.5 shows -3.
  NLANZAMIENTO->SetText(std::to_string(static_cast<long long>(std::trunc(SliderValue->value()))));
}

void SliderLanzamiento::CorreccionColor() {
  engine::Image& fill =
      Require(ZonaRellenar->GetComponentInChildren<engine::Image>(), "fill image");
  engine::Color color;
  // PlayerStats wins if both are present; a team object with neither fails in Require.
  if (auto* stats = Equipo->GetComponent<PlayerStats>()) {
    color = stats->colorEquipo;
  } else {
    color = Require(Equipo->GetComponent<TeamColorSource>(), "team statistics on the team object")
                .TeamColor();
  }
  fill.SetColor(color);
}

}  // namespace game

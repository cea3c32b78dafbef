#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The launch slider: starts at 40, labels its value as a whole number every frame, and
// wears the human team's colour on its fill.
class SliderLanzamiento final : public engine::ComponentOf<SliderLanzamiento> {
 public:
  engine::Ref<engine::Text> NLANZAMIENTO;
  engine::Ref<engine::Slider> SliderValue;
  engine::Ref<engine::GameObject> ZonaRellenar;
  engine::Ref<engine::GameObject> Equipo;

  // Tints the fill once with the team's colour.
  void CorreccionColor();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(NLANZAMIENTO)(SliderValue)(ZonaRellenar)(Equipo);
  }
};

}  // namespace game

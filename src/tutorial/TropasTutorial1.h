#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A troop packet of the guided first battle: once it has left its origin, a tutorial base
// it touches is reinforced (own) or loses the packet's value (any other), and is captured
// when that leaves it at the packet's value or below. No critical roll, no defence, no
// value label, and nothing added to a base it captures.
class TropasTutorial1 final : public engine::ComponentOf<TropasTutorial1> {
 public:
  int32_t Valor() const { return valor; }
  void Valor(int32_t value) { valor = value; }
  int32_t Ataque() const { return ataque; }
  void Ataque(int32_t value) { ataque = value; }
  engine::GameObject* Duenio() const { return duenio.Get(); }
  void Duenio(engine::GameObject* value) { duenio = value; }
  bool armed() const { return salida; }
  bool touchedAPacket() const { return aliado; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(duenio); }

 private:
  int32_t valor = 0;
  int32_t ataque = 0;
  bool salida = false;
  bool aliado = false;
  bool resolved = false;  // a second base touched in the same step must not count again
  engine::Ref<engine::GameObject> duenio;
};

}  // namespace game

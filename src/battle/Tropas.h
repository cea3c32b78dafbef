#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class RichText;
}  // namespace engine

namespace game {

// A troop packet in flight. It does nothing while it flies; when it touches a base after
// leaving its origin, it reinforces a base of its own team or damages any other, captures
// the base if its troops have fallen to the packet's value or below, and destroys itself.
class Tropas final : public engine::ComponentOf<Tropas> {
 public:
  engine::Ref<engine::RichText> Texto;

  int32_t Valor() const { return valor; }
  void Valor(int32_t value) { valor = value; }
  int32_t Ataque() const { return ataque; }
  void Ataque(int32_t value) { ataque = value; }
  engine::GameObject* Duenio() const { return duenio.Get(); }
  void Duenio(engine::GameObject* value) { duenio = value; }
  bool armed() const { return salida; }

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(Texto)(duenio); }

 private:
  int32_t Critical();
  void DestruyeTropa();

  int32_t valor = 0;
  int32_t ataque = 0;
  bool salida = false;
  bool aliado = false;
  bool resolved = false;  // a second base touched in the same step must not count again
  engine::Ref<engine::GameObject> duenio;
};

// The critical multiplier for a roll k in [0, 100]: 2 below 5, 5 below 9, 10 up to 10,
// else 1.
int32_t CriticalForRoll(int32_t k);

}  // namespace game

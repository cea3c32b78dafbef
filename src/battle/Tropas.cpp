/*
 * Resolves a packet's contact with a base. The first trigger exit arms it; the next contact with a
 * base either reinforces that base or deals damage, then tests for capture and ends the packet.
 * Defence lowers the attack only when the base is already captured.
 */
#include "battle/Tropas.h"

#include <algorithm>
#include <string>

#include "battle/Base.h"
#include "battle/Int32.h"
#include "battle/PlayerStats.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RichText.h"

namespace game {

using engine::GameObject;
using engine::Require;

int32_t CriticalForRoll(int32_t k) {
  if (k < 5) return 2;
  if (k < 9) return 5;
  if (k <= 10) return 10;
  return 1;
}

void Tropas::Start() {
  Texto->SetText(std::to_string(valor));
}

void Tropas::OnTriggerExit2D(engine::Collider2D*) {
  salida = true;
}

int32_t Tropas::Critical() {
  // Truncated toward zero, as the roll is never negative.
  return CriticalForRoll(static_cast<int32_t>(scene().random().Range(0, 100)));
}

void Tropas::OnTriggerEnter2D(engine::Collider2D& other) {
  // Until the packet has left a collider it ignores contacts, so overlapping its origin at launch
  // has no effect.
  if (!salida || resolved) return;
  Base* touched = other.gameObject().GetComponent<Base>();
  if (touched == nullptr) return;
  Base& origin = Require(duenio->GetComponent<Base>(), "Base on the packet's origin");
  GameObject* team = origin.DuenioBase1();

  GameObject* owner = touched->DuenioBase1();
  if (touched->Capturado1() && owner == team) {
    touched->Ntropas1(SaturatingAdd(touched->Ntropas1(), valor));
  } else if (touched->Capturado1()) {
    auto& defender =
        Require(Require(owner, "owner of the touched base").GetComponent<PlayerStats>(),
                "PlayerStats of the touched base's owner");
    // An attack of 5 against a defence of 3 leaves 2; with a multiplier of 2 and a value of 10 the
    // damage is 40. The floor at 0 keeps a stronger defence from making the damage negative.
    int32_t d = std::max(0, SaturatingSub(ataque, defender.Defensa()));
    int32_t m = Critical();
    touched->RecibeDamage(SaturatingMul(SaturatingMul(m, d), valor));
    if (d == 0) touched->ShowBlocked();  // the defence held: the player sees why
  } else {
    int32_t m = Critical();
    touched->RecibeDamage(SaturatingMul(SaturatingMul(valor, ataque), m));
  }

  // Reads the troops again after the hit, so the same packet can both damage and capture.
  if (touched->Ntropas1() <= valor) {
    touched->DuenioBase1(Require(team, "team of the packet"));
    touched->Ntropas1(SaturatingAdd(touched->Ntropas1(), valor));
  }
  DestruyeTropa();
}

void Tropas::DestruyeTropa() {
  resolved = true;
  scene().Destroy(gameObject());
}

}  // namespace game

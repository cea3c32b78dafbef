/*
 * Settles what a packet does on trigger contact: the exit handler arms it, and the enter handler
 * applies one hit to a base, then destroys the packet.
 */
#include "tutorial/TropasTutorial1.h"

#include "battle/Int32.h"
#include "battle/Tropas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "tutorial/BaseTutorial1.h"

namespace game {

using engine::GameObject;
using engine::Require;

void TropasTutorial1::OnTriggerExit2D(engine::Collider2D*) {
  salida = true;
}

void TropasTutorial1::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!salida || resolved) return;
  GameObject& touched = other.gameObject();
  BaseTutorial1* base = touched.GetComponent<BaseTutorial1>();
  bool packet = touched.GetComponent<TropasTutorial1>() != nullptr ||
                touched.GetComponent<Tropas>() != nullptr;
  if (packet || base == nullptr) {
    aliado = true;  // it flies on, whatever it met
    return;
  }
  // The team is read from the origin at impact, not at launch, so a packet fights for whoever
  // holds its origin by then.
  GameObject* team = TutorialBaseOf(Require(duenio.Get(), "the packet's origin")).DuenioBase1();
  if (base->Capturado1() && base->DuenioBase1() == team) {
    base->Ntropas1(SaturatingAdd(base->Ntropas1(), valor));
  } else {
    // With valor 5 and ataque 2, a base of 12 drops to 2; as 2 <= 5, the test below hands it over.
    base->Ntropas1(SaturatingSub(base->Ntropas1(), SaturatingMul(valor, ataque)));
  }
  aliado = false;
  // The captured base keeps what the hit left it: nothing is added after a capture.
  if (base->Ntropas1() <= valor) base->DuenioBase1(Require(team, "team of the packet"));
  resolved = true;
  scene().Destroy(gameObject());
}

}  // namespace game

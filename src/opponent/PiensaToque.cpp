// The thinking step of a computer player: the strongest of its bases that can reach a base
// it does not own attacks the preferred target it is strong enough to take.
#include <vector>

#include "battle/Base.h"
#include "battle/Int32.h"
#include "battle/PlayerStats.h"
#include "control/Mapping1.h"
#include "opponent/IAADICIONAL.h"
#include "platform/GameObject.h"

namespace game {

using engine::GameObject;
using engine::Require;

namespace {

Base& BaseOf(GameObject& object) {
  return Require(object.GetComponent<Base>(), "Base");
}

}  // namespace

void IAADICIONAL::PiensaToque() {
  GameObject& self = gameObject();
  std::vector<GameObject*> candidates;
  for (const auto& entry : Team()) {
    GameObject& base = *entry;
    for (const auto& reachable : Mapping1::Destinos(base)) {
      if (BaseOf(*reachable).DuenioBase1() != &self) {
        candidates.push_back(&base);
        break;
      }
    }
  }
  if (candidates.empty()) return;

  GameObject* origin = candidates.front();
  for (GameObject* candidate : candidates) {
    if (BaseOf(*candidate).Ntropas1() > BaseOf(*origin).Ntropas1()) origin = candidate;
  }

  Base& from = BaseOf(*origin);
  int32_t attack = Require(Require(from.DuenioBase1(), "origin owner").GetComponent<PlayerStats>(),
                           "PlayerStats of the origin's owner")
                       .Ataque();
  int32_t strength = WrapMul(from.Ntropas1(), attack);
  std::vector<GameObject*> kept;
  for (const auto& reachable : Mapping1::Destinos(*origin)) {
    Base& target = BaseOf(*reachable);
    if (strength >= target.Ntropas1() && target.DuenioBase1() != &self)
      kept.push_back(reachable.Get());
  }

  for (const char* type : PrioridadDeCaptura) {
    for (GameObject* target : kept) {
      if (BaseOf(*target).Tipo() == type) {
        mMejorDestino = target;
        ControlSeleccion(*origin, Team());
        return;
      }
    }
  }
}

}  // namespace game

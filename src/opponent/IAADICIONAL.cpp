/*
 * Runs a computer player's turns from Update and carries out its selections and launches. A due
 * turn with a stored target goes to EjecutaToque, one with neither target nor origin to
 * PiensaToque, and both act through ControlSeleccion, where mPuntoOrigen decides between selecting
 * and launching. Selecting refills mPuntosDestinoPosibles, the list a launch target must be in.
 */
#include "opponent/IAADICIONAL.h"

#include <algorithm>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/PlayerStats.h"
#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"

namespace game {

using engine::GameObject;
using engine::Require;

const TeamList& IAADICIONAL::Team() const {
  return Require(gameObject().GetComponent<PlayerStats>(), "PlayerStats beside IAADICIONAL")
      .BasesConquistadas();
}

void IAADICIONAL::Start() {
  BaseOf(*BaseInicial).DuenioBase1(gameObject());
  mAlcance.Reserve(scene(), &mPuntosDestinoPosibles);
  mEleccion.Reserve(scene());
}

void IAADICIONAL::Update() {
  if (play) {
    // Checked on each frame, not only on due turns; DessapearPlayer clears play, so the defeat is
    // logged once.
    if (Team().empty()) DessapearPlayer();
    auto& director = Require(GM->GetComponent<GameManager>(), "GameManager on GM");
    if (director.EstadoPartida != GameManager::kEnded) {
      // The frame that passes TimeThink only adds its time, and the turn falls on the next one:
      // with TimeThink 1 and frames of 0.4 s the timer reads 0.4, 0.8, 1.2, and the fourth update
      // plays.
      if (mTimer <= TimeThink) {
        mTimer += scene().time().deltaTime();
      } else {
        if (mMejorDestino) {
          EjecutaToque();
        } else if (!mPuntoOrigen) {
          PiensaToque();
        }
        mTimer = 0.0f;
      }
    }
  }
  RubbishController();
}

void IAADICIONAL::DessapearPlayer() {
  scene().log().Write("Bien jugado, he perdido - ", gameObject().name());
  vencido = true;
  play = false;
  if (GameObject* physics = Phisics.Get()) physics->SetActive(false);
}

void IAADICIONAL::EjecutaToque() {
  GameObject* target = mMejorDestino.Get();
  if (target == nullptr) return;
  // Read at launch, so troops the target gained or lost since the thinking turn count. The
  // division truncates: 23 troops give 4, and fewer than 5 give 0.
  ValueLaunch = BaseOf(*target).Ntropas1() / 5;
  if (mPuntoOrigen) {
    ControlSeleccion(*target, Team());
  }
  // With its origin lost since the thinking turn, the stored target is dropped rather than
  // selected as an origin (which could freeze the player): the next due turn thinks again.
  mMejorDestino = nullptr;
}

void IAADICIONAL::ControlSeleccion(GameObject& Seleccionado, const TeamList& /*Equipo*/) {
  try {
    GameObject* selected = mPuntoOrigen.Get();
    if (selected == nullptr) {
      Select(Seleccionado);
    } else if (&Seleccionado == selected) {
      UnmarkOrigin(BaseOf(*selected));
      mPuntoOrigen = nullptr;
    } else if (mPuntosDestinoPosibles) {
      const auto& reachable = *mPuntosDestinoPosibles;
      if (std::any_of(reachable.begin(), reachable.end(),
                      [&](const auto& entry) { return entry.Get() == &Seleccionado; }))
        Launch(Seleccionado);
    }
  } catch (const std::exception&) {
    // The guard: whatever went wrong, the selection is dropped, silently.
    lanzado = false;
    // Unmarking may throw as well, so it has its own guard and the origin is cleared whatever
    // happens.
    if (GameObject* selected = mPuntoOrigen.Get()) {
      if (auto* base = selected->GetComponent<Base>()) {
        try {
          UnmarkOrigin(*base);
        } catch (const std::exception&) {
        }
      }
    }
    mPuntoOrigen = nullptr;
  }
}

void IAADICIONAL::Select(GameObject& base) {
  Base& chosen = BaseOf(base);
  // Stored before the effects and the sound, so that if one of them throws, the guard in
  // ControlSeleccion still finds the origin to unmark.
  mPuntoOrigen = base;
  MarkOrigin(chosen);
  PlayClip(gameObject(), Clicker);
  mAlcance.Refill(base, mPuntosDestinoPosibles);
}

void IAADICIONAL::Launch(GameObject& target) {
  lanzado = true;
  mPuntoDestino = target;
  MarkDestination(*BaseOf(target).DestinoParticle, OwnerColor(BaseOf(*mPuntoOrigen)));
  PlayClip(gameObject(), DesClicker);
  BaseOf(*mPuntoOrigen).LanzarTropas(target, ValueLaunch, false);
  // Cleared only now, because the marker's colour and the launch itself both read the origin.
  mPuntoOrigen = nullptr;
  mAlcance.Drop(mPuntosDestinoPosibles);
  mPuntoDestino = nullptr;
  lanzado = false;
}

void IAADICIONAL::DesSelect() {
  if (GameObject* selected = mPuntoOrigen.Get()) UnmarkOrigin(BaseOf(*selected));
  mPuntoOrigen = nullptr;
}

// Drops an origin captured by someone else between the thinking turn and the launch. The stored
// target stays, and EjecutaToque discards it on the next due turn.
void IAADICIONAL::RubbishController() {
  GameObject* selected = mPuntoOrigen.Get();
  if (selected != nullptr && BaseOf(*selected).DuenioBase1() != &gameObject()) DesSelect();
}

void IAADICIONAL::VisitRefs(engine::RefVisitor& visit) {
  visit(BaseInicial)(Phisics)(GM)(mPuntoOrigen)(mPuntoDestino)(mMejorDestino);
  if (mPuntosDestinoPosibles) visit(*mPuntosDestinoPosibles);
}

}  // namespace game

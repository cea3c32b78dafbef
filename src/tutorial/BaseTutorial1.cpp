/*
 * Runs a tutorial base frame by frame: it shows the troop count, runs troop generation and sends
 * packets while a launch order is pending. LanzarTropas only records the destination and the
 * packet count; Update then sends at most one packet a frame until the count runs out. DuenioBase1
 * changes the owner and keeps the director's team lists in step with it. A launch needs both an
 * owner and a destination to be set.
 */
#include "tutorial/BaseTutorial1.h"

#include <limits>

#include "battle/BaseRules.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tutorial/GameManagerTutorial1.h"
#include "tutorial/PlayerStatsTutorial1.h"
#include "tutorial/TropasTutorial1.h"

namespace game {

using engine::GameObject;
using engine::Image;
using engine::Require;

namespace {

Image& ImageOf(const engine::Ref<GameObject>& object, const char* role) {
  return Require(object->GetComponent<Image>(), role);
}

PlayerStatsTutorial1& StatsOf(GameObject& team) {
  return Require(team.GetComponent<PlayerStatsTutorial1>(),
                 "PlayerStatsTutorial1 on the team object");
}

GameManagerTutorial1& DirectorOn(GameObject& holder) {
  return Require(holder.GetComponent<GameManagerTutorial1>(), "GameManagerTutorial1");
}

}  // namespace

BaseTutorial1& TutorialBaseOf(GameObject& object) {
  return Require(object.GetComponent<BaseTutorial1>(), "BaseTutorial1");
}

void BaseTutorial1::Start() {
  incremento = 1;
  // ActualizarDatos uses this label every frame without a check, so a base needs a Text among its
  // children.
  labelTropas = gameObject().GetComponentInChildren<engine::Text>();
}

void BaseTutorial1::Update() {
  // The display comes first, so it shows the count as it stood before this frame's generation and
  // launch.
  ActualizarDatos();
  Generacion();
  ProcesoLanzarTropas();
}

void BaseTutorial1::ActualizarDatos() {
  labelTropas->SetText(std::to_string(Ntropas));
  // Both numbers are cast so that the fraction survives: 300 of 5000 fills 0.06, where integer
  // division would give 0.
  ImageOf(imageFill, "fill image")
      .SetFillAmount(static_cast<float>(Ntropas) / static_cast<float>(MaxTropas));
}

void BaseTutorial1::Generacion() {
  GenerateTroops(Capturado, scene().time().deltaTime(), secondsToCount, incremento, MaxTropas,
                 secondsCounter, Ntropas);
}

void BaseTutorial1::ProcesoLanzarTropas() {
  if (!LaunchTickDue(contadorLanzamientoVigente, scene().time().deltaTime(), StoCount, SCounter))
    return;
  LanzaTropa();
  SCounter = 0;
  // When LanzaTropa has just ended the order by writing 0, this leaves -1, so a finished order can
  // stand below zero.
  contadorLanzamientoVigente -= 1;  // infinity stays infinity
}

// Sends one packet: copies the template, dresses the copy in the owner's colour and sprite, loads
// it with troops taken from this base and sets it moving. From a base at (1, 1) to a target at (4,
// 5) the velocity is (3, 4), which covers the gap in one second.
void BaseTutorial1::LanzaTropa() {
  // Everything the packet needs is checked first, so a failure leaves no stray packet.
  PlayerStatsTutorial1& owner = StatsOf(*DuenioBase);
  GameObject& destination = *Destinoc;
  GameObject& packetTemplate = Tropa->gameObject();

  GameObject& packet = scene().Instantiate(packetTemplate, gameObject().position(), direccion0);
  packet.SetActive(true);
  auto& tropas = Require(packet.GetComponent<TropasTutorial1>(), "TropasTutorial1 on the packet");
  tropas.Duenio(&gameObject());
  auto& look = Require(packet.GetComponent<engine::SpriteRenderer>(), "packet sprite renderer");
  look.SetColor(owner.ColorEquipo());
  look.SetSprite(owner.spriteEquipo);
  tropas.Ataque(1);
  bool lastPacket = false;
  tropas.Valor(TakePacketTroops(Ntropas, lastPacket));
  if (lastPacket) contadorLanzamientoVigente = 0;  // the launch ends after this empty packet
  // No speed factor: whatever the distance, the packet arrives after one second.
  Require(packet.GetComponent<engine::Rigidbody2D>(), "packet body")
      .SetVelocity(destination.position() - gameObject().position());
}

// Replaces an order still running instead of queueing behind it. It also puts out the selection
// marks of this base, so the caller need not deselect it.
void BaseTutorial1::LanzarTropas(GameObject& PuntoDestino, int32_t sliderValue, bool Infinite) {
  RangoParticle->Stop();
  if (auto* range = RangoParticle->gameObject().GetComponentInChildren<Image>())
    range->SetEnabled(false);
  Destinoc = PuntoDestino;
  // Subtracting 1 leaves infinity unchanged, so an unlimited order lasts until LanzaTropa writes 0
  // or the counter is set anew.
  contadorLanzamientoVigente =
      Infinite ? std::numeric_limits<float>::infinity() : static_cast<float>(sliderValue);
  OrigenParticle->Stop();
}

void BaseTutorial1::DuenioBase1(GameObject& value) {
  // What the capture needs is checked before anything changes.
  StatsOf(value);
  GameObject& director = Require(scene().Find("GameManager"), "object \"GameManager\"");
  GameManagerTutorial1& tutorial = DirectorOn(director);
  // A base without an owner is in neither list and its Manejador may still be empty, so the
  // removal is skipped. Otherwise the old director is asked, before Manejador is replaced below.
  if (DuenioBase) {
    GameManagerTutorial1& previous = DirectorOn(*Manejador);
    if (previous.Equipo1.Contains(gameObject())) {
      previous.Equipo1.Remove(gameObject());
    } else if (previous.Equipo2.Contains(gameObject())) {
      previous.Equipo2.Remove(gameObject());
    }
  }
  DuenioBase = value;
  Capturado = true;
  Manejador = director;
  // Between the removal and the addition: the base counts in neither team here, and the
  // director refreshes the labels again every frame.
  tutorial.ActualizarDatosHUD();
  // An owner other than Jugador1 counts as the second team.
  if (&value == tutorial.Jugador1.Get()) {
    tutorial.Equipo1.Add(gameObject());
  } else {
    tutorial.Equipo2.Add(gameObject());
  }
  // Must follow the assignment of DuenioBase, from which it takes the new colour and sprite.
  SetAparence();
  // Every capture sounds, a team's first base included.
  if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
  CapturedParticle->Play();
  DestinoParticle->Stop();
  OrigenParticle->Stop();
  RangoParticle->Stop();
  // While the conquest step is pending, a capture by either team completes it and arms the victory
  // step; at other times the flags stay as they are.
  if (tutorial.event_Conquista) {
    tutorial.event_Conquista = false;
    tutorial.Step_Conquista->SetActive(false);
    tutorial.event_Victoria = true;
  }
}

void BaseTutorial1::SetAparence() {
  PlayerStatsTutorial1& owner = StatsOf(*DuenioBase);
  ImageOf(imageFill, "fill image").SetColor(owner.ColorEquipo());
  ImageOf(BackLigth, "back light image").SetColor(owner.ColorEquipo());
  Require(gameObject().GetComponent<engine::SpriteRenderer>(), "base sprite renderer")
      .SetSprite(owner.spriteEquipo);
  ImageOf(imageFill, "fill image").SetSprite(owner.spriteEquipo);
}

// Each Ref field of the class is passed on here, so a new one has to be added too.
void BaseTutorial1::VisitRefs(engine::RefVisitor& visit) {
  visit(imageFill)(BackLigth)(IdentifiedType)(RangoParticle)(OrigenParticle)(DestinoParticle);
  visit(CapturedParticle)(Tropa)(Manejador)(Jugador1)(labelTropas)(DuenioBase)(Destinoc);
}

}  // namespace game

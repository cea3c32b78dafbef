/*
 * Runs one base of a battle: it holds a troop count, grows it, sends it out in packets, takes hits
 * and changes hands. LanzarTropas only records an order; Update then spends it, one packet at a
 * time, through ProcesoLanzarTropas and LanzaTropa. RecibeDamage and ShowBlocked raise the hit
 * marks that Update ages on game time. DuenioBase1 moves the base between teams, and the owner's
 * PlayerStats supplies the colour, sprite, attack and speed used everywhere else, so an owner must
 * be set before a launch.
 */
#include "battle/Base.h"

#include <algorithm>
#include <limits>

#include "battle/AbilityType.h"
#include "battle/BaseRules.h"
#include "battle/InfiniteLauncher.h"
#include "battle/Int32.h"
#include "battle/PlayerStats.h"
#include "battle/Tropas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace game {

using engine::GameObject;
using engine::Image;
using engine::Require;

namespace {

Image& ImageOf(const engine::Ref<GameObject>& object, const char* role) {
  return Require(object->GetComponent<Image>(), role);
}

PlayerStats& StatsOf(GameObject& team) {
  return Require(team.GetComponent<PlayerStats>(), "PlayerStats on the team object");
}

}  // namespace

void Base::Start() {
  incremento = 1;
  labelTropas = gameObject().GetComponentInChildren<engine::Text>();
  KeepSpares();
}

// Made before play, so that launches and hits in play allocate nothing. A packet's velocity
// is the way to its target times its team's speed, at least 1: it lands within a second.
// A base launches once a launch period at most, and at most once a frame.
void Base::KeepSpares() {
  if (engine::Rigidbody2D* packet = Tropa.Get()) {
    // With StoCount 0.25 this gives 4 launches a second, if the cap is higher, so 6 spares: one
    // second's packets plus two. The cap keeps a tiny StoCount from asking for a huge number.
    const float launchesPerSecond = std::min(1 / StoCount, kFramesPerSecondForSpares);
    const auto inFlight = static_cast<size_t>(launchesPerSecond) + 2;
    scene().AddSpareClones(packet->gameObject(), inFlight);
    scene().physics().ReserveMovers(inFlight);
  }
  // One label at a time: hits while it shows add to it.
  if (engine::RichText* label = TextoDamage.Get())
    scene().AddSpareClones(label->gameObject(), 1, label->gameObject().parent());
}

// The label and fill are refreshed first, so they show the count as it stood before this frame's
// growth and launch.
void Base::Update() {
  ActualizarDatos();
  Generacion();
  ProcesoLanzarTropas();
  AgeHitMarks();
}

void Base::ActualizarDatos() {
  labelTropas->SetText(std::to_string(Ntropas));
  // Both counts become floats before dividing: 15 of 60 fills 0.25, where integer division would
  // give 0.
  ImageOf(imageFill, "fill image")
      .SetFillAmount(static_cast<float>(Ntropas) / static_cast<float>(MaxTropas));
}

void Base::Generacion() {
  GenerateTroops(Capturado, scene().time().deltaTime(), secondsToCount, incremento, MaxTropas,
                 secondsCounter, Ntropas);
}

void Base::ProcesoLanzarTropas() {
  if (!LaunchTickDue(contadorLanzamientoVigente, scene().time().deltaTime(), StoCount, SCounter))
    return;
  LanzaTropa();
  // Zeroed rather than reduced by StoCount, so time beyond the period is dropped and a long frame
  // sends one packet, not a burst.
  SCounter = 0;
  contadorLanzamientoVigente -= 1;  // infinity stays infinity
}

void Base::LanzaTropa() {
  // Everything the packet needs is checked first, so a failure leaves no stray packet.
  PlayerStats& owner = StatsOf(*DuenioBase);
  GameObject& destination = *Destinoc;
  GameObject& packetTemplate = Tropa->gameObject();

  GameObject& packet = scene().Instantiate(packetTemplate, gameObject().position(), direccion0);
  packet.SetActive(true);
  Tropas& tropas = Require(packet.GetComponent<Tropas>(), "Tropas on the packet");
  tropas.Duenio(&gameObject());
  auto& look = Require(packet.GetComponent<engine::SpriteRenderer>(), "packet sprite renderer");
  look.SetColor(owner.ColorEquipo());
  look.SetSprite(owner.spriteEquipo);
  tropas.Ataque(owner.Ataque());
  bool lastPacket = false;
  // The count leaves the base as the packet departs, not when it lands.
  tropas.Valor(TakePacketTroops(Ntropas, lastPacket));
  if (lastPacket) contadorLanzamientoVigente = 0;  // the launch ends after this empty packet
  // The distance cancels out: at Velocidad 2, a target 6 units away gives 12 units a second and
  // one 12 units away gives 24, and both are reached in half a second.
  engine::Vec2 velocity =
      (destination.position() - gameObject().position()) * static_cast<float>(owner.Velocidad());
  Require(packet.GetComponent<engine::Rigidbody2D>(), "packet body").SetVelocity(velocity);
}

// A new order replaces the destination and the packets still owed; packets already flying keep the
// velocity they left with. For an infinite order sliderValue is ignored, and the owner's
// InfiniteLauncher, if it has one, is switched off once the order is taken.
void Base::LanzarTropas(GameObject& PuntoDestino, int32_t sliderValue, bool Infinite) {
  RangoParticle->Stop();
  if (auto* range = RangoParticle->gameObject().GetComponentInChildren<Image>())
    range->SetEnabled(false);
  Destinoc = PuntoDestino;
  contadorLanzamientoVigente =
      Infinite ? std::numeric_limits<float>::infinity() : static_cast<float>(sliderValue);
  if (Infinite) {
    GameObject* owner = DuenioBase.Get();
    if (auto* launcher = owner != nullptr ? owner->GetComponent<InfiniteLauncher>() : nullptr)
      launcher->DesactivateInfinite();
  }
  OrigenParticle->Stop();
}

// Hits of 20 and then 50 while the label shows read "- 70" at size 50: the numbers add up, but the
// size follows the larger hit and is never below 36.
void Base::RecibeDamage(int32_t Damage) {
  Ntropas = SaturatingSub(Ntropas, Damage);
  if (!damageLabel_) {
    GameObject& templateObject = TextoDamage->gameObject();
    damageLabel_ = scene().Instantiate(templateObject,
                                       Require(templateObject.parent(), "damage label parent"));
    damageShown_ = 0;
    damageSize_ = 0;
  }
  damageShown_ = SaturatingAdd(damageShown_, Damage);
  // Drawn at its biggest hit's size, not the sum's: a stream of packets would fill the screen.
  damageSize_ = std::max(damageSize_, Damage <= 36 ? 36 : Damage);
  // Each hit restarts the label's life, so it goes kDamageSeconds after the last hit, not the
  // first.
  damageAge_ = 0;
  GameObject& label = *damageLabel_;
  auto& text = Require(label.GetComponent<engine::RichText>(), "damage label");
  text.SetText("- " + std::to_string(damageShown_));
  text.SetFontSize(static_cast<float>(damageSize_));
  text.SetColor(damageShown_ == 0 ? noDamageColor : TextoDamage->color());
  if (!label.activeSelf()) {
    label.SetActive(true);  // activation plays its default animation
  } else if (auto* fade = label.GetComponent<engine::Animator>()) {
    fade->Play(fade->GetCurrentStateInfo(0).name, 0);  // from the start again
  }
}

// A repeat while the mark shows restarts its time.
void Base::ShowBlocked() {
  blockedSeconds_ = kBlockedSeconds;
  if (GameObject* mark = blockedMark.Get()) mark->SetActive(true);
}

// On game time, as the hits: a paused match keeps its labels and marks where they are.
void Base::AgeHitMarks() {
  const float seconds = scene().time().deltaTime();
  if (damageLabel_) {
    damageAge_ += seconds;
    if (damageAge_ >= kDamageSeconds) {
      scene().Destroy(*damageLabel_);
      damageLabel_ = nullptr;
    }
  }
  if (blockedSeconds_ > 0) {
    blockedSeconds_ -= seconds;
    if (blockedSeconds_ <= 0) ClearBlocked();
  }
}

void Base::ClearHitMarks() {
  if (damageLabel_) scene().Destroy(*damageLabel_);
  damageLabel_ = nullptr;
  ClearBlocked();
}

void Base::ClearBlocked() {
  blockedSeconds_ = 0;
  if (GameObject* mark = blockedMark.Get()) mark->SetActive(false);
}

// The old owner gives back this base's ability bonus before the new one gains it. Both calls pass
// tipo, so changing the type while the base is owned would take away a different bonus from the
// one given.
void Base::DuenioBase1(GameObject& value) {
  PlayerStats& next = StatsOf(value);  // checked before anything changes
  if (GameObject* current = DuenioBase.Get()) {
    PlayerStats& previous = StatsOf(*current);
    previous.AdiciondeStatsABase(tipo, *this, -1);
    previous.BasesConquistadas().Remove(gameObject());
  }
  DuenioBase = value;
  Capturado = true;
  // Asked before Add below, so that this capture does not count itself.
  if (next.BasesConquistadas().hasEverHeld()) {
    if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
  }
  next.AdiciondeStatsABase(tipo, *this, +1);
  next.BasesConquistadas().Add(gameObject());
  // Reads DuenioBase, so it must follow the assignment above.
  SetAparence();
}

void Base::SetAparence() {
  PlayerStats& owner = StatsOf(*DuenioBase);
  ImageOf(imageFill, "fill image").SetColor(owner.ColorEquipo());
  ImageOf(BackLigth, "back light image").SetColor(owner.ColorEquipo());
  Require(gameObject().GetComponent<engine::SpriteRenderer>(), "base sprite renderer")
      .SetSprite(owner.spriteEquipo);
  ImageOf(imageFill, "fill image").SetSprite(owner.spriteEquipo);
  CapturedParticle->Play();
  DestinoParticle->Stop();
  OrigenParticle->Stop();
  RangoParticle->Stop();
}

// "DEFENSA" is index 1 and shows HabilityIcons[1]. An unknown code is still stored, but the icon
// stays as it was.
void Base::Tipo(const std::string& value) {
  tipo = value;
  int index = AbilityIndex(tipo);
  if (index >= 0) ImageOf(IdentifiedType, "ability icon image").SetSprite(HabilityIcons[index]);
}

void Base::VisitRefs(engine::RefVisitor& visit) {
  visit(imageFill)(BackLigth)(IdentifiedType)(RangoParticle)(OrigenParticle)(DestinoParticle);
  visit(CapturedParticle)(TextoDamage)(blockedMark)(Tropa)(Manejador)(Jugador1)(labelTropas);
  visit(DuenioBase)(Destinoc)(damageLabel_);
}

}  // namespace game

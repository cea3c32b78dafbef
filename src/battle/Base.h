#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class ParticleEffect;
class RichText;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace game {

// A capturable node of the map. Owned, it generates troops on a timer up to its cap; on
// order it launches troop packets, one per launch period, towards a destination; enemy
// packets damage it and capture it. Its owner is a team object (with PlayerStats) or none.
class Base final : public engine::ComponentOf<Base> {
 public:
  // Level data.
  engine::Ref<engine::GameObject> imageFill;
  engine::Ref<engine::GameObject> BackLigth;
  engine::Ref<engine::GameObject> IdentifiedType;
  engine::Ref<engine::ParticleEffect> RangoParticle;
  engine::Ref<engine::ParticleEffect> OrigenParticle;
  engine::Ref<engine::ParticleEffect> DestinoParticle;
  engine::Ref<engine::ParticleEffect> CapturedParticle;
  engine::Ref<engine::RichText> TextoDamage;
  // Shown a moment on a hit that did no damage against the owner's defence.
  engine::Ref<engine::GameObject> blockedMark;
  // The damage label's colour while it shows no damage: a grey, muted beside the damage's.
  engine::Color noDamageColor{0.66f, 0.68f, 0.74f, 1};
  std::array<engine::SpritePtr, 4> HabilityIcons{};
  engine::Ref<engine::Rigidbody2D> Tropa;
  int32_t Generacion_Tropas = 0;
  float secondsToCount = 0.1f;
  int32_t MaxTropas = 5000;
  int32_t Ntropas = 300;
  engine::Ref<engine::GameObject> Manejador;
  engine::Ref<engine::GameObject> Jugador1;
  float StoCount = 0.1f;
  float contadorLanzamientoVigente = 0;

  const std::string& Tipo() const { return tipo; }
  void Tipo(const std::string& value);
  int32_t Ntropas1() const { return Ntropas; }
  void Ntropas1(int32_t value) { Ntropas = value; }
  int32_t Incremento() const { return incremento; }
  void Incremento(int32_t value) { incremento = value; }
  bool Capturado1() const { return Capturado; }
  engine::GameObject* DuenioBase1() const { return DuenioBase.Get(); }
  // The capture sequence: moves the base and its ability effect to `value`'s team.
  void DuenioBase1(engine::GameObject& value);
  engine::GameObject* Destinoc1() const { return Destinoc.Get(); }
  void Destinoc1(engine::GameObject* value) { Destinoc = value; }
  float ContadorLanzamientoVigente() const { return contadorLanzamientoVigente; }
  void ContadorLanzamientoVigente(float value) { contadorLanzamientoVigente = value; }
  int32_t MaxTropas1() const { return MaxTropas; }
  void MaxTropas1(int32_t value) { MaxTropas = value; }

  // Orders a launch of `sliderValue` packets towards `PuntoDestino`, or unlimited ones.
  void LanzarTropas(engine::GameObject& PuntoDestino, int32_t sliderValue, bool Infinite);
  // Hits within kDamageSeconds of each other share one label, which shows their sum at the
  // size of the biggest and fades kDamageSeconds after the last.
  void RecibeDamage(int32_t Damage);
  // A hit whose attack was not above the owner's defence: the shield mark shows a moment.
  void ShowBlocked();
  bool blocked() const { return blockedSeconds_ > 0; }
  // The damage label shown now, or null.
  engine::GameObject* damageLabel() const { return damageLabel_.Get(); }
  // The match is over: no label or mark lingers behind its panel.
  void ClearHitMarks();
  void ProcesoLanzarTropas();
  void LanzaTropa();
  void SetAparence();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void ActualizarDatos();
  void Generacion();
  void AgeHitMarks();
  void KeepSpares();
  void ClearBlocked();

  int32_t incremento = 1;
  engine::Ref<engine::Text> labelTropas;
  float secondsCounter = 0;
  bool Capturado = false;
  engine::Ref<engine::GameObject> DuenioBase;
  float SCounter = 0;
  engine::Ref<engine::GameObject> Destinoc;
  float direccion0 = 0;  // creation rotation of packets (degrees); never changed
  std::string tipo;
  engine::Ref<engine::GameObject> damageLabel_;  // the one shown now, if any
  int32_t damageShown_ = 0;
  int32_t damageSize_ = 0;  // font size of its biggest hit
  float damageAge_ = 0;
  float blockedSeconds_ = 0;  // left to show the shield mark
};

inline constexpr float kDamageSeconds = 0.5f;
inline constexpr float kFramesPerSecondForSpares = 60;
inline constexpr float kBlockedSeconds = 0.6f;

}  // namespace game

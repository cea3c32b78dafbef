#pragma once

#include <cstdint>
#include <string>

#include "control/ReachTarget.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class ParticleEffect;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace game {

// A base of the guided first battle: a Base without an ability, damage labels or an
// infinite launcher. Its packets hit with attack 1 and reach their target in one second.
// The bases of each team are listed by the tutorial director ("GameManager"), and every
// capture refreshes the director's labels and can complete the conquest step.
class BaseTutorial1 final : public engine::ComponentOf<BaseTutorial1>, public ReachTarget {
 public:
  // Level data.
  engine::Ref<engine::GameObject> imageFill;
  engine::Ref<engine::GameObject> BackLigth;
  engine::Ref<engine::GameObject> IdentifiedType;  // carried, never read
  engine::Ref<engine::ParticleEffect> RangoParticle;
  engine::Ref<engine::ParticleEffect> OrigenParticle;
  engine::Ref<engine::ParticleEffect> DestinoParticle;
  engine::Ref<engine::ParticleEffect> CapturedParticle;
  engine::Ref<engine::Rigidbody2D> Tropa;  // the packet template, with TropasTutorial1
  int32_t Generacion_Tropas = 0;           // carried, never read
  float secondsToCount = 0.1f;
  int32_t MaxTropas = 5000;
  int32_t Ntropas = 300;
  // The director's object; every capture sets it to the object named "GameManager".
  engine::Ref<engine::GameObject> Manejador;
  engine::Ref<engine::GameObject> Jugador1;  // carried, never read
  float StoCount = 0.1f;
  float contadorLanzamientoVigente = 0;

  int32_t Ntropas1() const { return Ntropas; }
  void Ntropas1(int32_t value) { Ntropas = value; }
  int32_t Incremento() const { return incremento; }
  void Incremento(int32_t value) { incremento = value; }
  bool Capturado1() const { return Capturado; }
  engine::GameObject* DuenioBase1() const { return DuenioBase.Get(); }
  // The tutorial capture sequence: moves the base to `value`'s list of the director.
  void DuenioBase1(engine::GameObject& value);
  engine::GameObject* Destinoc1() const { return Destinoc.Get(); }
  void Destinoc1(engine::GameObject* value) { Destinoc = value; }
  float ContadorLanzamientoVigente() const { return contadorLanzamientoVigente; }
  void ContadorLanzamientoVigente(float value) { contadorLanzamientoVigente = value; }
  int32_t MaxTropas1() const { return MaxTropas; }
  void MaxTropas1(int32_t value) { MaxTropas = value; }

  // Orders a launch of `sliderValue` packets towards `PuntoDestino`, or unlimited ones.
  void LanzarTropas(engine::GameObject& PuntoDestino, int32_t sliderValue, bool Infinite);
  void ProcesoLanzarTropas();
  void LanzaTropa();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void ActualizarDatos();
  void Generacion();
  void SetAparence();

  int32_t incremento = 1;
  engine::Ref<engine::Text> labelTropas;
  float secondsCounter = 0;
  bool Capturado = false;
  engine::Ref<engine::GameObject> DuenioBase;
  float SCounter = 0;
  engine::Ref<engine::GameObject> Destinoc;
  float direccion0 = 0;  // creation rotation of packets (degrees); never changed
  std::string tipo;      // carried, never read: a tutorial base has no ability
};

// The BaseTutorial1 on a base object, or a MissingReference.
BaseTutorial1& TutorialBaseOf(engine::GameObject& object);

}  // namespace game

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/Mapping1.h"
#include "opponent/TargetEvaluation.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class GameObject;
}

namespace game {

class TeamList;

// A computer opponent. It claims its first base, then plays a turn every TimeThink seconds
// of game time: a thinking turn picks an origin and a target and selects the origin, the
// next turn launches a fifth of the target's troops from it. It selects and launches with
// the same effects and sounds as the human player. Once it owns nothing it is defeated.
class IAADICIONAL final : public engine::ComponentOf<IAADICIONAL> {
 public:
  engine::Ref<engine::GameObject> BaseInicial;
  engine::Ref<engine::GameObject> Phisics;
  int32_t ValueLaunch = 0;
  bool vencido = false;
  engine::AudioClipPtr Clicker;
  engine::AudioClipPtr DesClicker;
  float TimeThink = 0.0f;
  engine::Ref<engine::GameObject> GM;

  static constexpr std::array<const char*, 4> PrioridadDeCaptura = {"GENERACION", "VELOCIDAD",
                                                                    "DEFENSA", "ATAQUE"};

  engine::GameObject* PuntoOrigen() const { return mPuntoOrigen.Get(); }
  engine::GameObject* MejorDestino() const { return mMejorDestino.Get(); }
  void MejorDestino(engine::GameObject* target) { mMejorDestino = target; }
  float Timer() const { return mTimer; }
  bool playing() const { return play; }

  void PiensaToque();
  void EjecutaToque();
  void ControlSeleccion(engine::GameObject& Seleccionado, const TeamList& Equipo);
  void DesSelect();
  void RubbishController();
  void DessapearPlayer();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void Select(engine::GameObject& base);
  void Launch(engine::GameObject& target);
  const TeamList& Team() const;

  bool play = true;
  engine::Ref<engine::GameObject> mPuntoOrigen;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> mPuntosDestinoPosibles =
      std::vector<engine::Ref<engine::GameObject>>{};
  Mapping1 mAlcance;
  MoveScratch mEleccion;
  engine::Ref<engine::GameObject> mPuntoDestino;
  engine::Ref<engine::GameObject> mMejorDestino;
  bool lanzado = false;
  float mTimer = 0.0f;
};

}  // namespace game

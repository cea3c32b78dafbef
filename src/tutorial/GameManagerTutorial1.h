#pragma once

#include <cstdint>

#include "battle/TeamList.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The director of the guided first battle, on the object named "GameManager": gives the
// two teams their first bases ("BaseAliada", "BaseEnemiga"), holds game time while the
// opening plays, shows the hint of the pending step, owns the two team lists and the four
// HUD labels, ends the battle in defeat or victory without the campaign manager, and from
// the victory panel replaces the battle with the abilities screen.
//
// The steps form one chain, one flag pending at a time: touch a base, move the launch
// slider, capture a base, beat the enemy. The controls and the captures complete them.
class GameManagerTutorial1 final : public engine::ComponentOf<GameManagerTutorial1> {
 public:
  static constexpr int32_t kPlaying = 0;
  static constexpr int32_t kEnded = 2;

  engine::Ref<engine::GameObject> Jugador1;  // PlayerStatsTutorial1 and ControlsTutorial1
  engine::Ref<engine::GameObject> Jugador2;  // PlayerStatsTutorial1
  engine::Ref<engine::GameObject> backgroundMusic;
  engine::Ref<engine::Animator> InitialAnimation;  // expected on unscaled time
  engine::Ref<engine::GameObject> Scene_Tutorial2;
  engine::Ref<engine::GameObject> Scene_LevelTemplate;
  engine::Ref<engine::Button> btnMainMenuVictory;
  engine::Ref<engine::Button> btnMainMenuDefeat;  // not bound here
  engine::Ref<engine::GameObject> Step_TouchBase;
  engine::Ref<engine::GameObject> Step_SliderSelector;
  engine::Ref<engine::GameObject> Step_SliderSelectorArrow;
  engine::Ref<engine::GameObject> Step_Conquista;
  engine::Ref<engine::GameObject> Step_Victoria;
  bool event_TouchBase = true;
  bool event_SliderSelector = false;
  bool event_Conquista = false;
  bool event_Victoria = false;
  engine::Ref<engine::GameObject> CanvasPausedMenu;  // not read
  engine::Ref<engine::GameObject> AvatarJugador1;
  engine::Ref<engine::GameObject> AvatarJugador2;
  TeamList Equipo1;
  TeamList Equipo2;
  engine::Ref<engine::GameObject> HUDCantidadTotalAliado;
  engine::Ref<engine::GameObject> HUDCantidadTotalEnemigo;
  int32_t EstadoPartida = kPlaying;
  engine::Ref<engine::GameObject> CVictoria;
  engine::Ref<engine::GameObject> CDerrota;

  bool initialAnimationDone() const { return InitialAnimationDone; }
  // The pending step, 1 to 4, or 0 when no flag is set.
  int32_t PendingStep() const;

  // The two generation labels.
  void ActualizarDatosHUD();
  void CompruebaVictoria();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void InitialAnimationController();
  void TutorialProgress();
  void ActualizarListasTeams();
  void ActualizarTotalHUD();
  static int32_t ExtraeTotal(const TeamList& Equipo);
  void GoToSecondTutorial();

  engine::Ref<engine::GameObject> Base1;
  engine::Ref<engine::GameObject> Base2;
  bool InitialAnimationDone = false;
  engine::Ref<engine::GameObject> HUDGENERACION;
  engine::Ref<engine::GameObject> HUDGENERACIONEN;
};

}  // namespace game

/*
 * Runs the first battle frame by frame: it holds time until the opening has played, shows the
 * pending hint, hands out the team lists, ends the battle when a list is empty and refreshes the
 * labels. Equipo1 and Equipo2 are the shared state: captures move bases between them, the teams
 * read them through BasesConquistadas, and the end of the battle, the generation and the totals
 * are all worked out from them. Start must give out the first bases before Update runs, or
 * CompruebaVictoria would find Equipo1 empty and declare defeat.
 */
#include "tutorial/GameManagerTutorial1.h"

#include "battle/Int32.h"
#include "battle/PlayerStats.h"
#include "campaign/PauseFunctionsButtons.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "tutorial/BaseTutorial1.h"
#include "tutorial/PlayerStatsTutorial1.h"

namespace game {

using engine::GameObject;
using engine::Require;

namespace {

PlayerStatsTutorial1& StatsOf(const engine::Ref<GameObject>& team, const char* role) {
  return Require(team->GetComponent<PlayerStatsTutorial1>(), role);
}

engine::SpriteRenderer& AvatarOf(const engine::Ref<GameObject>& avatar) {
  return Require(avatar->GetComponent<engine::SpriteRenderer>(), "avatar sprite renderer");
}

void Show(const engine::Ref<GameObject>& object, bool shown) {
  object->SetActive(shown);
}

}  // namespace

// Tests the flags in the same order as TutorialProgress, so the number returned matches the hint
// on show.
int32_t GameManagerTutorial1::PendingStep() const {
  if (event_TouchBase) return 1;
  if (event_SliderSelector) return 2;
  if (event_Conquista) return 3;
  if (event_Victoria) return 4;
  return 0;
}

void GameManagerTutorial1::Start() {
  // Clears whatever scale an earlier screen left. The first Update sets it to 0 again unless the
  // opening has already finished.
  scene().time().SetTimeScale(1);
  // Found before the first bases are given out: each capture refreshes these labels.
  HUDGENERACION = scene().Find("HUDGENERACION");
  HUDGENERACIONEN = scene().Find("HUDGENERACIONEN");
  scene().screen().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  Base1 = scene().Find("BaseAliada");
  Base2 = scene().Find("BaseEnemiga");
  PlayerStatsTutorial1& human = StatsOf(Jugador1, "PlayerStatsTutorial1 on Jugador1");
  PlayerStatsTutorial1& computer = StatsOf(Jugador2, "PlayerStatsTutorial1 on Jugador2");
  AvatarOf(AvatarJugador1).SetSprite(human.spriteEquipo);
  AvatarOf(AvatarJugador2).SetSprite(computer.spriteEquipo);
  AvatarOf(AvatarJugador1).SetColor(human.ColorEquipo());
  AvatarOf(AvatarJugador2).SetColor(computer.ColorEquipo());
  // The first bases go through the ordinary capture call, which puts each on its team's list.
  TutorialBaseOf(*Base1).DuenioBase1(*Jugador1);
  TutorialBaseOf(*Base2).DuenioBase1(*Jugador2);
  // Handed over now too: the controls update before the director, and a touch in the
  // battle's first frame needs its team's list.
  ActualizarListasTeams();
  btnMainMenuVictory->onClick.AddListener(*this, &GameManagerTutorial1::GoToSecondTutorial);
}

void GameManagerTutorial1::Update() {
  // The frame that ends the opening still takes the other branch, so the first hint appears one
  // frame later.
  if (InitialAnimationDone) {
    TutorialProgress();
  } else {
    InitialAnimationController();
  }
  ActualizarListasTeams();
  CompruebaVictoria();
  ActualizarDatosHUD();
  ActualizarTotalHUD();
}

void GameManagerTutorial1::InitialAnimationController() {
  float progress = InitialAnimation->GetCurrentStateInfo(0).normalizedTime;
  // A normalized time of 1 is one full play: 0.98 keeps game time at 0, 1.02 releases it. As time
  // is held at 0 meanwhile, an animator on scaled time would never get there.
  if (progress > 1 && !InitialAnimationDone) {
    InitialAnimationDone = true;
    scene().time().SetTimeScale(1);
  } else {
    scene().time().SetTimeScale(0);
  }
}

void GameManagerTutorial1::TutorialProgress() {
  // Only the first pending step's branch runs; each panel is hidden by the event that
  // completes its step.
  if (event_TouchBase) {
    Show(Step_TouchBase, true);
  } else if (event_SliderSelector) {
    Show(Step_SliderSelector, true);
    Show(Step_SliderSelectorArrow, true);
  } else if (event_Conquista) {
    // ControlsTutorial1 hides only Step_SliderSelector when the slider moves, so the arrow has to
    // go here.
    Show(Step_SliderSelectorArrow, false);
    Show(Step_Conquista, true);
  } else if (event_Victoria) {
    Show(Step_Victoria, true);
  }
}

void GameManagerTutorial1::ActualizarListasTeams() {
  // Each team gets the director and a pointer to the member holding its list, so it reads the live
  // list and not a copy.
  StatsOf(Jugador1, "PlayerStatsTutorial1 on Jugador1")
      .BasesConquistadas(*this, &GameManagerTutorial1::Equipo1);
  StatsOf(Jugador2, "PlayerStatsTutorial1 on Jugador2")
      .BasesConquistadas(*this, &GameManagerTutorial1::Equipo2);
}

void GameManagerTutorial1::CompruebaVictoria() {
  // Defeat first: with both lists empty in one frame, the defeat panel shows.
  if (Equipo1.empty() && EstadoPartida == kPlaying) {
    CDerrota->SetActive(true);
    EstadoPartida = kEnded;
    scene().time().SetTimeScale(0);
    PauseFunctionsButtons::EndOfMatchOn(CanvasPausedMenu.Get());
  }
  if (Equipo2.empty() && EstadoPartida == kPlaying) {
    backgroundMusic->SetActive(false);
    CVictoria->SetActive(true);
    EstadoPartida = kEnded;
    scene().time().SetTimeScale(0);
    PauseFunctionsButtons::EndOfMatchOn(CanvasPausedMenu.Get());
  }
}

void GameManagerTutorial1::ActualizarDatosHUD() {
  ShowNumber(HUDGENERACION,
             StatsOf(Jugador1, "PlayerStatsTutorial1 on Jugador1").Generacion(Equipo1));
  ShowNumber(HUDGENERACIONEN,
             StatsOf(Jugador2, "PlayerStatsTutorial1 on Jugador2").Generacion(Equipo2));
}

void GameManagerTutorial1::ActualizarTotalHUD() {
  ShowNumber(HUDCantidadTotalAliado, ExtraeTotal(Equipo1));
  ShowNumber(HUDCantidadTotalEnemigo, ExtraeTotal(Equipo2));
}

// An empty list totals 0; bases holding 300 and 450 packets give 300, then 750. An entry whose
// base is gone fails in Require and is not skipped.
int32_t GameManagerTutorial1::ExtraeTotal(const TeamList& Equipo) {
  int32_t total = 0;
  for (const auto& base : Equipo)
    total = SaturatingAdd(total, TutorialBaseOf(Require(base.Get(), "listed base")).Ntropas1());
  return total;
}

void GameManagerTutorial1::GoToSecondTutorial() {
  // Asked first, so that a refused departure leaves the battle, the time scale and the next screen
  // untouched.
  if (!TheManager::Of(scene()).StartLeaving(*Scene_LevelTemplate)) return;
  // Victory left the time scale at 0, and the next screen would start frozen.
  scene().time().SetTimeScale(1);
  scene().log().Write("Level 2 Tutorial");
  Scene_LevelTemplate->SetActive(false);
  scene().Instantiate(*Scene_Tutorial2).SetActive(true);
  scene().Destroy(*Scene_LevelTemplate);
}

// Covers each Ref field and both lists; a reference added to the class belongs here too.
void GameManagerTutorial1::VisitRefs(engine::RefVisitor& visit) {
  visit(Jugador1)(Jugador2)(backgroundMusic)(InitialAnimation)(Scene_Tutorial2);
  visit(Scene_LevelTemplate)(btnMainMenuVictory)(btnMainMenuDefeat)(Step_TouchBase);
  visit(Step_SliderSelector)(Step_SliderSelectorArrow)(Step_Conquista)(Step_Victoria);
  visit(CanvasPausedMenu)(AvatarJugador1)(AvatarJugador2)(HUDCantidadTotalAliado);
  visit(HUDCantidadTotalEnemigo)(CVictoria)(CDerrota)(Base1)(Base2)(HUDGENERACION);
  visit(HUDGENERACIONEN);
  Equipo1.VisitRefs(visit);
  Equipo2.VisitRefs(visit);
}

}  // namespace game

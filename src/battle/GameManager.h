#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The match director of a level instance: sets the level up, holds game time while the
// opening animation plays, and ends the match in defeat (the human team owns nothing) or
// victory (every computer player is beaten).
class GameManager final : public engine::ComponentOf<GameManager> {
 public:
  static constexpr int32_t kPlaying = 0;
  static constexpr int32_t kEnded = 2;

  engine::Ref<engine::GameObject> Base1;
  engine::Ref<engine::GameObject> Jugador1;
  engine::Ref<engine::Animator> InitialAnimation;
  engine::Ref<engine::GameObject> Scene_MainMenu;
  engine::Ref<engine::GameObject> Scene_LevelTemplate;
  engine::Ref<engine::Button> btnMainMenuVictory;
  engine::Ref<engine::Button> btnMainMenuDefeat;
  engine::Ref<engine::GameObject> CanvasPausedMenu;  // its pause ends with the match
  int32_t EstadoPartida = kPlaying;
  engine::Ref<engine::GameObject> CVictoria;
  engine::Ref<engine::GameObject> CDerrota;
  // Shown on the victory panel when the victory could not be saved.
  engine::Ref<engine::GameObject> saveFailedNotice;
  // A level from outside the campaign: its victory records its time apart and never
  // touches the campaign's progress.
  bool customLevel = false;

  bool OthersDefeated() const { return mOthersDefeated; }
  void OthersDefeated(bool value) { mOthersDefeated = value; }
  bool initialAnimationDone() const { return InitialAnimationDone; }

  // An ability code drawn from [-0.5, 3.5] truncated toward zero, so the four are not
  // equally likely.
  std::string TipoRnd();
  static std::string TipoForDraw(float draw);

  // The types are drawn as the level comes alive, before anything's start-up: the director
  // runs after the teams in a frame, yet every first base must have its type before its
  // owner.
  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void AsignaTipos();
  void OpeningGate();
  void EndCheck();
  void Defeat();
  void Victory();
  void RecordVictory();
  void DisableMusic();
  void ClearHitMarks();
  void GoToMainMenu();

  bool mOthersDefeated = false;
  bool InitialAnimationDone = false;
  double startTime_ = 0;  // game time at the start: the opening and pauses add nothing after
};

}  // namespace game

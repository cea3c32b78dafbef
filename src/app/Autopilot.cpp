#include "app/Autopilot.h"

#include "app/PlayingMatch.h"

#include "battle/GameManager.h"
#include "battle/PlayerStats.h"
#include "control/Controls.h"
#include "opponent/TargetEvaluation.h"
#include "platform/Scene.h"

namespace app {

std::vector<engine::Vec2> Autopilot::Plan(engine::Scene& scene, PlayingMatch& match) {
  if (haveTarget_) {
    if (--waitFrames_ > 0) return {};
    haveTarget_ = false;
    return {target_};
  }
  game::GameManager* director = match.director(scene);
  engine::GameObject* human = director != nullptr ? director->Jugador1.Get() : nullptr;
  if (human == nullptr || director->EstadoPartida != game::GameManager::kPlaying) return {};
  if (scene.time().time() - lastTurn_ < kThinkSeconds) return {};
  lastTurn_ = scene.time().time();

  auto* controls = human->GetComponent<game::Controls>();
  auto* stats = human->GetComponent<game::PlayerStats>();
  if (controls == nullptr || stats == nullptr) return {};
  // A selection left from before is dropped first, by tapping it again.
  if (engine::GameObject* selected = controls->PuntoOrigen()) return {selected->position()};
  std::optional<game::Move> move = game::ChooseMove(*human, stats->BasesConquistadas());
  if (!move) return {};
  haveTarget_ = true;
  waitFrames_ = kFramesBetweenTaps;
  target_ = move->target->position();
  return {move->origin->position()};
}

}  // namespace app

// The thinking step of a computer player: the move of the target evaluation, its target
// stored for the next turn and its origin selected now.
#include "opponent/IAADICIONAL.h"
#include "opponent/TargetEvaluation.h"
#include "platform/GameObject.h"

namespace game {

void IAADICIONAL::PiensaToque() {
  std::optional<Move> move = ChooseMove(gameObject(), Team(), mEleccion);
  if (!move) return;
  mMejorDestino = move->target;
  ControlSeleccion(*move->origin, Team());
}

}  // namespace game

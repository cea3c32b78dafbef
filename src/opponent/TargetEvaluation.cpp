/*
 * Chooses a computer player's move in passes: gather the owned bases with a foreign base in reach,
 * take the one with most troops, then filter its targets by strength and pick by type. The scratch
 * buffers are refilled on each call, and only their capacity is meant to carry over.
 */
#include "opponent/TargetEvaluation.h"

#include <vector>

#include "battle/Base.h"
#include "battle/Int32.h"
#include "battle/PlayerStats.h"
#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "opponent/IAADICIONAL.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

using engine::GameObject;
using engine::Require;

void MoveScratch::Reserve(engine::Scene& scene) {
  reach.Reserve(scene);
  const size_t bases = scene.physics().staticColliderCount();
  candidates.reserve(bases);
  kept.reserve(bases);
}

std::optional<Move> ChooseMove(const GameObject& team, const TeamList& bases) {
  MoveScratch scratch;
  return ChooseMove(team, bases, scratch);
}

std::optional<Move> ChooseMove(const GameObject& team, const TeamList& bases,
                               MoveScratch& scratch) {
  std::vector<GameObject*>& candidates = scratch.candidates;
  candidates.clear();
  for (const auto& entry : bases) {
    GameObject& base = *entry;
    for (const auto& reachable : scratch.reach.Refill(base)) {
      if (BaseOf(*reachable).DuenioBase1() != &team) {
        candidates.push_back(&base);
        // One foreign base is enough, and stopping here lists each entry once.
        break;
      }
    }
  }
  if (candidates.empty()) return std::nullopt;

  GameObject* origin = candidates.front();
  for (GameObject* candidate : candidates) {
    if (BaseOf(*candidate).Ntropas1() > BaseOf(*origin).Ntropas1()) origin = candidate;
  }

  Base& from = BaseOf(*origin);
  int32_t attack = Require(Require(from.DuenioBase1(), "origin owner").GetComponent<PlayerStats>(),
                           "PlayerStats of the origin's owner")
                       .Ataque();
  int32_t strength = SaturatingMul(from.Ntropas1(), attack);
  std::vector<GameObject*>& kept = scratch.kept;
  kept.clear();
  // Queried again, since the first pass left the reach of the last base it looked at.
  for (const auto& reachable : scratch.reach.Refill(*origin)) {
    Base& target = BaseOf(*reachable);
    // With 10 troops and attack 2, a target of 20 troops is kept and one of 21 is not.
    if (strength >= target.Ntropas1() && target.DuenioBase1() != &team)
      kept.push_back(reachable.Get());
  }

  // Type is the outer loop, so a GENERACION base late in the reach order beats an earlier
  // VELOCIDAD one.
  for (const char* type : IAADICIONAL::PrioridadDeCaptura) {
    for (GameObject* target : kept) {
      if (BaseOf(*target).Tipo() == type) return Move{origin, target};
    }
  }
  // The next strongest origin is not tried.
  return std::nullopt;
}

}  // namespace game

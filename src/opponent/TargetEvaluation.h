#pragma once

#include <optional>
#include <vector>

#include "control/Mapping1.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class TeamList;

struct Move {
  engine::GameObject* origin;
  engine::GameObject* target;
};

// The greedy choice of a move for `team`: the strongest of its bases that can reach a base
// it does not own, ties to the earlier in its list, attacks the first reachable base it is
// strong enough to take (troops x attack >= the target's troops), preferring by ability
// type generation, speed, defence, attack, then the reach query's order. Nothing when no
// such move exists.
std::optional<Move> ChooseMove(const engine::GameObject& team, const TeamList& bases);

// The buffers a choice fills, kept by whoever chooses often, so that a turn allocates
// nothing once they have grown.
struct MoveScratch {
  void Reserve(engine::Scene& scene);

  Mapping1 reach;
  std::vector<engine::GameObject*> candidates;
  std::vector<engine::GameObject*> kept;
};
std::optional<Move> ChooseMove(const engine::GameObject& team, const TeamList& bases,
                               MoveScratch& scratch);

}  // namespace game

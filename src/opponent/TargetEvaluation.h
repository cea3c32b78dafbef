#pragma once

#include <optional>

namespace engine {
class GameObject;
}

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

}  // namespace game

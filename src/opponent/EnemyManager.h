#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class GameManager;
class IAADICIONAL;

// The roster of a level's computer players: once none is left undefeated it raises the
// director's OthersDefeated flag.
class EnemyManager final : public engine::ComponentOf<EnemyManager> {
 public:
  std::vector<engine::Ref<IAADICIONAL>> PlayerList;

  size_t rosterSize() const { return players.size(); }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(PlayerList)(players)(mGameManager); }

 private:
  std::vector<engine::Ref<IAADICIONAL>> players;
  engine::Ref<GameManager> mGameManager;
};

}  // namespace game

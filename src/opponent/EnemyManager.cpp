/*
 * Works on players, a copy of PlayerList made in Start. LateUpdate takes out those whose vencido
 * is set, and from the next Update on, an empty copy is reported to the GameManager.
 */
#include "opponent/EnemyManager.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "opponent/IAADICIONAL.h"
#include "platform/GameObject.h"

namespace game {

void EnemyManager::Start() {
  mGameManager = gameObject().GetComponent<GameManager>();
  players = PlayerList;
}

void EnemyManager::Update() {
  if (players.empty()) mGameManager->OthersDefeated(true);
}

// Loops over PlayerList, which stays whole, so erasing from players cannot disturb the iteration.
void EnemyManager::LateUpdate() {
  for (const auto& listed : PlayerList) {
    IAADICIONAL* player = listed.Get();
    if (player == nullptr || !player->vencido) continue;
    auto it = std::find_if(players.begin(), players.end(),
                           [&](const auto& entry) { return entry.Get() == player; });
    if (it != players.end()) players.erase(it);
  }
}

}  // namespace game

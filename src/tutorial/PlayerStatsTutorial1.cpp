/*
 * Reaches a team's base list through a director reference plus a member pointer, and totals the
 * increments of listed bases.
 */
#include "tutorial/PlayerStatsTutorial1.h"

#include "battle/Int32.h"
#include "battle/TeamList.h"
#include "tutorial/BaseTutorial1.h"
#include "tutorial/GameManagerTutorial1.h"

namespace game {

const TeamList* PlayerStatsTutorial1::BasesConquistadas() const {
  GameManagerTutorial1* director = listHolder.Get();
  // The list is looked up in the director at each call, so no list address is stored that could
  // outlive it.
  return director != nullptr && listField != nullptr ? &(director->*listField) : nullptr;
}

void PlayerStatsTutorial1::BasesConquistadas(GameManagerTutorial1& director, DirectorList list) {
  listHolder = director;
  listField = list;
}

int32_t PlayerStatsTutorial1::Generacion(const TeamList& equipo) const {
  int32_t total = 0;
  // An empty list gives 0.
  for (const auto& base : equipo)
    total = SaturatingAdd(total,
                          TutorialBaseOf(engine::Require(base.Get(), "listed base")).Incremento());
  return total;
}

}  // namespace game

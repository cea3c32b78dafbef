/*
 * Judges on each update whether a hit could still do harm, and shows a notice once none could for
 * kSeconds without a break. Start gathers the teams and bases, Update turns the verdict of
 * NoOneCanHurtAnyone into a running time, and Show passes changes on to the panel.
 */
#include "battle/StalemateWatch.h"

#include <algorithm>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/PlayerStats.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

// The teams and bases stay for the whole level, so they are gathered once, from this
// level instance only (a restart builds the next one beside it).
void StalemateWatch::Start() {
  engine::GameObject* level = &gameObject();
  while (level->parent() != nullptr) level = level->parent();
  std::vector<PlayerStats*> teams;
  level->GetComponentsInChildren(teams, true);
  for (PlayerStats* team : teams) teams_.emplace_back(*team);
  std::vector<Base*> bases;
  level->GetComponentsInChildren(bases, true);
  for (Base* base : bases) bases_.emplace_back(*base);
}

void StalemateWatch::Update() {
  auto* director = gameObject().GetComponent<GameManager>();
  const bool playing = director == nullptr || director->EstadoPartida == GameManager::kPlaying;
  if (playing && NoOneCanHurtAnyone()) {
    seconds_ += scene().time().deltaTime();
  } else {
    // The wait must be unbroken: one frame with a possible hit after 59 seconds starts it again
    // from 0.
    seconds_ = 0;
  }
  Show(seconds_ >= kSeconds);
}

bool StalemateWatch::NoOneCanHurtAnyone() const {
  auto alive = [](const PlayerStats* team) {
    return team != nullptr && team->BasesConquistadas().Count() > 0;
  };
  const bool neutralLeft = std::any_of(bases_.begin(), bases_.end(), [](const auto& base) {
    return base.Get() != nullptr && !base->Capturado1();
  });
  // One able attacker settles it. Attack must exceed defence: 3 against 3 keeps the stalemate, 4
  // against 3 ends it. Teams without bases are passed over on both sides.
  for (const auto& attacker : teams_) {
    const PlayerStats* a = attacker.Get();
    if (!alive(a)) continue;
    if (neutralLeft && a->Ataque() > 0) return false;
    for (const auto& defender : teams_) {
      const PlayerStats* d = defender.Get();
      if (d != a && alive(d) && a->Ataque() > d->Defensa()) return false;
    }
  }
  return true;
}

void StalemateWatch::Show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (engine::GameObject* panel = notice.Get()) panel->SetActive(shown);
}

void StalemateWatch::VisitRefs(engine::RefVisitor& visit) {
  visit(notice);
  visit(teams_);
  visit(bases_);
}

}  // namespace game

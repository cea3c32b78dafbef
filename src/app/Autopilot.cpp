#include "app/Autopilot.h"

#include "app/PlayingMatch.h"

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/Int32.h"
#include "battle/PlayerStats.h"
#include "control/Controls.h"
#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "opponent/TargetEvaluation.h"
#include "platform/Scene.h"

namespace app {

namespace {

constexpr int32_t kPacketTroops = 10;  // what one packet carries at most

// Whether a packet of `team` can do anything to `target`: a neutral base always takes
// damage, an opponent's only from an attack above its defence, or is taken outright once it
// holds no more than a packet. Orders at any other base are lost troops, and a match whose
// teams can only give such orders never ends.
bool CanHurt(const engine::GameObject& team, engine::GameObject& target) {
  game::Base& base = game::BaseOf(target);
  engine::GameObject* owner = base.DuenioBase1();
  if (owner == nullptr) return true;
  if (owner == &team) return false;
  auto* defender = owner->GetComponent<game::PlayerStats>();
  auto* attacker = team.GetComponent<game::PlayerStats>();
  return defender == nullptr || attacker == nullptr || attacker->Ataque() > defender->Defensa() ||
         base.Ntropas1() <= kPacketTroops;
}

bool FacesAnythingToHurt(const engine::GameObject& team, engine::GameObject& base) {
  for (const auto& reachable : game::Mapping1::Destinos(base))
    if (CanHurt(team, *reachable)) return true;
  return false;
}

// The strongest of the team's bases that can hurt a base in reach, ties to the earlier.
engine::GameObject* StrongestFacingAnythingToHurt(const engine::GameObject& team,
                                                  const game::TeamList& bases) {
  engine::GameObject* origin = nullptr;
  for (const auto& entry : bases) {
    if (origin != nullptr && game::BaseOf(*entry).Ntropas1() <= game::BaseOf(*origin).Ntropas1())
      continue;
    if (FacesAnythingToHurt(team, *entry)) origin = entry.Get();
  }
  return origin;
}

// The greedy choice, but never an order that cannot hurt its target: then the strongest
// base that can hurt something goes for what it can take, attack first (the attack is what
// it lacks), else the computer players' order of preference. Nothing if none can.
std::optional<game::Move> SkilledMove(const engine::GameObject& team, const game::TeamList& bases) {
  std::optional<game::Move> move = game::ChooseMove(team, bases);
  if (!move || CanHurt(team, *move->target)) return move;
  engine::GameObject* origin = StrongestFacingAnythingToHurt(team, bases);
  if (origin == nullptr) return std::nullopt;
  auto* stats = team.GetComponent<game::PlayerStats>();
  const int32_t strength =
      game::SaturatingMul(game::BaseOf(*origin).Ntropas1(), stats != nullptr ? stats->Ataque() : 1);
  std::vector<engine::GameObject*> kept;
  for (const auto& reachable : game::Mapping1::Destinos(*origin))
    if (CanHurt(team, *reachable) && strength >= game::BaseOf(*reachable).Ntropas1())
      kept.push_back(reachable.Get());
  for (const char* type : {"ATAQUE", "GENERACION", "VELOCIDAD", "DEFENSA"}) {
    for (engine::GameObject* target : kept)
      if (game::BaseOf(*target).Tipo() == type) return game::Move{origin, target};
  }
  return std::nullopt;
}

// The nearest base in reach of `origin` that it can hurt and that shows no more troops.
engine::GameObject* NearestNoStronger(const engine::GameObject& team, engine::GameObject& origin) {
  const int32_t troops = game::BaseOf(origin).Ntropas1();
  engine::GameObject* nearest = nullptr;
  float nearestDistance = 0;
  for (const auto& reachable : game::Mapping1::Destinos(origin)) {
    if (!CanHurt(team, *reachable) || game::BaseOf(*reachable).Ntropas1() > troops) continue;
    float distance = engine::Distance(origin.position(), reachable->position());
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = reachable.Get();
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool FacesAnotherTeam(const engine::GameObject& team, engine::GameObject& base) {
  for (const auto& reachable : game::Mapping1::Destinos(base))
    if (game::BaseOf(*reachable).DuenioBase1() != &team) return true;
  return false;
}

// The team's own base in reach of `origin` on a front, with the fewest troops and fewer than
// half of the origin's.
engine::GameObject* WeakestFront(const engine::GameObject& team, engine::GameObject& origin) {
  engine::GameObject* weakest = nullptr;
  int32_t fewest = game::BaseOf(origin).Ntropas1() / 2;
  for (const auto& reachable : game::Mapping1::Destinos(origin)) {
    game::Base& base = game::BaseOf(*reachable);
    if (base.DuenioBase1() != &team || base.Ntropas1() >= fewest) continue;
    if (!FacesAnotherTeam(team, *reachable)) continue;
    weakest = reachable.Get();
    fewest = base.Ntropas1();
  }
  return weakest;
}

// The team's biggest base among those for which `pick` finds a target, with that target.
template <class Pick>
std::optional<game::Move> FromTheBiggest(const game::TeamList& bases, Pick pick) {
  std::optional<game::Move> move;
  for (const auto& entry : bases) {
    if (move && game::BaseOf(*entry).Ntropas1() <= game::BaseOf(*move->origin).Ntropas1()) continue;
    if (engine::GameObject* target = pick(*entry)) move = game::Move{entry.Get(), target};
  }
  return move;
}

// A full base away from the fighting is what catches the eye first, whoever plays: it tops
// up the weakest base on a front in reach.
std::optional<game::Move> TopUpFromAFullBase(const engine::GameObject& team,
                                             const game::TeamList& bases) {
  return FromTheBiggest(bases, [&](engine::GameObject& base) {
    const game::Base& own = game::BaseOf(base);
    bool idle = own.Ntropas1() >= own.MaxTropas1() && !FacesAnotherTeam(team, base);
    return idle ? WeakestFront(team, base) : nullptr;
  });
}

// A newcomer's move: the base with the biggest number among those facing a base it can hurt
// with no bigger number goes for the nearest such base, whatever its ability; with no such
// fight, the biggest base tops up a front.
std::optional<game::Move> NearestWeakMove(const engine::GameObject& team,
                                          const game::TeamList& bases) {
  std::optional<game::Move> move = FromTheBiggest(
      bases, [&](engine::GameObject& base) { return NearestNoStronger(team, base); });
  if (move) return move;
  return FromTheBiggest(bases, [&](engine::GameObject& base) { return WeakestFront(team, base); });
}

// The enemy base with the fewest troops in reach of `origin` that it can hurt.
engine::GameObject* WeakestHostile(const engine::GameObject& team, engine::GameObject& origin) {
  engine::GameObject* weakest = nullptr;
  for (const auto& reachable : game::Mapping1::Destinos(origin)) {
    const game::Base& base = game::BaseOf(*reachable);
    if (base.DuenioBase1() == &team || !CanHurt(team, *reachable)) continue;
    if (weakest == nullptr || base.Ntropas1() < game::BaseOf(*weakest).Ntropas1())
      weakest = reachable.Get();
  }
  return weakest;
}

}  // namespace

Autopilot::Autopilot(PlayerPreset preset, uint32_t seed) : preset_(preset), pace_(seed) {
  pause_ = NextPause();
}

double Autopilot::NextPause() {
  if (preset_ == PlayerPreset::kSkilled) return kSkilledThinkSeconds;
  return pace_.Range(static_cast<float>(kCasualThinkSeconds[0]),
                     static_cast<float>(kCasualThinkSeconds[1]));
}

std::vector<engine::Vec2> Autopilot::Plan(engine::Scene& scene, PlayingMatch& match) {
  if (haveTarget_) {
    if (--waitFrames_ > 0) return {};
    haveTarget_ = false;
    return {target_};
  }
  game::GameManager* director = match.director(scene);
  engine::GameObject* human = director != nullptr ? director->Jugador1.Get() : nullptr;
  if (human == nullptr || director->EstadoPartida != game::GameManager::kPlaying) return {};
  if (scene.time().time() - lastTurn_ < pause_) return {};
  lastTurn_ = scene.time().time();
  pause_ = NextPause();

  auto* controls = human->GetComponent<game::Controls>();
  auto* stats = human->GetComponent<game::PlayerStats>();
  if (controls == nullptr || stats == nullptr) return {};
  // A selection left from before is dropped first, by tapping it again.
  if (engine::GameObject* selected = controls->PuntoOrigen()) return {selected->position()};
  const game::TeamList& bases = stats->BasesConquistadas();
  std::optional<game::Move> move;
  if (preset_ == PlayerPreset::kCasual) move = StuckMove(*human, bases);
  if (!move) move = TopUpFromAFullBase(*human, bases);
  if (!move)
    move = preset_ == PlayerPreset::kCasual ? NearestWeakMove(*human, bases)
                                            : SkilledMove(*human, bases);
  if (!move) return {};
  haveTarget_ = true;
  waitFrames_ = kFramesBetweenTaps;
  target_ = move->target->position();
  return {move->origin->position()};
}

// Taking the same bases back and forth gains nothing, and the full bases behind the front
// never join in: once its turns have won no new ground for a while, a casual player
// launches from its biggest base that can hurt anything at the weakest enemy in its reach.
std::optional<game::Move> Autopilot::StuckMove(const engine::GameObject& team,
                                               const game::TeamList& bases) {
  if (bases.Count() > mostBases_) {
    mostBases_ = bases.Count();
    ordersWithoutGain_ = 0;
  } else {
    ++ordersWithoutGain_;
  }
  if (ordersWithoutGain_ < kCasualOrdersBeforeEscalating) return std::nullopt;
  return FromTheBiggest(bases,
                        [&](engine::GameObject& base) { return WeakestHostile(team, base); });
}

}  // namespace app

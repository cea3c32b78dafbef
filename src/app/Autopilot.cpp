#include "app/Autopilot.h"

#include "app/PlayingMatch.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/Int32.h"
#include "battle/PlayerStats.h"
#include "control/Controls.h"
#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "opponent/TargetEvaluation.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace app {

namespace {

constexpr int32_t kPacketTroops = 10;   // what one packet carries at most
constexpr int32_t kLaunchTroops = 400;  // a launch at the slider's default of 40 packets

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

// What `origin` can take: the bases in reach it can hurt and its troops times its attack
// can beat, attack first (the attack is what it lacks), else the computer players' order of
// preference.
engine::GameObject* BestTake(const engine::GameObject& team, engine::GameObject& origin) {
  auto* stats = team.GetComponent<game::PlayerStats>();
  const int32_t strength =
      game::SaturatingMul(game::BaseOf(origin).Ntropas1(), stats != nullptr ? stats->Ataque() : 1);
  std::vector<engine::GameObject*> kept;
  for (const auto& reachable : game::Mapping1::Destinos(origin))
    if (CanHurt(team, *reachable) && strength >= game::BaseOf(*reachable).Ntropas1())
      kept.push_back(reachable.Get());
  for (const char* type : {"ATAQUE", "GENERACION", "VELOCIDAD", "DEFENSA"}) {
    for (engine::GameObject* target : kept)
      if (game::BaseOf(*target).Tipo() == type) return target;
  }
  return nullptr;
}

// The greedy choice, but never an order that cannot hurt its target; and where the greedy
// choice looks at its strongest base only and finds nothing, the other bases are looked at
// too, strongest first. Nothing if none can take anything.
std::optional<game::Move> SkilledMove(const engine::GameObject& team, const game::TeamList& bases) {
  std::optional<game::Move> move = game::ChooseMove(team, bases);
  if (move && CanHurt(team, *move->target)) return move;
  std::vector<engine::GameObject*> strongestFirst;
  for (const auto& entry : bases) strongestFirst.push_back(entry.Get());
  std::stable_sort(strongestFirst.begin(), strongestFirst.end(),
                   [](engine::GameObject* a, engine::GameObject* b) {
                     return game::BaseOf(*a).Ntropas1() > game::BaseOf(*b).Ntropas1();
                   });
  for (engine::GameObject* origin : strongestFirst)
    if (engine::GameObject* target = BestTake(team, *origin)) return game::Move{origin, target};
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

// Launches from each of the team's bases to a base on a front: 0 for the fronts, none for a
// base cut off from them by other teams' bases.
std::unordered_map<const engine::GameObject*, int> HopsToTheFront(const engine::GameObject& team,
                                                                  const game::TeamList& bases) {
  std::unordered_map<const engine::GameObject*, std::vector<engine::GameObject*>> ownInReach;
  std::unordered_map<const engine::GameObject*, int> hops;
  std::deque<const engine::GameObject*> queue;
  for (const auto& entry : bases) {
    std::vector<engine::GameObject*>& own = ownInReach[entry.Get()];
    bool front = false;
    for (const auto& reachable : game::Mapping1::Destinos(*entry)) {
      if (game::BaseOf(*reachable).DuenioBase1() == &team)
        own.push_back(reachable.Get());
      else
        front = true;
    }
    if (front) {
      hops[entry.Get()] = 0;
      queue.push_back(entry.Get());
    }
  }
  // Reach is mutual, so walking out from the fronts finds each base's way to them.
  while (!queue.empty()) {
    const engine::GameObject* base = queue.front();
    queue.pop_front();
    for (engine::GameObject* next : ownInReach[base]) {
      if (hops.contains(next)) continue;
      hops[next] = hops[base] + 1;
      queue.push_back(next);
    }
  }
  return hops;
}

// The team's base in reach of `origin` one launch nearer a front, with the fewest troops
// and fewer than half of the origin's.
engine::GameObject* TowardsTheFront(
    const engine::GameObject& team, engine::GameObject& origin,
    const std::unordered_map<const engine::GameObject*, int>& hops) {
  const auto from = hops.find(&origin);
  if (from == hops.end()) return nullptr;
  engine::GameObject* weakest = nullptr;
  int32_t fewest = game::BaseOf(origin).Ntropas1() / 2;
  for (const auto& reachable : game::Mapping1::Destinos(origin)) {
    const game::Base& base = game::BaseOf(*reachable);
    const auto to = hops.find(reachable.Get());
    if (base.DuenioBase1() != &team || to == hops.end() || to->second >= from->second) continue;
    if (base.Ntropas1() >= fewest) continue;
    weakest = reachable.Get();
    fewest = base.Ntropas1();
  }
  return weakest;
}

// A base away from the fighting with troops to spare tops up the weakest base on a front in
// reach, or else passes its troops on towards a front: a newcomer sees it once the base is
// full, a skilled player as soon as it holds a launch's worth.
std::optional<game::Move> TopUpFromAnIdleBase(const engine::GameObject& team,
                                              const game::TeamList& bases, PlayerPreset preset) {
  auto idle = [&](engine::GameObject& base) {
    const game::Base& own = game::BaseOf(base);
    const int32_t spare = preset == PlayerPreset::kSkilled
                              ? std::min(own.MaxTropas1(), kLaunchTroops)
                              : own.MaxTropas1();
    return own.Ntropas1() >= spare && !FacesAnotherTeam(team, base);
  };
  if (std::none_of(bases.begin(), bases.end(), [&](const auto& entry) { return idle(*entry); }))
    return std::nullopt;
  const auto hops = HopsToTheFront(team, bases);
  return FromTheBiggest(bases, [&](engine::GameObject& base) -> engine::GameObject* {
    if (!idle(base)) return nullptr;
    if (engine::GameObject* front = WeakestFront(team, base)) return front;
    return TowardsTheFront(team, base, hops);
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

// An unlimited launch stops only at a tick with 1 troop or fewer: from a base that makes a
// troop a tick it goes on for good, a packet of 1 at a time. Whoever sees a base of theirs
// stuck at 1 gives it a new order, to a base of their own where one is in reach.
std::optional<game::Move> EndAnEndlessLaunch(const engine::GameObject& team,
                                             const game::TeamList& bases) {
  for (const auto& entry : bases) {
    const game::Base& base = game::BaseOf(*entry);
    if (!std::isinf(base.ContadorLanzamientoVigente()) || base.Ntropas1() > kPacketTroops) continue;
    engine::GameObject* target = nullptr;
    for (const auto& reachable : game::Mapping1::Destinos(*entry)) {
      if (target == nullptr || game::BaseOf(*reachable).DuenioBase1() == &team)
        target = reachable.Get();
      if (game::BaseOf(*target).DuenioBase1() == &team) break;
    }
    if (target != nullptr) return game::Move{entry.Get(), target};
  }
  return std::nullopt;
}

AutopilotTap ScreenCentre(const engine::RectTransform& widget) {
  const engine::Rect at = widget.ScreenRect();
  return {(at.min + at.max) * 0.5f, true};
}

// The infinite launcher's toggle when it is shown and off, else null.
const engine::RectTransform* ReadyInfiniteToggle(const game::Controls& controls) {
  const engine::Toggle* toggle = controls.CheckInfinite.Get();
  if (toggle == nullptr || toggle->isOn() || !toggle->gameObject().activeInHierarchy())
    return nullptr;
  return toggle->gameObject().GetComponent<engine::RectTransform>();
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

std::vector<AutopilotTap> Autopilot::Plan(engine::Scene& scene, PlayingMatch& match) {
  if (!queued_.empty()) {
    if (--waitFrames_ > 0) return {};
    waitFrames_ = kFramesBetweenTaps;
    AutopilotTap next = queued_.front();
    queued_.pop_front();
    return {next};
  }
  if (restarting_) return Restart(scene);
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
  if (engine::GameObject* selected = controls->PuntoOrigen()) return {{selected->position()}};
  const game::TeamList& bases = stats->BasesConquistadas();
  const bool hopeless = std::none_of(bases.begin(), bases.end(), [&](const auto& entry) {
    return FacesAnythingToHurt(*human, *entry);
  });
  hopelessTurns_ = hopeless ? hopelessTurns_ + 1 : 0;
  if (bases.Count() > mostBases_) {
    mostBases_ = bases.Count();
    ordersWithoutGain_ = 0;
    gainedAt_ = scene.time().time();
  } else {
    ++ordersWithoutGain_;
  }
  if (hopelessTurns_ >= kHopelessTurnsBeforeRestarting ||
      scene.time().time() - gainedAt_ >= kSecondsWithoutGainBeforeRestarting)
    return Restart(scene);
  // A skilled player throws the infinite launcher into every attack it is ready for; stuck
  // for that long, even a newcomer tries the glowing infinity.
  bool unlimited = false;
  std::optional<game::Move> move = EndAnEndlessLaunch(*human, bases);
  if (!move && preset_ == PlayerPreset::kCasual) {
    move = StuckMove(*human, bases);
    unlimited = move.has_value();
  }
  if (!move) move = TopUpFromAnIdleBase(*human, bases, preset_);
  if (!move) {
    move = preset_ == PlayerPreset::kCasual ? NearestWeakMove(*human, bases)
                                            : SkilledMove(*human, bases);
    unlimited = preset_ == PlayerPreset::kSkilled && move &&
                game::BaseOf(*move->target).DuenioBase1() != human;
  }
  if (!move) return {};
  waitFrames_ = kFramesBetweenTaps;
  queued_ = {{move->origin->position()}, {move->target->position()}};
  const engine::RectTransform* toggle = unlimited ? ReadyInfiniteToggle(*controls) : nullptr;
  if (toggle != nullptr) return {ScreenCentre(*toggle)};
  AutopilotTap first = queued_.front();
  queued_.pop_front();
  return {first};
}

// The pause button, then the pause menu's restart: the new match starts afresh.
std::vector<AutopilotTap> Autopilot::Restart(engine::Scene& scene) {
  const char* button = restarting_ ? "btnBeguinAgain" : "btnPause";
  if (restarting_ && scene.time().unscaledTime() - pausedAt_ < kMenuSeconds) return {};
  engine::GameObject* widget = scene.Find(button);
  auto* rect = widget != nullptr ? widget->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) {  // no pause here: play on
    restarting_ = false;
    hopelessTurns_ = 0;
    return {};
  }
  if (restarting_) {
    restarting_ = false;
    hopelessTurns_ = ordersWithoutGain_ = mostBases_ = 0;
    gainedAt_ = scene.time().time();
    ++restarts_;
  } else {
    restarting_ = true;
    pausedAt_ = scene.time().unscaledTime();
  }
  return {ScreenCentre(*rect)};
}

// Taking the same bases back and forth gains nothing, and the full bases behind the front
// never join in: once its turns have won no new ground for a while, a casual player
// launches from its biggest base that can hurt anything at the weakest enemy in its reach.
std::optional<game::Move> Autopilot::StuckMove(const engine::GameObject& team,
                                               const game::TeamList& bases) {
  if (ordersWithoutGain_ < kCasualOrdersBeforeEscalating) return std::nullopt;
  return FromTheBiggest(bases,
                        [&](engine::GameObject& base) { return WeakestHostile(team, base); });
}

}  // namespace app

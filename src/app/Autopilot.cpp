#include "app/Autopilot.h"

#include "app/PlayingMatch.h"

#include <algorithm>
#include <cmath>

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

bool FacesAnythingToHurt(AutopilotScratch& scratch, const engine::GameObject& team,
                         engine::GameObject& base) {
  for (const auto& reachable : scratch.reach.Refill(base))
    if (CanHurt(team, *reachable)) return true;
  return false;
}

// What `origin` can take: the bases in reach it can hurt and its troops times its attack
// can beat, attack first (the attack is what it lacks), else the computer players' order of
// preference.
engine::GameObject* BestTake(AutopilotScratch& scratch, const engine::GameObject& team,
                             engine::GameObject& origin) {
  auto* stats = team.GetComponent<game::PlayerStats>();
  const int32_t strength =
      game::SaturatingMul(game::BaseOf(origin).Ntropas1(), stats != nullptr ? stats->Ataque() : 1);
  std::vector<engine::GameObject*>& kept = scratch.kept;
  kept.clear();
  for (const auto& reachable : scratch.reach.Refill(origin))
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
std::optional<game::Move> SkilledMove(AutopilotScratch& scratch, const engine::GameObject& team,
                                      const game::TeamList& bases) {
  std::optional<game::Move> move = game::ChooseMove(team, bases, scratch.choice);
  if (move && CanHurt(team, *move->target)) return move;
  std::vector<engine::GameObject*>& strongestFirst = scratch.strongestFirst;
  strongestFirst.clear();
  for (const auto& entry : bases) strongestFirst.push_back(entry.Get());
  // Stable, in place: std::stable_sort takes a buffer each time, and a team has few bases.
  for (size_t i = 1; i < strongestFirst.size(); ++i) {
    engine::GameObject* base = strongestFirst[i];
    const int32_t troops = game::BaseOf(*base).Ntropas1();
    size_t at = i;
    for (; at > 0 && game::BaseOf(*strongestFirst[at - 1]).Ntropas1() < troops; --at)
      strongestFirst[at] = strongestFirst[at - 1];
    strongestFirst[at] = base;
  }
  for (engine::GameObject* origin : strongestFirst)
    if (engine::GameObject* target = BestTake(scratch, team, *origin))
      return game::Move{origin, target};
  return std::nullopt;
}

// The nearest base in reach of `origin` that it can hurt and that shows no more troops.
engine::GameObject* NearestNoStronger(AutopilotScratch& scratch, const engine::GameObject& team,
                                      engine::GameObject& origin) {
  const int32_t troops = game::BaseOf(origin).Ntropas1();
  engine::GameObject* nearest = nullptr;
  float nearestDistance = 0;
  for (const auto& reachable : scratch.reach.Refill(origin)) {
    if (!CanHurt(team, *reachable) || game::BaseOf(*reachable).Ntropas1() > troops) continue;
    float distance = engine::Distance(origin.position(), reachable->position());
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = reachable.Get();
      nearestDistance = distance;
    }
  }
  return nearest;
}

// With its own query: it is asked inside loops over the first.
bool FacesAnotherTeam(AutopilotScratch& scratch, const engine::GameObject& team,
                      engine::GameObject& base) {
  for (const auto& reachable : scratch.innerReach.Refill(base))
    if (game::BaseOf(*reachable).DuenioBase1() != &team) return true;
  return false;
}

// The team's own base in reach of `origin` on a front, with the fewest troops and fewer than
// half of the origin's.
engine::GameObject* WeakestFront(AutopilotScratch& scratch, const engine::GameObject& team,
                                 engine::GameObject& origin) {
  engine::GameObject* weakest = nullptr;
  int32_t fewest = game::BaseOf(origin).Ntropas1() / 2;
  for (const auto& reachable : scratch.reach.Refill(origin)) {
    game::Base& base = game::BaseOf(*reachable);
    if (base.DuenioBase1() != &team || base.Ntropas1() >= fewest) continue;
    if (!FacesAnotherTeam(scratch, team, *reachable)) continue;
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

// Launches from each of the team's bases to a base on a front: 0 for the fronts, none
// (kNoWay) for a base cut off from them by other teams' bases. Filled into the scratch's
// hops, by the base's place in its nodes.
void HopsToTheFront(AutopilotScratch& scratch, const engine::GameObject& team,
                    const game::TeamList& bases) {
  AutopilotScratch::Hops& hops = scratch.hops;
  hops.clear();
  for (const auto& entry : bases) {
    const size_t at = hops.Place(entry.Get());
    bool front = false;
    for (const auto& reachable : scratch.reach.Refill(*entry)) {
      if (game::BaseOf(*reachable).DuenioBase1() == &team)
        hops.all[at].ownInReach.push_back(reachable.Get());
      else
        front = true;
    }
    if (front) {
      hops.all[at].hops = 0;
      hops.queue.push_back(at);
    }
  }
  // Reach is mutual, so walking out from the fronts finds each base's way to them.
  for (size_t head = 0; head < hops.queue.size(); ++head) {
    const size_t base = hops.queue[head];
    for (size_t i = 0; i < hops.all[base].ownInReach.size(); ++i) {
      const size_t next = hops.Place(hops.all[base].ownInReach[i]);
      if (hops.all[next].hops != AutopilotScratch::Hops::kNoWay) continue;
      hops.all[next].hops = hops.all[base].hops + 1;
      hops.queue.push_back(next);
    }
  }
}

// The team's base in reach of `origin` one launch nearer a front, with the fewest troops
// and fewer than half of the origin's.
engine::GameObject* TowardsTheFront(AutopilotScratch& scratch, const engine::GameObject& team,
                                    engine::GameObject& origin) {
  const AutopilotScratch::Hops& hops = scratch.hops;
  const int from = hops.Of(&origin);
  if (from == AutopilotScratch::Hops::kNoWay) return nullptr;
  engine::GameObject* weakest = nullptr;
  int32_t fewest = game::BaseOf(origin).Ntropas1() / 2;
  for (const auto& reachable : scratch.reach.Refill(origin)) {
    const game::Base& base = game::BaseOf(*reachable);
    const int to = hops.Of(reachable.Get());
    if (base.DuenioBase1() != &team || to == AutopilotScratch::Hops::kNoWay || to >= from) continue;
    if (base.Ntropas1() >= fewest) continue;
    weakest = reachable.Get();
    fewest = base.Ntropas1();
  }
  return weakest;
}

// A base away from the fighting with troops to spare tops up the weakest base on a front in
// reach, or else passes its troops on towards a front: a newcomer sees it once the base is
// full, a skilled player as soon as it holds a launch's worth.
std::optional<game::Move> TopUpFromAnIdleBase(AutopilotScratch& scratch,
                                              const engine::GameObject& team,
                                              const game::TeamList& bases, PlayerPreset preset) {
  auto idle = [&](engine::GameObject& base) {
    const game::Base& own = game::BaseOf(base);
    const int32_t spare = preset == PlayerPreset::kSkilled
                              ? std::min(own.MaxTropas1(), kLaunchTroops)
                              : own.MaxTropas1();
    return own.Ntropas1() >= spare && !FacesAnotherTeam(scratch, team, base);
  };
  if (std::none_of(bases.begin(), bases.end(), [&](const auto& entry) { return idle(*entry); }))
    return std::nullopt;
  HopsToTheFront(scratch, team, bases);
  return FromTheBiggest(bases, [&](engine::GameObject& base) -> engine::GameObject* {
    if (!idle(base)) return nullptr;
    if (engine::GameObject* front = WeakestFront(scratch, team, base)) return front;
    return TowardsTheFront(scratch, team, base);
  });
}

// A newcomer's move: the base with the biggest number among those facing a base it can hurt
// with no bigger number goes for the nearest such base, whatever its ability; with no such
// fight, the biggest base tops up a front.
std::optional<game::Move> NearestWeakMove(AutopilotScratch& scratch, const engine::GameObject& team,
                                          const game::TeamList& bases) {
  std::optional<game::Move> move = FromTheBiggest(
      bases, [&](engine::GameObject& base) { return NearestNoStronger(scratch, team, base); });
  if (move) return move;
  return FromTheBiggest(
      bases, [&](engine::GameObject& base) { return WeakestFront(scratch, team, base); });
}

// The enemy base with the fewest troops in reach of `origin` that it can hurt.
engine::GameObject* WeakestHostile(AutopilotScratch& scratch, const engine::GameObject& team,
                                   engine::GameObject& origin) {
  engine::GameObject* weakest = nullptr;
  for (const auto& reachable : scratch.reach.Refill(origin)) {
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
std::optional<game::Move> EndAnEndlessLaunch(AutopilotScratch& scratch,
                                             const engine::GameObject& team,
                                             const game::TeamList& bases) {
  for (const auto& entry : bases) {
    const game::Base& base = game::BaseOf(*entry);
    if (!std::isinf(base.ContadorLanzamientoVigente()) || base.Ntropas1() > kPacketTroops) continue;
    engine::GameObject* target = nullptr;
    for (const auto& reachable : scratch.reach.Refill(*entry)) {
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

size_t AutopilotScratch::Hops::Place(const engine::GameObject* base) {
  for (size_t i = 0; i < used; ++i)
    if (all[i].base == base) return i;
  if (used == all.size()) all.emplace_back();
  Node& node = all[used];
  node.base = base;
  node.hops = kNoWay;
  node.ownInReach.clear();
  return used++;
}

void AutopilotScratch::Reserve(engine::Scene& scene) {
  const size_t bases = scene.physics().staticColliderCount();
  if (hops.all.size() >= bases) return;
  reach.Reserve(scene);
  innerReach.Reserve(scene);
  choice.Reserve(scene);
  kept.reserve(bases);
  strongestFirst.reserve(bases);
  hops.all.resize(bases);
  for (Hops::Node& node : hops.all) node.ownInReach.reserve(bases);
  hops.queue.reserve(bases);
}

int AutopilotScratch::Hops::Of(const engine::GameObject* base) const {
  for (size_t i = 0; i < used; ++i)
    if (all[i].base == base) return all[i].hops;
  return kNoWay;
}

Autopilot::Autopilot(PlayerPreset preset, uint32_t seed) : preset_(preset), pace_(seed) {
  queued_.reserve(2);
  pause_ = NextPause();
}

double Autopilot::NextPause() {
  if (preset_ == PlayerPreset::kSkilled) return kSkilledThinkSeconds;
  return pace_.Range(static_cast<float>(kCasualThinkSeconds[0]),
                     static_cast<float>(kCasualThinkSeconds[1]));
}

std::optional<AutopilotTap> Autopilot::Plan(engine::Scene& scene, PlayingMatch& match) {
  scratch_.Reserve(scene);
  if (!queued_.empty()) {
    if (--waitFrames_ > 0) return std::nullopt;
    waitFrames_ = kFramesBetweenTaps;
    return NextQueued();
  }
  if (restarting_) return Restart(scene);
  game::GameManager* director = match.director(scene);
  engine::GameObject* human = director != nullptr ? director->Jugador1.Get() : nullptr;
  if (human == nullptr || director->EstadoPartida != game::GameManager::kPlaying)
    return std::nullopt;
  if (scene.time().time() - lastTurn_ < pause_) return std::nullopt;
  lastTurn_ = scene.time().time();
  pause_ = NextPause();

  auto* controls = human->GetComponent<game::Controls>();
  auto* stats = human->GetComponent<game::PlayerStats>();
  if (controls == nullptr || stats == nullptr) return std::nullopt;
  // A selection left from before is dropped first, by tapping it again.
  if (engine::GameObject* selected = controls->PuntoOrigen())
    return AutopilotTap{selected->position()};
  const game::TeamList& bases = stats->BasesConquistadas();
  const bool hopeless = std::none_of(bases.begin(), bases.end(), [&](const auto& entry) {
    return FacesAnythingToHurt(scratch_, *human, *entry);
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
  std::optional<game::Move> move = EndAnEndlessLaunch(scratch_, *human, bases);
  if (!move && preset_ == PlayerPreset::kCasual) {
    move = StuckMove(*human, bases);
    unlimited = move.has_value();
  }
  if (!move) move = TopUpFromAnIdleBase(scratch_, *human, bases, preset_);
  if (!move) {
    move = preset_ == PlayerPreset::kCasual ? NearestWeakMove(scratch_, *human, bases)
                                            : SkilledMove(scratch_, *human, bases);
    unlimited = preset_ == PlayerPreset::kSkilled && move &&
                game::BaseOf(*move->target).DuenioBase1() != human;
  }
  if (!move) return std::nullopt;
  waitFrames_ = kFramesBetweenTaps;
  queued_.assign({AutopilotTap{move->origin->position()}, AutopilotTap{move->target->position()}});
  const engine::RectTransform* toggle = unlimited ? ReadyInfiniteToggle(*controls) : nullptr;
  if (toggle != nullptr) return ScreenCentre(*toggle);
  return NextQueued();
}

AutopilotTap Autopilot::NextQueued() {
  AutopilotTap next = queued_.front();
  queued_.erase(queued_.begin());
  return next;
}

// The pause button, then the pause menu's restart: the new match starts afresh.
std::optional<AutopilotTap> Autopilot::Restart(engine::Scene& scene) {
  const char* button = restarting_ ? "btnBeguinAgain" : "btnPause";
  if (restarting_ && scene.time().unscaledTime() - pausedAt_ < kMenuSeconds) return std::nullopt;
  engine::GameObject* widget = scene.Find(button);
  auto* rect = widget != nullptr ? widget->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) {  // no pause here: play on
    restarting_ = false;
    hopelessTurns_ = 0;
    return std::nullopt;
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
  return ScreenCentre(*rect);
}

// Taking the same bases back and forth gains nothing, and the full bases behind the front
// never join in: once its turns have won no new ground for a while, a casual player
// launches from its biggest base that can hurt anything at the weakest enemy in its reach.
std::optional<game::Move> Autopilot::StuckMove(const engine::GameObject& team,
                                               const game::TeamList& bases) {
  if (ordersWithoutGain_ < kCasualOrdersBeforeEscalating) return std::nullopt;
  return FromTheBiggest(
      bases, [&](engine::GameObject& base) { return WeakestHostile(scratch_, team, base); });
}

}  // namespace app

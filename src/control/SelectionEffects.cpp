/*
 * Decides what a touch on a base means and drives the effects and sounds of a selection, all in
 * free functions that keep no state. ChooseTouch only returns the decision; acting on it is left
 * to the caller. The overloads that take a Base look up its effects and its owner's colour, then
 * pass them to the ones that take effects directly.
 */
#include "control/SelectionEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "battle/TeamList.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

// The reach circle: the first image on the range effect's object or below it.
engine::Image* RangeCircle(engine::ParticleEffect& range) {
  return range.gameObject().GetComponentInChildren<engine::Image>();
}

void ShowRange(engine::ParticleEffect& range, bool shown) {
  if (auto* indicator = RangeCircle(range)) indicator->SetEnabled(shown);
}

// The owner's colour at the strength the effect was made with.
void Tint(engine::ParticleEffect& effect, engine::Color owner) {
  effect.SetColor(owner.WithAlpha(effect.settings().look.color.a));
}

}  // namespace

Base& BaseOf(engine::GameObject& object) {
  return engine::Require(object.GetComponent<Base>(), "Base");
}

engine::Color OwnerColor(const Base& base) {
  engine::GameObject& owner = engine::Require(base.DuenioBase1(), "the base's owner");
  return engine::Require(owner.GetComponent<PlayerStats>(), "PlayerStats on the owner")
      .ColorEquipo();
}

void MarkOrigin(Base& base) {
  MarkOrigin(*base.RangoParticle, *base.OrigenParticle, OwnerColor(base));
}

void UnmarkOrigin(Base& base) {
  UnmarkOrigin(*base.RangoParticle, *base.OrigenParticle);
}

void MarkOrigin(engine::ParticleEffect& range, engine::ParticleEffect& origin,
                engine::Color owner) {
  // The circle keeps its own alpha; only its colour follows the owner.
  if (auto* circle = RangeCircle(range)) circle->SetColor(owner.WithAlpha(circle->color().a));
  Tint(range, owner);
  Tint(origin, owner);
  ShowRange(range, true);
  origin.Play();
  range.Play();
}

void MarkDestination(engine::ParticleEffect& destination, engine::Color owner) {
  Tint(destination, owner);
  destination.Play();
}

void UnmarkOrigin(engine::ParticleEffect& range, engine::ParticleEffect& origin) {
  origin.Stop();
  range.Stop();
  ShowRange(range, false);
}

void PlayClip(engine::GameObject& speaker, const engine::AudioClipPtr& clip) {
  auto* source = speaker.GetComponent<engine::AudioSource>();
  // A speaker without a source, or a missing clip, stays silent instead of failing.
  if (source == nullptr || clip == nullptr) return;
  source->SetClip(clip);
  source->Play();
}

// Walks the team until one entry settles the touch. With A and B listed and B selected, touching B
// matches nothing at A and deselects at B, while touching a reachable C launches already at A.
// This relies on the reachable list leaving out the selected base, or a launch could win over
// deselecting. A team with no live entry gives kNothing.
TouchChoice ChooseTouch(
    const engine::GameObject& tocado, const TeamList& team, const engine::GameObject* selected,
    const std::optional<std::vector<engine::Ref<engine::GameObject>>>& reachable) {
  for (const auto& listed : team) {
    const engine::GameObject* origen = listed.Get();
    if (origen == nullptr) continue;
    if (&tocado == origen && selected == nullptr) return TouchChoice::kSelect;
    if (&tocado == origen && origen == selected) return TouchChoice::kDeselect;
    if (selected != nullptr && reachable &&
        std::any_of(reachable->begin(), reachable->end(),
                    [&](const auto& entry) { return entry.Get() == &tocado; }))
      return TouchChoice::kLaunch;
  }
  return TouchChoice::kNothing;
}

int32_t PacketCount(float sliderValue) {
  // Clamping would not remove a NaN, and converting one to an integer is undefined, so it is
  // caught first.
  if (std::isnan(sliderValue)) return 0;
  // Clamped as double, which holds both int32_t limits exactly; a float would round 2147483647 up
  // to 2147483648, too large for the cast.
  double clamped =
      std::clamp(static_cast<double>(sliderValue), double(std::numeric_limits<int32_t>::min()),
                 double(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(clamped);
}

}  // namespace game

/*
 * Holds the touch rules and the selection feedback that controllers call on. TappedBase turns a
 * screen point into a base and ChooseTouch turns that base into an action, while the Mark and
 * Unmark functions show the result. RingFlash keeps state between frames: Start arms it, Step
 * fades it, and Stop must run before another user relies on the circle's own alpha.
 */
#include "control/SelectionEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "battle/TeamList.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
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
  // Only the hue comes from the owner; the circle keeps its own alpha.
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
  if (source == nullptr || clip == nullptr) return;
  source->SetClip(clip);
  source->Play();
}

TouchChoice ChooseTouch(
    const engine::GameObject& tocado, const TeamList& team, const engine::GameObject* selected,
    const std::optional<std::vector<engine::Ref<engine::GameObject>>>& reachable) {
  for (const auto& listed : team) {
    const engine::GameObject* origen = listed.Get();
    if (origen == nullptr) continue;
    if (&tocado == origen && selected == nullptr) return TouchChoice::kSelect;
    if (&tocado == origen && origen == selected) return TouchChoice::kDeselect;
    // The touched base's owner is not asked, so a team can launch at its own bases within reach.
    // The selected base must not be in its own list, as Mapping1 ensures: with A and B in the team
    // and B selected, a tap on B would otherwise launch on A's turn, before B's turn could
    // deselect.
    if (selected != nullptr && reachable &&
        std::any_of(reachable->begin(), reachable->end(),
                    [&](const auto& entry) { return entry.Get() == &tocado; }))
      return TouchChoice::kLaunch;
  }
  return TouchChoice::kNothing;
}

engine::GameObject* TappedBase(const std::vector<engine::Ref<engine::GameObject>>& bases,
                               const engine::Camera& camera, engine::Vec2 screen, bool nearbyToo) {
  engine::Scene& scene = camera.scene();
  // A body that belongs to none of the bases does not end the search; the nearby test still
  // follows.
  if (engine::Collider2D* hit = scene.physics().OverlapPoint(camera.ScreenToWorldPoint(screen)))
    for (const auto& entry : bases)
      if (&hit->gameObject() == entry.Get()) return entry.Get();
  if (!nearbyToo) return nullptr;
  engine::GameObject* nearest = nullptr;
  // Distances are compared in screen pixels, so the slop feels the same at any zoom. At density 2
  // it is 48 pixels, and a base at exactly 48 still counts if none was found before it.
  float nearestPixels = kFingerSlop * scene.screen().density();
  for (const auto& entry : bases) {
    engine::GameObject* base = entry.Get();
    if (base == nullptr) continue;
    const float pixels = engine::Distance(camera.WorldToScreenPoint(base->position()), screen);
    if (pixels < nearestPixels || (nearest == nullptr && pixels == nearestPixels)) {
      nearest = base;
      nearestPixels = pixels;
    }
  }
  return nearest;
}

void RingFlash::Start(engine::ParticleEffect& range) {
  engine::Image* circle = RangeCircle(range);
  if (circle == nullptr) return;
  // On a circle already flashing the resting alpha is not read again, since its present alpha is
  // the raised one. Moving to another circle first puts the old one back.
  if (circle != circle_.Get()) {
    Stop();
    circle_ = *circle;
    restAlpha_ = circle->color().a;
  }
  left_ = kSeconds;
  Paint();
}

void RingFlash::Step(float seconds) {
  if (left_ <= 0) return;
  // Stopping at exactly zero makes the last Paint land on the resting alpha.
  left_ = std::max(0.0f, left_ - seconds);
  Paint();
}

void RingFlash::Stop() {
  left_ = 0;
  Paint();
  circle_ = nullptr;
}

// From fully opaque back to the circle's own strength, quickly at first.
void RingFlash::Paint() {
  engine::Image* circle = circle_.Get();
  if (circle == nullptr) return;
  const float fading = left_ / kSeconds;
  // With a resting alpha of 0.2 and half the time left, this gives 0.2 + 0.8 * 0.25 = 0.4.
  const float alpha = restAlpha_ + (1 - restAlpha_) * fading * fading;
  circle->SetColor(circle->color().WithAlpha(alpha));
}

void RingFlash::VisitRefs(engine::RefVisitor& visit) {
  visit(circle_);
}

int32_t PacketCount(float sliderValue) {
  if (std::isnan(sliderValue)) return 0;
  // Clamped as a double because a float cannot hold 2147483647 and would round it up past the
  // int32_t range. So 40.9 gives 40, -2.5 gives -2, and 1e12 gives 2147483647.
  double clamped =
      std::clamp(static_cast<double>(sliderValue), double(std::numeric_limits<int32_t>::min()),
                 double(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(clamped);
}

}  // namespace game

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Color.h"

namespace engine {
class Camera;
class Image;
class ParticleEffect;
}  // namespace engine

namespace game {

class Base;
class TeamList;

// The Base on a base object, or a MissingReference.
Base& BaseOf(engine::GameObject& object);

// The selection effects every controller shares: a selected origin shows its reach circle
// and plays its origin and range effects, in its owner's colour, so that one team's
// selection is never taken for another's; dropping it stops them and hides the circle.
void MarkOrigin(Base& base);
void UnmarkOrigin(Base& base);
// The same on the two effects of any kind of base (the reach circle is under `range`).
void MarkOrigin(engine::ParticleEffect& range, engine::ParticleEffect& origin, engine::Color owner);
void UnmarkOrigin(engine::ParticleEffect& range, engine::ParticleEffect& origin);
// A launch's flash on its target, in the colour of the team that launches.
void MarkDestination(engine::ParticleEffect& destination, engine::Color owner);
// The colour of the team that owns `base`.
engine::Color OwnerColor(const Base& base);
// Plays a controller's selection sound through the sound source on its object, if any.
void PlayClip(engine::GameObject& speaker, const engine::AudioClipPtr& clip);
// What a player's touch on `tocado` does: select it (one of the team's bases, with nothing
// selected), drop the selection (the selected base again), launch at it (a base the
// selected one reaches), or nothing. The human controls and the tutorial's share it.
enum class TouchChoice { kNothing, kSelect, kDeselect, kLaunch };
TouchChoice ChooseTouch(
    const engine::GameObject& tocado, const TeamList& team, const engine::GameObject* selected,
    const std::optional<std::vector<engine::Ref<engine::GameObject>>>& reachable);

// The base a tap at `screen` (pixels) means: the one whose body is under it; else, with
// `nearbyToo`, the one whose centre is nearest the tap within a finger's slop
// (kFingerSlop CSS pixels); else none. Earlier entries win ties.
inline constexpr float kFingerSlop = 24;
engine::GameObject* TappedBase(const std::vector<engine::Ref<engine::GameObject>>& bases,
                               const engine::Camera& camera, engine::Vec2 screen, bool nearbyToo);

// A short flash of a selected base's reach circle, for a tap the selection cannot answer:
// it shows how far the base reaches. Its controls step it on unscaled time, as they work
// while game time stands still.
class RingFlash {
 public:
  static constexpr float kSeconds = 0.4f;

  // Starts it again on the reach circle under `range`.
  void Start(engine::ParticleEffect& range);
  void Step(float seconds);
  // Puts the circle back as it was at once: the selection it showed has ended.
  void Stop();
  bool shown() const { return left_ > 0; }
  void VisitRefs(engine::RefVisitor& visit);

 private:
  void Paint();

  engine::Ref<engine::Image> circle_;
  float restAlpha_ = 0;
  float left_ = 0;
};

// The packets a launch slider's value orders: truncated toward zero, kept within what a
// count can hold.
int32_t PacketCount(float sliderValue);

}  // namespace game

/*
 * Adds two extras to the menu: the way a locked level entry refuses a press, and the button that
 * quits the game. A refused press reaches `LevelButtonLook` through the button's `onPressRefused`,
 * and the look then has the shaker and the sound source it was given here. That source sits on the
 * same object as the button clicks, so entries wired with the same `clicks` share it.
 */
#include "content/MenuExtras.h"

#include "campaign/LevelButtonLook.h"
#include "campaign/QuitGame.h"
#include "content/Art.h"
#include "content/Widgets.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace content {

using engine::Vec2;

// The source on the clicks' object that plays the locked click, added by the first entry.
engine::AudioSource* LockedClick(const Art& art, engine::AudioSource* clicks) {
  if (clicks == nullptr) return nullptr;
  engine::GameObject& holder = clicks->gameObject();
  // The shared source is recognised by its clip, with no pointer kept: a second call with the same
  // art finds what the first one added and returns it.
  for (size_t i = 0; i < holder.componentCount(); ++i) {
    auto* source = engine::ComponentCast<engine::AudioSource>(&holder.component(i));
    if (source != nullptr && source->clip() == art.lockedSound) return source;
  }
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.SetClip(art.lockedSound);
  source.SetPlayOnAwake(false);
  source.SetOutputGroup(engine::AudioGroup::Effects);
  return &source;
}

void AddLockedAnswer(const Art& art, engine::AudioSource* clicks, engine::GameObject& entry,
                     game::LevelButtonLook& look) {
  engine::AnimationState shake{.name = game::LevelButtonLook::kShake, .length = kShakeSeconds};
  // Sideways offsets that swing less each time, 18, 16, 10, then 5. The last key is back at zero
  // exactly at the state's length, so the entry ends where it began.
  shake.tracks.push_back({.position = {{0, {0, 0}},
                                       {0.05f, {-18, 0}},
                                       {0.12f, {16, 0}},
                                       {0.19f, {-10, 0}},
                                       {0.26f, {5, 0}},
                                       {kShakeSeconds, {0, 0}}}});
  look.shaker = entry.AddComponent<engine::Animator>(
      engine::AnimatorData{.states = {shake}, .timeMode = engine::TimeMode::kUnscaled});
  look.lockedClick = LockedClick(art, clicks);
  // `look.button` must be set before this call, as it is dereferenced here. `lockedClick` may be
  // null, when there are no clicks.
  look.button->onPressRefused.AddListener(look, &game::LevelButtonLook::AnswerLockedPress);
}

void AddQuitButton(engine::Scene& scene, const Art& art, engine::AudioSource* clicks,
                   engine::GameObject& panel) {
  constexpr Vec2 kSize{120, 120};
  constexpr float kMargin = 24;
  engine::Button& button = AddIconButton(scene, panel, "btnQuit", art.quit, kSize, {}, art, clicks);
  engine::GameObject& object = button.gameObject();
  object.GetComponent<engine::RectTransform>()->SetAnchors({1, 1}, {1, 1});
  // Measured from the top right corner: -24 - 120 * 0.5 = -84 on both axes, which puts the
  // button's centre there and leaves the margin free.
  object.SetLocalPosition(Vec2{-kMargin, -kMargin} - kSize * 0.5f);
  object.AddComponent<game::QuitGame>().btnQuit = button;
}

}  // namespace content

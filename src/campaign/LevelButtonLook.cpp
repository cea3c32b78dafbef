/*
 * Repaints a level entry when its button's interactable flag changes. Show runs on enable and on
 * update, compares the flag with the last one drawn and returns early if they match; the first
 * pass also stores the label colours.
 */
#include "campaign/LevelButtonLook.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace game {

void LevelButtonLook::Show() {
  // Unset only while it is being built on an active object: its wiring follows.
  if (!button) return;
  const engine::Button& target = *button;
  bool locked = !target.interactable;
  if (shown_ && locked == locked_) return;
  // Taken once, before the first tint, so the dim colour is not stored as the original. The labels
  // must be complete by then, since colours are matched to them by index.
  if (!shown_) {
    for (const engine::Ref<engine::Graphic>& label : labels)
      unlockedLabels_.push_back(label->color());
  }
  shown_ = true;
  locked_ = locked;
  if (engine::Graphic* face = target.targetGraphic.Get())
    face->SetColor(locked ? lockedFace : target.normalColor);
  for (size_t i = 0; i < labels.size(); ++i)
    labels[i]->SetColor(locked ? lockedLabel : unlockedLabels_[i]);
  if (engine::GameObject* mark = lockMark.Get()) mark->SetActive(locked);
  if (engine::GameObject* line = recordLine.Get()) line->SetActive(!locked);
}

void LevelButtonLook::AnswerLockedPress() {
  if (engine::Animator* animator = shaker.Get()) animator->Play(kShake, -1, 0);
  if (engine::AudioSource* click = lockedClick.Get()) click->Play();
}

}  // namespace game

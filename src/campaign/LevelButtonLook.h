#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Color.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Graphic;
}  // namespace engine

namespace game {

// Shows whether a level button is locked: a locked one (not interactable) takes a dim
// tint on its face and labels and shows its lock mark. It follows the button's flag, which
// the level selection sets, and touches the colours only when the flag changes, so that
// the button's own pressed tint is left alone. A press on a locked button is answered
// (bound to the button's refused press): the entry shakes and a muted click sounds, and
// nothing starts. Its record line shows only while it is unlocked: a level locked again (a
// new game) shows no record.
class LevelButtonLook final : public engine::ComponentOf<LevelButtonLook> {
 public:
  static constexpr const char* kShake = "Shake";

  engine::Ref<engine::Button> button;
  std::vector<engine::Ref<engine::Graphic>> labels;
  engine::Ref<engine::GameObject> lockMark;
  engine::Ref<engine::GameObject> recordLine;
  engine::Ref<engine::Animator> shaker;  // plays kShake
  engine::Ref<engine::AudioSource> lockedClick;
  engine::Color lockedFace{0.45f, 0.47f, 0.55f, 0.9f};
  engine::Color lockedLabel{0.2f, 0.21f, 0.27f, 0.75f};

  void AnswerLockedPress();

  void OnEnable() override { Show(); }
  void Update() override { Show(); }
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(button)(labels)(lockMark)(recordLine)(shaker)(lockedClick);
  }

 private:
  void Show();

  bool shown_ = false;
  bool locked_ = false;
  std::vector<engine::Color> unlockedLabels_;  // as built, by label
};

}  // namespace game

#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class TheManager;

// Whether the player is still at the very beginning: the tutorial chain never finished (its
// third battle never won, by the records on the manager's object) and no campaign level
// won (the progress is the tutorial's, or a name outside the campaign, which counts as it).
bool AtFirstSteps(const TheManager& manager);

// On the main panel's tutorial button: while the player is at the first steps it pulses
// gently, on unscaled time, so that it is the button that draws the eye; once pressed, or
// once the chain is finished or a level has been won, it rests. Nothing else changes: every button
// still works.
class TutorialPulse final : public engine::ComponentOf<TutorialPulse> {
 public:
  static constexpr float kPeriodSeconds = 1.6f;
  static constexpr float kDepth = 0.07f;  // the largest growth, as a fraction of the size

  engine::Ref<engine::Button> button;

  bool pulsing() const { return pulsing_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(button)(TM); }

 private:
  void Pressed() { pressed_ = true; }

  engine::Ref<TheManager> TM;
  engine::Vec2 restScale_{1, 1};
  bool pressed_ = false;
  bool pulsing_ = false;
};

// On the level selection, beside the first entry: while the player is at the first steps
// it shows `suggestion`, a button that starts the tutorial as the main panel's tutorial
// button does (`tutorialButton`). It is read each time the panel is shown.
class TutorialSuggestion final : public engine::ComponentOf<TutorialSuggestion> {
 public:
  engine::Ref<engine::GameObject> suggestion;
  engine::Ref<engine::Button> tutorialButton;

  void Start() override;
  void OnEnable() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(suggestion)(tutorialButton); }

 private:
  void Pressed();
};

}  // namespace game

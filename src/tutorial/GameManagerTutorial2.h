#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The abilities screen, the second tutorial: one button per ability opens that ability's
// panel (and pressed again, closes it back to the neutral panel); once all five have been
// pressed, the button leading on to the third tutorial shows. The packets the first
// battle left flying are removed as the screen starts.
class GameManagerTutorial2 final : public engine::ComponentOf<GameManagerTutorial2> {
 public:
  static constexpr int kAbilities = 5;

  engine::Ref<engine::Button> btnGeneration;
  engine::Ref<engine::Button> btnAttack;
  engine::Ref<engine::Button> btnInfinite;
  engine::Ref<engine::Button> btnDefense;
  engine::Ref<engine::Button> btnVelocity;
  engine::Ref<engine::GameObject> _Generation;
  engine::Ref<engine::GameObject> _Attack;
  engine::Ref<engine::GameObject> _Infinite;
  engine::Ref<engine::GameObject> _Defense;
  engine::Ref<engine::GameObject> _Velocity;
  engine::Ref<engine::GameObject> _Iddle;
  engine::Ref<engine::GameObject> _btnExit;  // carries the button that leads on
  engine::Ref<engine::GameObject> Scene_LevelTemplate;
  engine::Ref<engine::GameObject> Scene_Tutorial3;
  engine::Ref<engine::Animator> CanvasAnimation;

  // Whether each ability's button was pressed, in button order: generation, attack,
  // infinite launcher, defence, speed.
  std::array<bool, kAbilities> visited() const {
    return {boolGeneration, boolAttack, boolInfinite, boolDefense, boolVelocity};
  }

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void LoadGeneration();
  void LoadAttack();
  void LoadInfinity();
  void LoadDefense();
  void LoadVelocity();
  void LoadObject(engine::GameObject& pManager);
  void Exit();

  bool boolGeneration = false;
  bool boolAttack = false;
  bool boolInfinite = false;
  bool boolDefense = false;
  bool boolVelocity = false;
  bool InitialAnimationDone = false;
};

}  // namespace game

/*
 * Shows one ability panel at a time and opens the way onward once all five have been asked for.
 * Each button's handler sets its own flag and passes its panel to LoadObject, which swaps it with
 * the others; Update watches the flags and shows the exit, and Exit starts the third tutorial. No
 * handler clears a flag, so closing a panel still leaves its ability counted.
 */
#include "tutorial/GameManagerTutorial2.h"

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

namespace game {

using engine::GameObject;
using engine::Require;

void GameManagerTutorial2::Start() {
  // The first battle's packets froze with its end; they would fly on over this screen.
  TheManager::Of(scene()).CleanTrops();
  Require(_btnExit->GetComponentInChildren<engine::Button>(true), "button on _btnExit")
      .onClick.AddListener(*this, &GameManagerTutorial2::Exit);
  btnGeneration->onClick.AddListener(*this, &GameManagerTutorial2::LoadGeneration);
  btnAttack->onClick.AddListener(*this, &GameManagerTutorial2::LoadAttack);
  btnInfinite->onClick.AddListener(*this, &GameManagerTutorial2::LoadInfinity);
  btnDefense->onClick.AddListener(*this, &GameManagerTutorial2::LoadDefense);
  btnVelocity->onClick.AddListener(*this, &GameManagerTutorial2::LoadVelocity);
}

void GameManagerTutorial2::Update() {
  // InitialAnimationDone limits this to one frame; without it _Iddle would come back every frame
  // over an opened panel.
  if (CanvasAnimation->GetCurrentStateInfo(0).normalizedTime > 1.0f && !InitialAnimationDone) {
    InitialAnimationDone = true;
    _Iddle->SetActive(true);
  }
  // The order of the presses does not matter.
  if (boolAttack && boolDefense && boolGeneration && boolInfinite && boolVelocity)
    _btnExit->SetActive(true);
}

void GameManagerTutorial2::LoadGeneration() {
  boolGeneration = true;
  LoadObject(*_Generation);
}

void GameManagerTutorial2::LoadAttack() {
  boolAttack = true;
  LoadObject(*_Attack);
}

void GameManagerTutorial2::LoadInfinity() {
  boolInfinite = true;
  LoadObject(*_Infinite);
}

void GameManagerTutorial2::LoadDefense() {
  boolDefense = true;
  LoadObject(*_Defense);
}

void GameManagerTutorial2::LoadVelocity() {
  boolVelocity = true;
  LoadObject(*_Velocity);
}

// Toggles a panel. With _Attack open, pressing attack again hides it and brings back _Iddle;
// pressing defence hides all six, then shows _Defense.
void GameManagerTutorial2::LoadObject(GameObject& pManager) {
  if (pManager.activeInHierarchy()) {
    pManager.SetActive(false);
    _Iddle->SetActive(true);
    return;
  }
  for (const auto* panel : {&_Iddle, &_Generation, &_Attack, &_Infinite, &_Defense, &_Velocity})
    (*panel)->SetActive(false);
  // The loop has just hidden pManager along with the rest, so it can only be shown afterwards.
  pManager.SetActive(true);
}

void GameManagerTutorial2::Exit() {
  TheManager& manager = TheManager::Of(scene());
  if (!manager.StartLeaving(*Scene_LevelTemplate)) return;
  scene().time().SetTimeScale(1);
  scene().log().Write("Level 3 Tutorial");
  Scene_LevelTemplate->SetActive(false);
  // A match like a level's, started where a replay of it will start.
  manager.MarkLevelStart(*Scene_Tutorial3);
  scene().Instantiate(*Scene_Tutorial3).SetActive(true);
  // The template, not the clone: a restart clones it again, and a victory would save its
  // name (which, being the tutorial's, saves nothing).
  manager.LevelLoaded(Scene_Tutorial3.Get());
  // This object's parent is only hidden here, where leaving the first battle destroys its
  // instance.
  Require(gameObject().parent(), "parent of the abilities screen's director").SetActive(false);
}

void GameManagerTutorial2::VisitRefs(engine::RefVisitor& visit) {
  visit(btnGeneration)(btnAttack)(btnInfinite)(btnDefense)(btnVelocity)(_Generation)(_Attack);
  visit(_Infinite)(_Defense)(_Velocity)(_Iddle)(_btnExit)(Scene_LevelTemplate)(Scene_Tutorial3);
  visit(CanvasAnimation);
}

}  // namespace game

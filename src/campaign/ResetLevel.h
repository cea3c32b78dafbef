#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The two ways out of a level: play it again from the beginning, or go back to the menu.
// Both hand the work to the campaign manager, then destroy this object's parent, which
// must be the level instance's root. Neither touches the time scale or the progress, and
// neither acts on an instance already being left.
class ResetLevel final : public engine::ComponentOf<ResetLevel> {
 public:
  // Where leaving goes in place of the menu (the editor a test play came from); none: the
  // menu.
  engine::Ref<engine::GameObject> returnTo;

  void BeguinAgain();
  void ExitMenu();
  void VisitRefs(engine::RefVisitor& visit) override { visit(returnTo); }

 private:
  engine::GameObject& LevelInstance();
};

}  // namespace game

#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The victory panel's way on, bound to its next-level button: leaves the level instance as
// its main-menu button does (game time back to 1, the instance hidden and destroyed) and
// starts the next campaign level as the level selection starts it.
class NextLevel final : public engine::ComponentOf<NextLevel> {
 public:
  engine::Ref<engine::GameObject> levelInstance;  // the root of the level being left
  engine::Ref<engine::GameObject> nextLevel;      // the template of the level to start
  engine::Ref<engine::GameObject> menuRoot;

  void PlayNext();

  void VisitRefs(engine::RefVisitor& visit) override { visit(levelInstance)(nextLevel)(menuRoot); }
};

}  // namespace game

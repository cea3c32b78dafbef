#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// A button of a tutorial screen that leads back to the main menu: game time runs again,
// the campaign manager shows the menu and removes the packets, and the screen's instance
// goes.
class LeaveToMenu final : public engine::ComponentOf<LeaveToMenu> {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> Scene_LevelTemplate;

  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(button)(Scene_LevelTemplate); }

 private:
  void Leave();
};

}  // namespace game

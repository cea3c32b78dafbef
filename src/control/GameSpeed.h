#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The level's game speed, x1 to x3 frames per displayed frame: its HUD button steps
// through them, the keys 1 to 3 pick one. Every level starts at x1, and the menu runs at
// x1 once the level is gone.
class GameSpeed final : public engine::ComponentOf<GameSpeed> {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> label;  // "x1", "x2", "x3"

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(button)(label); }

 private:
  void Step();
  void Set(int speed);
};

}  // namespace game

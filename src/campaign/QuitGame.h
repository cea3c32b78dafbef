#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// The main panel's Quit button, where the platform lets the game close itself: the
// preferences are written, then the backend is asked to end the run after this frame.
class QuitGame final : public engine::ComponentOf<QuitGame> {
 public:
  engine::Ref<engine::Button> btnQuit;

  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(btnQuit); }

 private:
  void Quit();
};

}  // namespace game

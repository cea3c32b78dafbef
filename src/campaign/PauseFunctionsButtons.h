#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// Opens and closes a level's pause menu, stopping game time while it is open. The menu
// carries a canvas, enabled on the first opening and left enabled after closing (the
// closing animation takes the menu out of view), and an animator with both states.
class PauseFunctionsButtons final : public engine::ComponentOf<PauseFunctionsButtons> {
 public:
  static constexpr const char* kOpening = "PauseAnimation";
  static constexpr const char* kClosing = "PauseAnimationClosed";

  engine::Ref<engine::GameObject> mPauseMenu;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Button> btnReanude;

  void ShowPauseMenu();
  // Resumes at a time scale of 1, whatever it was before the pause.
  void HidePauseMenu();
  // Whether the menu is open: its canvas is enabled and its opening state is playing.
  bool IsOpen() const;

  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(mPauseMenu)(btnPause)(btnReanude); }
};

}  // namespace game

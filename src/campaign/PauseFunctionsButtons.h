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
// closing animation takes the menu out of view; only the open menu takes touches), and an
// animator with both states.
// Once the match is over the pause is done with: the end panel shows instead.
class PauseFunctionsButtons final : public engine::ComponentOf<PauseFunctionsButtons> {
 public:
  static constexpr const char* kOpening = "PauseAnimation";
  static constexpr const char* kClosing = "PauseAnimationClosed";

  engine::Ref<engine::GameObject> mPauseMenu;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Button> btnReanude;

  // Does nothing once the match is over.
  void ShowPauseMenu();
  // Resumes at a time scale of 1, whatever it was before the pause; once the match is over
  // it only closes the menu, leaving game time stopped.
  void HidePauseMenu();
  // Whether the menu is open: its canvas is enabled and its opening state is playing.
  bool IsOpen() const;
  // Called by the match's director as the match ends (seen a frame or two after the last
  // capture): a pause taken while the match was being decided closes, and none opens
  // afterwards.
  void EndOfMatch();
  // EndOfMatch on the pause menu `menu` carries, when there is one.
  static void EndOfMatchOn(engine::GameObject* menu);
  bool matchOver() const { return mMatchOver; }

  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(mPauseMenu)(btnPause)(btnReanude); }

 private:
  bool mMatchOver = false;
};

}  // namespace game

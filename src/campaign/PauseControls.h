#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class PauseFunctionsButtons;

// The ways into and out of a level's pause besides its buttons, and what the pause holds.
// While game time runs, Escape or P opens the menu, and so does the window losing the
// focus; while the menu is open, Escape or P resumes. While game time stands still for
// another reason (the opening, the end of the match) the keys do nothing, and the pause
// button is idle too: a pause taken under the opening would be overridden when the opening
// ends and starts the clock. The focus lost under the opening is kept instead, and the menu
// opens as the clock starts, so that the match never plays on unseen. While the menu is
// open, `heldWhilePaused` (the map's controls, which select bases under any widget) are
// disabled.
class PauseControls final : public engine::ComponentOf<PauseControls> {
 public:
  engine::Ref<PauseFunctionsButtons> pause;
  std::vector<engine::Ref<engine::Component>> heldWhilePaused;

  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(pause)(heldWhilePaused); }

 private:
  bool pausePending_ = false;  // the focus went while game time stood still
};

}  // namespace game

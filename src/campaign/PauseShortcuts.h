#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class PauseFunctionsButtons;

// The keyboard's and the window's way into a level's pause menu. While game time runs,
// Escape or P opens the menu, and so does the window losing the focus; while the menu is
// open, Escape or P resumes. While game time stands still for another reason (the opening,
// the end of the match) they do nothing, and the pause button is idle too: a pause taken
// under the opening would be overridden when the opening ends and starts the clock.
class PauseShortcuts final : public engine::ComponentOf<PauseShortcuts> {
 public:
  engine::Ref<PauseFunctionsButtons> pause;

  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(pause); }
};

}  // namespace game

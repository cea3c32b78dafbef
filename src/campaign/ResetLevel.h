#pragma once

#include "platform/Component.h"

namespace game {

// The two ways out of a level: play it again from the beginning, or go back to the menu.
// Both hand the work to the campaign manager, then destroy this object's parent, which
// must be the level instance's root. Neither touches the time scale or the progress.
class ResetLevel final : public engine::ComponentOf<ResetLevel> {
 public:
  void BeguinAgain();
  void ExitMenu();

 private:
  void DestroyLevelInstance();
};

}  // namespace game

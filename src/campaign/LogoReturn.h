#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Brings the game's name back to the menu after the first Play. Play sends the logo
// "Logo_Initial" away for good (a later press must find it gone, and only logs so), so the
// menu keeps a stand-in of its own under another name: shown while one of `panels` (the main
// panel, the options) shows and the original is gone or going, hidden otherwise.
class LogoReturn final : public engine::ComponentOf<LogoReturn> {
 public:
  engine::Ref<engine::GameObject> original;
  engine::Ref<engine::GameObject> standIn;
  std::vector<engine::Ref<engine::GameObject>> panels;

  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(original)(standIn)(panels); }

 private:
  bool OriginalAway() const;
};

}  // namespace game

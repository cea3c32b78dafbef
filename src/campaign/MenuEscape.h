#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class ButtonsMenu;

// On the menu root: Escape goes back one panel, as that panel's own way back does (the
// options and the level selection to the main panel, the delete confirmation to the level
// selection). At the main panel it does nothing.
class MenuEscape final : public engine::ComponentOf<MenuEscape> {
 public:
  engine::Ref<ButtonsMenu> menu;

  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(menu); }
};

}  // namespace game

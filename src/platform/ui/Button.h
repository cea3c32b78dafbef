#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// Clicked when a pointer that went down on it comes up on it.
class Button final : public ComponentOf<Button, Selectable> {
 public:
  UiEvent<> onClick{"Button.onClick"};

  void VisitRefs(RefVisitor& visit) override {
    Selectable::VisitRefs(visit);
    onClick.VisitRefs(visit);
  }
  void PointerUp(Vec2 screen, bool over) override;
};

}  // namespace engine

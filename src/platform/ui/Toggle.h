#pragma once

#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Image;

// An on/off switch, flipped by a click. Its check mark is shown only while it is on.
class Toggle final : public ComponentOf<Toggle, Selectable> {
 public:
  UiEvent<bool> onValueChanged{"Toggle.onValueChanged"};
  Ref<Image> graphic;  // the check mark

  bool isOn() const { return isOn_; }
  // Notifies only when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override { ShowGraphic(); }
  void VisitRefs(RefVisitor& visit) override {
    Selectable::VisitRefs(visit);
    visit(graphic);
    onValueChanged.VisitRefs(visit);
  }
  void PointerUp(Vec2 screen, bool over) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine

#pragma once

#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, set from code or by dragging along the
// slider's rectangle from left (minimum) to right (maximum). Listeners hear every change,
// from code or from a drag, and nothing when a value is set to what it already was.
class Slider final : public ComponentOf<Slider, Selectable> {
 public:
  UiEvent<float> onValueChanged{"Slider.onValueChanged"};
  Ref<RectTransform> fillRect;    // stretched from the left edge to the value
  Ref<RectTransform> handleRect;  // placed at the value

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  // Where the value lies between minimum and maximum, 0 to 1.
  float normalizedValue() const;

  // Clamped to the range, rounded (half to even) when whole numbers are asked for; NaN is
  // ignored. Changing the range or the rounding re-applies them to the current value.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool whole);

  void Awake() override { UpdateVisuals(); }
  void VisitRefs(RefVisitor& visit) override {
    Selectable::VisitRefs(visit);
    visit(fillRect)(handleRect);
    onValueChanged.VisitRefs(visit);
  }
  void PointerDown(Vec2 screen) override;
  void PointerDrag(Vec2 screen) override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine

/*
 * Keeps a value within a range and shows it by moving the anchors of the fill and the handle.
 * Changes from code, from the pointer and from a new range or rounding meet in Set, which
 * constrains the value, stores it, updates the visuals and only then tells the listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  // Reversed limits work too, as both differences change sign: from 10 to 0, a value of 8 gives -2
  // / -10 = 0.2.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

float Slider::Constrain(float value) const {
  // The minimum may exceed the maximum, but std::clamp needs its bounds in order.
  float low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
  value = std::clamp(value, low, high);
  return wholeNumbers_ ? std::nearbyint(value) : value;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  float constrained = Constrain(value);
  // With value_ stored before the listeners run, one that sets the same value again stops here
  // instead of recursing.
  if (constrained == value_) return;
  value_ = constrained;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetMinValue(float value) {
  if (!std::isfinite(value)) return;
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (!std::isfinite(value)) return;
  maxValue_ = value;
  Set(value_, true);
  // Set returns early if the value still fits, yet its place has moved: 5 sits at 0.5 of 0 to 10
  // but at 0.25 of 0 to 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::PointerDown(Vec2 screen) {
  Selectable::PointerDown(screen);
  SetFromPointer(screen);
}

void Slider::PointerDrag(Vec2 screen) {
  SetFromPointer(screen);
}

void Slider::SetFromPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  const auto* rect = gameObject().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  float t = std::clamp(rect->NormalizedPoint(screen).x, 0.0f, 1.0f);
  SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0, fill->anchorMin.y};
    fill->anchorMax = {t, fill->anchorMax.y};
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {t, handle->anchorMin.y};
    handle->anchorMax = {t, handle->anchorMax.y};
  }
}

}  // namespace engine

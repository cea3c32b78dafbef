#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextField.h"

namespace engine {

EventSystem::EventSystem() {
  presses_.reserve(Input::kRoom);
  fingers_.reserve(Input::kRoom);
  // Every packet in flight carries a world canvas for its label: room for a large battle's,
  // so that a packet's launch does not grow the list.
  canvases_.reserve(kCanvasRoom);
  orderScratch_.reserve(kCanvasRoom);
}

// Each canvas knows its place, so that thousands of packets' canvases come and go in
// constant time; the list's order does not matter, as Raycast sorts it.
void EventSystem::Register(Canvas& canvas) {
  if (canvas.slot_.index >= 0) return;
  canvas.slot_.index = static_cast<int32_t>(canvases_.size());
  canvases_.push_back(&canvas);
  orderScratch_.reserve(canvases_.capacity());  // so that a raycast never allocates
}

void EventSystem::Unregister(Canvas& canvas) {
  const int32_t index = canvas.slot_.index;
  if (index < 0) return;
  Canvas* last = canvases_.back();
  canvases_[static_cast<size_t>(index)] = last;
  last->slot_.index = index;
  canvases_.pop_back();
  canvas.slot_.index = -1;
}

TextField* EventSystem::focusedField() const {
  return focused_.Get();
}

void EventSystem::SetFocusedField(TextField* field) {
  focused_ = field;
}

void EventSystem::Register(TextField& field) {
  if (std::find(textFields_.begin(), textFields_.end(), &field) == textFields_.end())
    textFields_.push_back(&field);
}

void EventSystem::Unregister(TextField& field) {
  std::erase(textFields_, &field);
}

Graphic* EventSystem::TopGraphicAt(GameObject& object, Vec2 screen) const {
  // Later siblings and children draw over earlier ones and their parent: walked backwards,
  // the first hit is the one on top, and no list of the canvas's graphics is needed.
  for (size_t i = object.childCount(); i-- > 0;) {
    GameObject& child = object.child(i);
    // A nested canvas draws its own subtree.
    if (!child.activeInHierarchy() || child.GetComponent<Canvas>() != nullptr) continue;
    if (Graphic* hit = TopGraphicAt(child, screen)) return hit;
  }
  for (size_t i = object.componentCount(); i-- > 0;) {
    auto* graphic = dynamic_cast<Graphic*>(&object.component(i));
    if (graphic != nullptr && graphic->isActiveAndEnabled() && graphic->HitTest(screen))
      return graphic;
  }
  return nullptr;
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
  // Top first. World-space canvases (every packet has one) take no pointer events. Sorted
  // in place, in storage kept between calls, so that a touch takes nothing from the heap.
  std::vector<const Canvas*>& order = orderScratch_;
  order.clear();
  for (const Canvas* canvas : canvases_) {
    if (canvas->renderMode != Canvas::RenderMode::WorldSpace && canvas->takesPointers)
      order.push_back(canvas);
  }
  std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->serial() > b->serial();
  });
  for (const Canvas* canvas : order) {
    if (Graphic* hit = TopGraphicAt(canvas->gameObject(), screen)) return hit;
  }
  return nullptr;
}

Selectable* EventSystem::WidgetAt(Vec2 screen) const {
  Graphic* hit = Raycast(screen);
  for (GameObject* o = hit != nullptr ? &hit->gameObject() : nullptr; o != nullptr;
       o = o->parent()) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
      auto* widget = dynamic_cast<Selectable*>(&o->component(i));
      if (widget != nullptr && widget->isActiveAndEnabled()) return widget;
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  for (const auto& [id, position] : fingers_) {
    if (id == fingerId) return Raycast(position) != nullptr;
  }
  return false;
}

// The keyboard came before this frame's touches: it goes to the field edited until now.
void EventSystem::RouteKeyboard(Input& input) {
  TextField* field = focused_.Get();
  if (field == nullptr) return;
  if (!field->IsInteractable()) {
    field->Blur();
    return;
  }
  field->TakeKeyboard(input);
  input.TakeKeyboard();
}

void EventSystem::EndEditOffField(Vec2 screen) {
  TextField* field = focused_.Get();
  if (field != nullptr && WidgetAt(screen) != field) field->Blur();
}

void EventSystem::Process(Input& input) {
  RouteKeyboard(input);
  fingers_.clear();
  for (const Touch& touch : input.touches()) fingers_.emplace_back(touch.fingerId, touch.position);

  // A finger that vanished without ending (the backend lost it) cancels its press.
  std::erase_if(presses_, [&](Press& press) {
    bool present = std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const auto& finger) { return finger.first == press.fingerId; });
    if (present) return false;
    if (Selectable* target = press.target.Get()) target->PointerCancel();
    return true;
  });

  for (const Touch& touch : input.touches()) {
    auto press = std::find_if(presses_.begin(), presses_.end(),
                              [&](const Press& p) { return p.fingerId == touch.fingerId; });
    Selectable* target = press != presses_.end() ? press->target.Get() : nullptr;
    switch (touch.phase) {
      case TouchPhase::Began: {
        if (press != presses_.end()) presses_.erase(press);
        EndEditOffField(touch.position);
        Selectable* widget = WidgetAt(touch.position);
        if (widget == nullptr) break;
        if (widget->IsInteractable()) {
          presses_.push_back({touch.fingerId, Ref<Selectable>(*widget)});
          widget->PointerDown(touch.position);
        } else {
          widget->onPressRefused.Invoke();
        }
        break;
      }
      case TouchPhase::Moved:
        if (target != nullptr) target->PointerDrag(touch.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        if (press == presses_.end()) break;
        presses_.erase(press);
        if (target != nullptr)
          target->PointerUp(touch.position, WidgetAt(touch.position) == target);
        break;
      case TouchPhase::Canceled:
        if (press == presses_.end()) break;
        presses_.erase(press);
        if (target != nullptr) target->PointerCancel();
        break;
    }
  }
}

}  // namespace engine

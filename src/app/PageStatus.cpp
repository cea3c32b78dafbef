#include "app/PageStatus.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/StateLine.h"
#include "control/Controls.h"
#include "control/Mapping1.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextField.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// Rounded to whole pixels: (10.6, 3.2) becomes [11, 3].
ordered_json Point(engine::Vec2 at) {
  return {std::lround(at.x), std::lround(at.y)};
}

engine::Vec2 Min(engine::Vec2 a, engine::Vec2 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

engine::Vec2 Max(engine::Vec2 a, engine::Vec2 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Whether a widget takes fingers (a locked one answers them too): enabled, on an enabled
// screen-space canvas.
bool Touchable(const engine::GameObject& object) {
  auto* widget = object.GetComponent<engine::Selectable>();
  if (widget == nullptr || !widget->isActiveAndEnabled()) return false;
  // The nearest canvas, on the object itself or above it, decides alone; canvases further up are
  // not asked. Without any canvas the widget does not count as touchable.
  for (const engine::GameObject* up = &object; up != nullptr; up = up->parent()) {
    auto* canvas = up->GetComponent<engine::Canvas>();
    if (canvas != nullptr)
      return canvas->isActiveAndEnabled() &&
             canvas->renderMode == engine::Canvas::RenderMode::ScreenSpace;
  }
  return false;
}

// The screen a finger can hit to reach a widget: the rectangles of the pointer-catching
// graphics in its subtree (its track, a handle, an invisible touch area), bounded.
std::optional<engine::Rect> HitRect(const engine::GameObject& object) {
  std::optional<engine::Rect> bounds;
  auto* graphic = object.GetComponent<engine::Graphic>();
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (graphic != nullptr && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
      rect != nullptr)
    bounds = rect->ScreenRect();
  // Children widen the area even when the object has no graphic of its own. (0, 0)-(10, 10) joined
  // with (5, 5)-(20, 8) gives (0, 0)-(20, 10). If nothing in the subtree catches the pointer, the
  // result is empty.
  for (size_t i = 0; i < object.childCount(); ++i) {
    const engine::GameObject& child = object.child(i);
    if (!child.activeInHierarchy()) continue;
    std::optional<engine::Rect> inner = HitRect(child);
    if (!inner) continue;
    bounds =
        bounds ? engine::Rect{Min(bounds->min, inner->min), Max(bounds->max, inner->max)} : *inner;
  }
  return bounds;
}

void AddWidgets(const engine::GameObject& object, ordered_json& widgets) {
  if (!object.activeInHierarchy()) return;
  if (Touchable(object)) {
    if (std::optional<engine::Rect> hit = HitRect(object)) {
      ordered_json widget = {
          {"name", object.name()}, {"min", Point(hit->min)}, {"max", Point(hit->max)}};
      // A text field says what it holds, and whether it is being edited.
      if (auto* field = object.GetComponent<engine::TextField>()) {
        widget["text"] = field->text();
        widget["editing"] = field->focused();
      }
      widgets.push_back(std::move(widget));
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) AddWidgets(object.child(i), widgets);
}

ordered_json Widgets(engine::Scene& scene) {
  ordered_json widgets = ordered_json::array();
  for (size_t i = 0; i < scene.rootCount(); ++i) AddWidgets(scene.root(i), widgets);
  return widgets;
}

// Each base of the state line gains its centre on the screen and the names it reaches.
void PlaceBases(engine::Scene& scene, engine::Camera* camera, ordered_json& bases) {
  for (ordered_json& entry : bases) {
    // An entry whose name finds no object keeps just its state-line fields. Without a camera
    // "screen" is left out, while "reach" is still filled in.
    engine::GameObject* base = scene.Find(entry["name"].get<std::string>());
    if (base == nullptr) continue;
    if (camera != nullptr) entry["screen"] = Point(camera->WorldToScreenPoint(base->position()));
    ordered_json reach = ordered_json::array();
    for (const auto& other : game::Mapping1::Destinos(*base))
      if (other) reach.push_back(other->name());
    entry["reach"] = std::move(reach);
  }
}

}  // namespace

ordered_json PageStatus::Read(engine::Scene& scene, int64_t frame) {
  ordered_json line = StateLine(scene, frame, match_.director(scene), {});
  game::Controls* controls = match_.humanControls(scene);
  PlaceBases(scene, controls != nullptr ? controls->camaraTouchs.Get() : nullptr, line["bases"]);
  line["widgets"] = Widgets(scene);
  const engine::Rect safe = scene.screen().safeArea();
  line["safe_area"] = {{"min", Point(safe.min)}, {"max", Point(safe.max)}};
  return line;
}

}  // namespace app

#include "content/Widgets.h"

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

GameObject& AddWidget(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor,
                      Vec2 size, Vec2 offset) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.sizeDelta = size;
  object.SetLocalPosition(offset);
  return object;
}

GameObject& AddStretchedWidget(engine::Scene& scene, GameObject& parent, std::string name) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

GameObject& AddWorldCanvas(engine::Scene& scene, GameObject& parent, std::string name, Vec2 size) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  object.AddComponent<RectTransform>().sizeDelta = size * kCanvasUnitsPerWorldUnit;
  float scale = 1 / kCanvasUnitsPerWorldUnit;
  object.SetLocalScale({scale, scale});
  return object;
}

}  // namespace content

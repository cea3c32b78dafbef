/*
 * Each LateUpdate places the object at the centre of the widget's screen rectangle and scales it
 * to the widget's height, converted through the camera. A change in the widget's activity first
 * switches the sprite renderers in the object's subtree.
 */
#include "platform/ui/StickToWidget.h"

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void StickToWidget::LateUpdate() {
  RectTransform* target = widget.Get();
  Camera* eye = camera.Get();
  if (target == nullptr || eye == nullptr) return;
  bool shown = target->gameObject().activeInHierarchy();
  // Only a change walks the subtree. This comes before the return below, so that hiding works even
  // when the object has no sprite of its own.
  if (shown != shown_) ShowSprites(shown);
  auto* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!shown || sprite == nullptr || sprite->sprite() == nullptr) return;
  Rect onScreen = target->ScreenRect();
  gameObject().SetPosition(eye->ScreenToWorldPoint((onScreen.min + onScreen.max) * 0.5f));
  float height = onScreen.size().y * eye->WorldUnitsPerPixel();
  float spriteHeight = sprite->sprite()->worldSize().y;
  // One factor for both axes keeps the sprite's proportions: a height of 3 over a sprite 2 tall
  // scales it by 1.5.
  if (spriteHeight > 0) gameObject().SetLocalScale({height / spriteHeight, height / spriteHeight});
}

void StickToWidget::ShowSprites(bool shown) {
  shown_ = shown;
  ShowSpritesUnder(gameObject(), shown);
}

// Walked in place rather than gathered into a list, which would allocate.
void StickToWidget::ShowSpritesUnder(GameObject& object, bool shown) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    auto* sprite = ComponentCast<SpriteRenderer>(&object.component(i));
    if (sprite != nullptr && sprite->enabled() != shown) sprite->SetEnabled(shown);
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.child(i);
    if (child.activeInHierarchy()) ShowSpritesUnder(child, shown);
  }
}

}  // namespace engine

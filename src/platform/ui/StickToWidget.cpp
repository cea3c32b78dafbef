#include "platform/ui/StickToWidget.h"

#include <vector>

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
  if (shown != shown_) ShowSprites(shown);
  auto* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!shown || sprite == nullptr || sprite->sprite() == nullptr) return;
  Rect onScreen = target->ScreenRect();
  gameObject().SetPosition(eye->ScreenToWorldPoint((onScreen.min + onScreen.max) * 0.5f));
  float height = onScreen.size().y * eye->WorldUnitsPerPixel();
  float spriteHeight = sprite->sprite()->worldSize().y;
  if (spriteHeight > 0) gameObject().SetLocalScale({height / spriteHeight, height / spriteHeight});
}

void StickToWidget::ShowSprites(bool shown) {
  shown_ = shown;
  std::vector<SpriteRenderer*> sprites;
  gameObject().GetComponentsInChildren(sprites);
  for (SpriteRenderer* sprite : sprites) {
    if (sprite->enabled() != shown) sprite->SetEnabled(shown);
  }
}

}  // namespace engine

/*
 * Looks a text up in the scene's language component and writes it to one object's label; the
 * lookup comes first, so a bad id throws before either label is touched.
 */
#include "localisation/LabelText.h"

#include "localisation/Traducciones.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace game {

void WriteLabelText(engine::GameObject& object, int32_t id) {
  const std::string& text = Traducciones::Of(object.scene()).GetText(id);
  if (auto* rich = object.GetComponent<engine::RichText>()) {
    rich->SetText(text);
    return;
  }
  engine::Require(object.GetComponent<engine::Text>(), "text label").SetText(text);
}

}  // namespace game

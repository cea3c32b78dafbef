#include "localisation/LabelText.h"

#include "localisation/Traducciones.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace game {

void WriteLabelText(engine::GameObject& object, int32_t id) {
  engine::GameObject& holder =
      engine::Require(object.scene().Find("TheManager"), "object \"TheManager\"");
  auto& languages = engine::Require(holder.GetComponent<Traducciones>(), "Traducciones");
  const std::string& text = languages.GetText(id);
  if (auto* rich = object.GetComponent<engine::RichText>()) {
    rich->SetText(text);
    return;
  }
  engine::Require(object.GetComponent<engine::Text>(), "text label").SetText(text);
}

}  // namespace game

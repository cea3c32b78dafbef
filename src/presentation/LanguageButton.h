#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Color.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// One button of the options' language choice, on the button's own object. A click makes
// its language the current one, keeps the choice for the next start, and shows `panel`
// again so that its labels write themselves in the new language. The button of the
// current language wears `chosenColor` as its normal colour.
class LanguageButton final : public engine::ComponentOf<LanguageButton> {
 public:
  int32_t idioma = 0;  // the language index, as setIdioma takes it
  engine::Ref<engine::GameObject> panel;
  engine::Color chosenColor{1, 0.85f, 0.3f, 1};

  // For the button's click event.
  void Choose();

  void Awake() override;
  void OnEnable() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(panel); }

 private:
  engine::Color otherColor_;  // the button's normal colour as built
};

}  // namespace game

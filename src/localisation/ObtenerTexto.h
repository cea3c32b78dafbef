#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace game {

// A label in the current language, written again each time it is shown, so that a change
// of language reaches it.
class ObtenerTexto final : public engine::ComponentOf<ObtenerTexto> {
 public:
  // The id comes with the component, so that a label added to a shown object is right at once.
  explicit ObtenerTexto(int32_t id = 0) : IDTexto(id) {}

  int32_t IDTexto = 0;

  void OnEnable() override;
};

}  // namespace game

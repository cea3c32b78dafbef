#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace game {

// A label in the language of the moment it is first shown; later changes do not reach it.
class ObtenerTextoMainMenu final : public engine::ComponentOf<ObtenerTextoMainMenu> {
 public:
  // The id comes with the component, so that a label added to a shown object is right at once.
  explicit ObtenerTextoMainMenu(int32_t id = 0) : IDTexto(id) {}

  int32_t IDTexto = 0;

  void Start() override;
};

}  // namespace game

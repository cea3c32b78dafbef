#pragma once

#include "platform/Component.h"

namespace game {

// Marks a level's pause menu; it has no fields and does nothing.
class MenuPause final : public engine::ComponentOf<MenuPause> {};

}  // namespace game

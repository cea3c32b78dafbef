#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Writes the text `id` of the current language into the label on `object`: its rich-text
// label if it has one, else its plain one.
void WriteLabelText(engine::GameObject& object, int32_t id);

}  // namespace game

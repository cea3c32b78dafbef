#pragma once

#include <array>
#include <string_view>

namespace game {

// The four ability codes, in the order of the ability icons.
inline constexpr std::array<std::string_view, 4> kAbilityTypes = {"ATAQUE", "DEFENSA", "VELOCIDAD",
                                                                  "GENERACION"};

// The icon index of an ability code, compared exactly; -1 for any other text.
inline int AbilityIndex(std::string_view code) {
  for (size_t i = 0; i < kAbilityTypes.size(); ++i) {
    if (kAbilityTypes[i] == code) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace game

#pragma once

#include <optional>
#include <string_view>

namespace app {

// How the computer plays the human side. Skilled takes the computer players' own greedy
// choice once a second; casual plays like someone new to the game: an order every two to
// three seconds, its biggest base against the nearest base showing no more troops, whatever
// its ability, or else topping up a weak base on a front; after a long while without new
// ground, its biggest base goes for the weakest enemy in reach. Both send a full base away from the
// fighting to a front first, never launch at a base they cannot hurt, and touch neither the
// launch slider nor the infinite launcher.
enum class PlayerPreset { kSkilled, kCasual };

// The preset of that name ("skilled", "casual"), or nothing.
std::optional<PlayerPreset> PlayerPresetNamed(std::string_view name);

}  // namespace app

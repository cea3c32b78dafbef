#pragma once

#include <optional>
#include <string_view>

namespace app {

// How the computer plays the human side. Skilled takes the computer players' own greedy
// choice once a second, looking past a strongest base with nothing to take, and throws the
// infinite launcher into its attacks; casual plays like someone new to the game: an order
// every two to three seconds, its biggest base against the nearest base showing no more
// troops, whatever its ability, or else topping up a weak base on a front; after a long while
// without new ground, its biggest base goes for the weakest enemy in reach, with the infinite
// launcher once it is ready. Both send spare troops away from the fighting towards a front,
// never launch at a base they cannot hurt, leave the launch slider alone, and restart a match
// they can no longer move in.
enum class PlayerPreset { kSkilled, kCasual };

// The preset of that name ("skilled", "casual"), or nothing.
std::optional<PlayerPreset> PlayerPresetNamed(std::string_view name);

}  // namespace app

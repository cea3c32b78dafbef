#pragma once

#include <optional>
#include <string_view>

namespace app {

// How the computer plays the human side. Skilled takes the computer players' own greedy
// choice once a second; casual plays like someone new to the game: an order every two to
// three seconds, its strongest base against the nearest base showing fewer troops, whatever
// its ability. Neither touches the launch slider or the infinite launcher.
enum class PlayerPreset { kSkilled, kCasual };

// The preset of that name ("skilled", "casual"), or nothing.
std::optional<PlayerPreset> PlayerPresetNamed(std::string_view name);

}  // namespace app

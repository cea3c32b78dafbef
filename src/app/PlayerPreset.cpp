/*
 * Maps a preset's exact, case-sensitive name to its value, or to nothing.
 */
#include "app/PlayerPreset.h"

namespace app {

std::optional<PlayerPreset> PlayerPresetNamed(std::string_view name) {
  if (name == "skilled") return PlayerPreset::kSkilled;
  if (name == "casual") return PlayerPreset::kCasual;
  return std::nullopt;
}

}  // namespace app

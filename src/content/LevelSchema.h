#pragma once

// The level file's schema: the fields each object may hold, their types, ranges and
// defaults, and the rules between them (unique names, one human team, first bases that
// exist, each the first base of one team at most).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "content/LevelData.h"

namespace content {

// Bounds far past any map a player makes (the campaign's largest spans about ±23 by ±11.5
// with a camera of 14.5), so that no file can make building or drawing a level grow
// without end or lose its numbers to float precision.
struct LevelLimits {
  static constexpr float kMaxCoordinate = 1000;  // |x| and |y| of a base or the camera's centre
  static constexpr float kMaxRadius = 50;
  static constexpr float kMaxCameraSize = 1000;   // camera size, zoomOutMin and zoomOutMax
  static constexpr int32_t kMaxTroops = 1000000;  // Ntropas and MaxTropas
  static constexpr size_t kMaxBases = 2000;
  static constexpr size_t kMaxTeams = 16;
};

// The first fault of a level file, as one line naming the file, the field and the reason.
struct LevelError {
  std::string message;
};

// The level that `root`, the parsed text of the file `fileName`, describes. Refuses
// anything it does not understand: throws LevelError at the first fault.
LevelData ReadLevel(const nlohmann::json& root, const std::string& fileName);

}  // namespace content

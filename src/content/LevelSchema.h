#pragma once

// The level file's schema: the fields each object may hold, their types, ranges and
// defaults, and the rules between them (unique names, one human team, first bases that
// exist, each the first base of one team at most).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "content/LevelData.h"

namespace content {

// The first fault of a level file, as one line naming the file, the field and the reason.
struct LevelError {
  std::string message;
};

// The level that `root`, the parsed text of the file `fileName`, describes. Refuses
// anything it does not understand: throws LevelError at the first fault.
LevelData ReadLevel(const nlohmann::json& root, const std::string& fileName);

}  // namespace content

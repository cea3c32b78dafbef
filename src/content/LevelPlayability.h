#pragma once

// What makes a level that loads hard, impossible or pointless to play.
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace content {

// Whether a packet can be launched from `origin` to `target`: the reach circle around the
// origin's centre overlaps the target's body. Not symmetric: a big target is reached from
// further away.
bool CanReach(const LevelBase& origin, const LevelBase& target);

// One line per problem: no computer team, teams past the eighth (which share a shape with
// another), bases (and computer teams' first bases) that no chain of reachable bases links to
// the human team's first base, and overlapping bases.
std::vector<std::string> PlayabilityWarnings(const LevelData& level, const std::string& fileName);

}  // namespace content

#pragma once

// Level files (assets/levels/*.json): loading with strict checks, playability warnings,
// the campaign folder and the level check command.
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"

namespace content {

// The campaign's levels by their "name" field, in the order they unlock.
inline constexpr std::array<std::string_view, 10> kCampaignLevelNames = {
    "Andalucía", "Galicia", "Catalunya", "España", "America",
    "Europa",    "Oceanía", "Asia",      "Africa", "Mundial"};

// Reads a level from the text of a level file. Refuses anything it does not understand:
// on failure returns nullopt and sets `error` to one line naming `fileName`, the field as
// a JSON pointer and the reason, e.g.
// "level Galicia.json: /bases/3/radius must be > 0, got -1". Never throws.
std::optional<LevelData> ParseLevel(std::string_view text, const std::string& fileName,
                                    std::string& error);

// ParseLevel on the contents of `path`, named by its file name in messages.
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path, std::string& error);

// Whether a packet can be launched from `origin` to `target`: the reach circle around the
// origin's centre overlaps the target's body. Not symmetric: a big target is reached from
// further away.
bool CanReach(const LevelBase& origin, const LevelBase& target);

// What makes a level that loads hard, impossible or pointless to play, one line per
// problem: no computer team, teams past the eighth (which share a shape with another),
// bases (and computer teams' first bases) that no chain of reachable bases links to the
// human team's first base, and overlapping bases.
std::vector<std::string> PlayabilityWarnings(const LevelData& level, const std::string& fileName);

// $CONQUISTA_ASSETS_DIR/levels, else the repository's assets/levels.
std::filesystem::path LevelsDirectory();

// The ten levels of kCampaignLevelNames, in that order, found by their "name" among the
// *.json files of `directory` (other levels there are ignored). On failure returns nothing
// and sets `error` to the first problem: a file that does not load, a missing level, two
// files with the same level name.
std::vector<LevelData> LoadCampaign(const std::filesystem::path& directory, std::string& error);
std::vector<LevelData> LoadCampaign(std::string& error);  // from LevelsDirectory()

// The --check-levels command: loads `files`, or with none every *.json of
// LevelsDirectory() in name order (and then also checks that the campaign is complete),
// and writes one line per error or warning and a summary line to `out`. Warns when a
// level's "name" does not match its file name. Returns 0 when everything loads (warnings
// allowed), 1 otherwise.
int CheckLevels(const std::vector<std::string>& files, std::ostream& out);

}  // namespace content

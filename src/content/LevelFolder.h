#pragma once

// The levels folder: where it is, the campaign read from it, and the level check command.
#include <array>
#include <filesystem>
#include <iostream>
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

// The levels folder of FindAssetsFolder(); a bare "levels" when none was found.
std::filesystem::path LevelsDirectory();

// The ten levels of kCampaignLevelNames, in that order, found by their "name" among the
// *.json files of `directory` (other levels there are ignored). A file that does not load
// is skipped, with its one line and "; skipped" on `skipped`. On failure returns nothing and
// sets `error` to the first problem: a missing level (given as the first file that did not
// load, when there was one), two files with the same level name.
std::vector<LevelData> LoadCampaign(const std::filesystem::path& directory, std::string& error,
                                    std::ostream& skipped = std::cerr);
// From LevelsDirectory().
std::vector<LevelData> LoadCampaign(std::string& error, std::ostream& skipped = std::cerr);

// The --check-levels command: loads `files`, or with none every *.json of
// LevelsDirectory() in name order (and then also checks that the campaign is complete),
// and writes one line per error or warning and a summary line to `out`. Warns when a
// level's "name" does not match its file name. Returns 0 when everything loads (warnings
// allowed), 1 otherwise.
int CheckLevels(const std::vector<std::string>& files, std::ostream& out);

}  // namespace content

#pragma once

// Level files (assets/levels/*.json): the text of one read into level data with strict
// checks. The schema it checks lives in LevelSchema, the playability warnings in
// LevelPlayability, the campaign folder and the check command in LevelFolder; they are
// included here for those who want the whole of it.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "content/LevelData.h"
#include "content/LevelFolder.h"
#include "content/LevelPlayability.h"

namespace content {

// Reads a level from the text of a level file. Refuses anything it does not understand:
// on failure returns nullopt and sets `error` to one line naming `fileName`, the field as
// a JSON pointer and the reason, e.g.
// "level Galicia.json: /bases/3/radius must be > 0, got -1". Never throws.
std::optional<LevelData> ParseLevel(std::string_view text, const std::string& fileName,
                                    std::string& error);

// ParseLevel on the contents of `path`, named by its file name in messages.
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path, std::string& error);

// A level file to play (--level): LoadLevelFile, then its playability warnings on
// `warnings`, one a line as --check-levels writes them. A warning does not stop the play.
std::optional<LevelData> LoadLevelToPlay(const std::filesystem::path& path, std::string& error,
                                         std::ostream& warnings);

}  // namespace content

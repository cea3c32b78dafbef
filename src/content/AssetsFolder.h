#pragma once

// Where the game's assets (the campaign's levels) are found at run time.
#include <filesystem>
#include <string>

namespace content {

struct AssetsFolder {
  std::filesystem::path path;  // empty when no folder was found
  std::string error;           // then: every place looked in, and how to name another
};

// `variable` (the value of CONQUISTA_ASSETS_DIR, or null) wins when set, whether or not it
// exists. Else the first folder with a levels folder, beside `executable`: the installed
// layout (<prefix>/bin/conquista finds <prefix>/share/conquista), then an assets folder next
// to the program (the build tree links the source's there).
AssetsFolder FindAssetsFolder(const char* variable, const std::filesystem::path& executable);
// From the environment and the running program.
AssetsFolder FindAssetsFolder();

}  // namespace content

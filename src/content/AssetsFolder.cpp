/*
 * Settles which folder the levels load from, by taking an override or probing places derived from
 * the program's own path. The overload without arguments gathers both inputs and passes them on to
 * the one that searches.
 */
#include "content/AssetsFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "content/LevelMessages.h"

namespace content {

namespace fs = std::filesystem;

AssetsFolder FindAssetsFolder(const char* variable, const fs::path& executable) {
  // A variable set to an empty string counts as unset, so the search below still runs.
  if (variable != nullptr && *variable != '\0') return {fs::path(variable), ""};
  const fs::path beside = executable.parent_path();
  const std::vector<fs::path> candidates = {(beside / CONQUISTA_DATA_FROM_BIN).lexically_normal(),
                                            beside / "assets"};
  std::string looked;
  for (const fs::path& candidate : candidates) {
    // With an error code, is_directory answers false instead of throwing, so an unreadable
    // candidate is passed over and the next one tried.
    std::error_code ignored;
    if (fs::is_directory(candidate / "levels", ignored)) return {candidate, ""};
    looked += looked.empty() ? "" : " and ";
    looked += (candidate / "levels").string();
  }
  return {{},
          level_text::OneLine(
              level_text::Cat("no levels folder: looked in ", looked,
                              "; CONQUISTA_ASSETS_DIR names the folder that holds levels/"))};
}

AssetsFolder FindAssetsFolder() {
  // Linux names the running program here; elsewhere the folders are looked for from the
  // current one.
  std::error_code failed;
  fs::path executable = fs::read_symlink("/proc/self/exe", failed);
  // Only the parent of this path is used later, so the file name is just a last part for
  // parent_path to drop.
  if (failed) executable = fs::current_path(failed) / "conquista";
  return FindAssetsFolder(std::getenv("CONQUISTA_ASSETS_DIR"), executable);
}

}  // namespace content

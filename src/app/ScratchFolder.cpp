/*
 * Picks a randomly numbered path under the system's temporary folder and deletes whatever stands
 * there when the holder is destroyed.
 */
#include "app/ScratchFolder.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include "platform/storage/Json.h"

namespace app {

std::unique_ptr<ScratchFolder> ScratchFolder::Make(std::string& error) {
  std::error_code code;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(code);
  if (code) {
    const char* named = std::getenv("TMPDIR");
    // TMPDIR may hold anything.
    error = engine::OneLine("no temporary folder to hold a data folder of its own (TMPDIR \"" +
                            std::string(named != nullptr ? named : "") + "\"): " + code.message());
    return nullptr;
  }
  // Only the path is chosen here, nothing is created on disk; std::make_unique could not reach the
  // private constructor.
  return std::unique_ptr<ScratchFolder>(new ScratchFolder(
      temporary / ("conquista-scenario-" + std::to_string(std::random_device{}()))));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace app

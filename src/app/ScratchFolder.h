#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace app {

// A data folder of the run's own, for runs that must never touch the player's (scenarios
// that name none, replays); removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("conquista-scenario-" + std::to_string(std::random_device{}()));
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app

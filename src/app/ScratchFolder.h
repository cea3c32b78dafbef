#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace app {

// A data folder of the run's own, for runs that must never touch the player's (scenarios
// that name none, replays); removed afterwards. Only such runs make one, so that a bad
// TMPDIR stops them alone, in one line.
class ScratchFolder {
 public:
  // Null, with `error` saying why, when the system's temporary folder cannot be found.
  static std::unique_ptr<ScratchFolder> Make(std::string& error);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;
};

}  // namespace app

#pragma once

#include <filesystem>

namespace engine {

class Log;

// Files in the persistent data directory.
class Storage {
 public:
  explicit Storage(Log& log) : log_(log) {}

  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  void SetDataDirectory(std::filesystem::path directory) { dataDirectory_ = std::move(directory); }

 private:
  Log& log_;
  std::filesystem::path dataDirectory_;
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <system_error>

#include "platform/storage/FileSystem.h"

namespace app {

// The data folder as a demonstration sees it: read as it is, never changed. Every change
// fails as on a read-only folder, with a reason saying why, so that each reader takes the
// path it takes on a read-only disk: a damaged file is told of and left where it is.
class ReadOnlyFileSystem : public engine::FileSystem {
 public:
  // A demonstration's refusal; it compares equal to std::errc::read_only_file_system.
  static std::error_code Refusal();

  std::error_code CreateDirectories(const std::filesystem::path& directory) override;
  std::error_code CreateNew(const std::filesystem::path& path, Handle& handle) override;
  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
  std::error_code RenameNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override;
  std::error_code Remove(const std::filesystem::path& path) override;
  std::error_code SyncDirectory(const std::filesystem::path& directory) override;
};

}  // namespace app

/*
 * A file system that answers changes with one refusal and inherits reading from its base class.
 * The refusal is an error code of its own category, so its message can name the demonstration
 * while callers that test for a read-only disk still recognise it.
 */
#include "app/ReadOnlyFileSystem.h"

#include <string>

namespace app {

namespace {

class DemonstrationCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "demonstration"; }
  std::string message(int) const override {
    return "a demonstration leaves the data folder as it is";
  }
  std::error_condition default_error_condition(int) const noexcept override {
    return std::errc::read_only_file_system;
  }
};

}  // namespace

std::error_code ReadOnlyFileSystem::Refusal() {
  static const DemonstrationCategory category;
  // The value must not be 0, which an error_code takes as success.
  return {1, category};
}

std::error_code ReadOnlyFileSystem::CreateDirectories(const std::filesystem::path& directory) {
  std::error_code missing;
  // A directory that is already there needs no change, so asking for it succeeds; a failed lookup
  // counts as not there.
  return std::filesystem::is_directory(directory, missing) ? std::error_code() : Refusal();
}

std::error_code ReadOnlyFileSystem::CreateNew(const std::filesystem::path&, Handle&) {
  return Refusal();
}

std::error_code ReadOnlyFileSystem::Rename(const std::filesystem::path&,
                                           const std::filesystem::path&) {
  return Refusal();
}

std::error_code ReadOnlyFileSystem::RenameNoReplace(const std::filesystem::path&,
                                                    const std::filesystem::path&) {
  return Refusal();
}

std::error_code ReadOnlyFileSystem::Remove(const std::filesystem::path&) {
  return Refusal();
}

std::error_code ReadOnlyFileSystem::SyncDirectory(const std::filesystem::path&) {
  return {};  // nothing was changed
}

}  // namespace app

#include "platform/storage/Storage.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/Log.h"

namespace engine {

namespace {

std::optional<std::string> NonEmpty(const Storage::Environment& environment,
                                    std::string_view name) {
  std::optional<std::string> value = environment ? environment(name) : std::nullopt;
  if (value && value->empty()) value.reset();
  return value;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path,
                       std::error_code error) {
  throw std::filesystem::filesystem_error(what, path, error);
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path,
                       const std::filesystem::path& other, std::error_code error) {
  throw std::filesystem::filesystem_error(what, path, other, error);
}

}  // namespace

Storage::Storage(Log& log)
    : log_(log), fileSystem_(&ownFileSystem_), environment_(&Storage::ProcessEnvironment) {}

Storage::Storage(Log& log, FileSystem& fileSystem, Environment environment)
    : log_(log), fileSystem_(&fileSystem), environment_(std::move(environment)) {}

std::optional<std::string> Storage::ProcessEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path Storage::ResolveDataDirectory(const std::filesystem::path& explicitDirectory,
                                                    const Environment& environment) {
  // The web build will answer with its persistent mount here.
  if (!explicitDirectory.empty()) return std::filesystem::absolute(explicitDirectory);
  if (auto own = NonEmpty(environment, "CONQUISTA_DATA_DIR"))
    return std::filesystem::absolute(*own);
  if (auto xdg = NonEmpty(environment, "XDG_DATA_HOME")) {
    std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / "conquista";
  }
  if (auto home = NonEmpty(environment, "HOME"))
    return std::filesystem::path(*home) / ".local" / "share" / "conquista";
  throw std::runtime_error(
      "no data directory: pass --data-dir or set CONQUISTA_DATA_DIR, XDG_DATA_HOME or HOME");
}

void Storage::SetDataDirectory(std::filesystem::path directory) {
  explicitDirectory_ = std::move(directory);
}

std::filesystem::path Storage::dataDirectory() const {
  return ResolveDataDirectory(explicitDirectory_, environment_);
}

std::filesystem::path Storage::EnsureDataDirectory() {
  std::filesystem::path directory = dataDirectory();
  if (std::error_code error = fileSystem_->CreateDirectories(directory))
    Fail("cannot create the data directory", directory, error);
  return directory;
}

void Storage::CheckFileName(std::string_view name) {
  auto refuse = [&](const char* why) {
    throw std::invalid_argument("storage file name \"" + std::string(name) + "\" " + why);
  };
  if (name.empty()) refuse("is empty");
  if (name == "." || name == "..") refuse("names a directory");
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    refuse("must be a plain name, without '/', '\\' or NUL");
}

std::filesystem::path Storage::PathOf(std::string_view name) const {
  CheckFileName(name);
  return dataDirectory() / name;
}

std::optional<std::string> Storage::ReadText(std::string_view name) const {
  std::filesystem::path path = PathOf(name);
  std::string contents;
  std::error_code error = fileSystem_->ReadFile(path, contents);
  if (error == std::errc::no_such_file_or_directory) return std::nullopt;
  if (error) Fail("cannot read", path, error);
  return contents;
}

void Storage::WriteText(std::string_view name, std::string_view text) {
  CheckFileName(name);
  const std::filesystem::path directory = EnsureDataDirectory();
  const std::filesystem::path target = directory / name;

  // Hidden, beside the target (rename is atomic only within one file system), and
  // unique per process and write so that concurrent writers never share one.
  std::filesystem::path temporary;
  FileSystem::Handle handle{};
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
    std::string temporaryName(1, '.');
    temporaryName.append(name).append(".tmp-").append(std::to_string(::getpid()));
    temporaryName.append("-").append(std::to_string(temporaryCounter_++));
    temporary = directory / temporaryName;
    error = fileSystem_->CreateNew(temporary, handle);
    if (error != std::errc::file_exists) break;
  }
  if (error) Fail("cannot write (creating the temporary)", target, temporary, error);

  auto abandon = [&](const char* step, std::error_code cause, bool open) {
    if (open) fileSystem_->Close(handle);
    fileSystem_->Remove(temporary);
    Fail(std::string("cannot write (") + step + ")", target, temporary, cause);
  };
  if ((error = fileSystem_->Write(handle, text))) abandon("writing the temporary", error, true);
  // Without the flush, a crash soon after the rename can leave an empty file.
  if ((error = fileSystem_->Sync(handle))) abandon("flushing the temporary", error, true);
  if ((error = fileSystem_->Close(handle))) abandon("closing the temporary", error, false);
  if ((error = fileSystem_->Rename(temporary, target))) abandon("renaming", error, false);
  SyncDirectoryOrLog(directory);
}

std::string Storage::KeepAside(std::string_view name) {
  const std::filesystem::path path = PathOf(name);
  const std::filesystem::path directory = path.parent_path();
  std::filesystem::path backup;
  for (int number = 1; number <= 1000; ++number) {
    std::string backupName = std::string(name) + ".bad";
    if (number > 1) backupName.append(".").append(std::to_string(number));
    backup = directory / backupName;
    std::error_code error = fileSystem_->RenameNoReplace(path, backup);
    if (!error) {
      SyncDirectoryOrLog(directory);
      return backupName;
    }
    if (error != std::errc::file_exists) Fail("cannot keep the file aside", path, backup, error);
  }
  Fail("cannot keep the file aside (1000 backups already)", path, backup,
       std::make_error_code(std::errc::file_exists));
}

void Storage::SyncDirectoryOrLog(const std::filesystem::path& directory) {
  // The new contents are in place by now; only their durability is in doubt, so this is
  // logged rather than thrown. Some file systems cannot sync a directory at all.
  std::error_code error = fileSystem_->SyncDirectory(directory);
  if (!error || error == std::errc::invalid_argument || error == std::errc::not_supported ||
      error == std::errc::operation_not_supported)
    return;
  log_.Write("Storage: cannot flush the directory " + directory.string() + ": " + error.message());
}

}  // namespace engine

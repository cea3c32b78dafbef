/*
 * Finds the per-user folders for data, settings and state, and reads, replaces and backs up small
 * text files in them. PathOf turns a checked name into a path, which ReadText reads and KeepAside
 * renames to a numbered ".bad" backup, while WriteText puts new contents in place through a
 * temporary file and a rename. Names carry the bookkeeping: a temporary tells its writer's process
 * id and a backup its number, so listing a directory is enough to tidy it. Serious failures are
 * thrown; those in tidying up and in flushing a directory are only logged.
 */
#include "platform/storage/Storage.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/Log.h"

namespace engine {

namespace {

// A variable set to an empty string counts as unset, so the directory search moves on to its next
// source. An empty `environment` function answers nothing instead of throwing on the call.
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

// What is wrong with `name` as a storage file name, or nullptr when it is a plain one.
const char* FileNameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == "..") return "names a directory";
  // The explicit length 3 keeps the NUL in the set; without it the view would end before that
  // character and a name holding NUL would pass.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return "must be a plain name, without '/', '\\' or NUL";
  return nullptr;
}

// `text` as std::to_string writes a number (digits only, no leading zero), or nullopt.
template <class Number>
std::optional<Number> CanonicalDecimal(std::string_view text) {
  // from_chars alone would take "-5" for a signed type and "007" for 7. Refusing both leaves one
  // spelling per number, so a parsed name can be built again exactly; a lone "0" still passes.
  if (text.empty() || text[0] < '0' || text[0] > '9' || (text[0] == '0' && text.size() > 1))
    return std::nullopt;
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // An overflowing number sets `error`, while trailing characters, as in "12a", only leave `stop`
  // short of `end`, so both need a test.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// For example "a.json", process 42 and serial 0 give ".a.json.tmp-42-0". WriterOfTemporary takes
// this form apart, so the two must change together.
std::string TemporaryName(std::string_view name, pid_t writer, uint64_t serial) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
  std::string temporaryName(1, '.');
  temporaryName.append(name).append(".tmp-").append(std::to_string(writer));
  temporaryName.append("-").append(std::to_string(serial));
  return temporaryName;
}

// The writing process, when `fileName` is exactly a name that TemporaryName gives.
std::optional<pid_t> WriterOfTemporary(std::string_view fileName) {
  constexpr std::string_view kMark = ".tmp-";
  // The last mark counts, since the stored name may itself contain ".tmp-". In ".a.json.tmp-42-0"
  // the mark is at 7, the name is the 6 characters "a.json" and the numbers are "42-0".
  const size_t mark = fileName.rfind(kMark);
  if (fileName.empty() || fileName[0] != '.' || mark == std::string_view::npos || mark < 1)
    return std::nullopt;
  if (FileNameProblem(fileName.substr(1, mark - 1)) != nullptr) return std::nullopt;
  const std::string_view numbers = fileName.substr(mark + kMark.size());
  const size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::optional<pid_t> writer = CanonicalDecimal<pid_t>(numbers.substr(0, dash));
  // Everything after the first dash must be one number, so "42-0-1" is refused. The sweep deletes
  // what matches here, hence a name that is only similar must give nullopt.
  if (!writer || *writer <= 0 || !CanonicalDecimal<uint64_t>(numbers.substr(dash + 1)))
    return std::nullopt;
  return writer;
}

// The first backup has no number: "a.json.bad", then "a.json.bad.2", "a.json.bad.3" and so on.
std::string BackupName(std::string_view name, uint64_t number) {
  std::string backupName(name);
  backupName.append(".bad");
  if (number > 1) backupName.append(".").append(std::to_string(number));
  return backupName;
}

// N when `fileName` is the name BackupName(name, N) gives.
std::optional<uint64_t> BackupNumber(std::string_view fileName, std::string_view name) {
  constexpr std::string_view kFirst = ".bad";
  if (!fileName.starts_with(name)) return std::nullopt;
  std::string_view suffix = fileName.substr(name.size());
  if (!suffix.starts_with(kFirst)) return std::nullopt;
  suffix.remove_prefix(kFirst.size());
  if (suffix.empty()) return 1;
  if (suffix[0] != '.') return std::nullopt;
  // 32 bits are plenty, and the next number cannot overflow.
  std::optional<uint32_t> number = CanonicalDecimal<uint32_t>(suffix.substr(1));
  // BackupName never writes ".bad.0" or ".bad.1", so files with such names are not counted as
  // backups and RemoveOldBackups leaves them alone.
  if (!number || *number < 2) return std::nullopt;
  return *number;
}

}  // namespace

Storage::Storage(Log& log)
    : log_(log), fileSystem_(&ownFileSystem_), environment_(&Storage::ProcessEnvironment) {}

// Only the address of `fileSystem` is kept, so it must outlive this object.
Storage::Storage(Log& log, FileSystem& fileSystem, Environment environment)
    : log_(log), fileSystem_(&fileSystem), environment_(std::move(environment)) {}

std::optional<std::string> Storage::ProcessEnvironment(std::string_view name) {
  // getenv needs a terminating NUL, which a string_view does not promise, hence the copy of the
  // name.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

namespace {

// The flag, $CONQUISTA_DATA_DIR, then the per-user folder of one XDG kind.
std::filesystem::path ResolveDirectory(const std::filesystem::path& explicitDirectory,
                                       const Storage::Environment& environment,
                                       std::string_view kind, std::string_view xdgVariable,
                                       const std::filesystem::path& underHome) {
  // An explicit directory or CONQUISTA_DATA_DIR is used as it is, with no "conquista" added and
  // whatever the kind, so data, settings and state then share one folder. Relative paths are
  // resolved against the working directory of the moment.
  if (!explicitDirectory.empty()) return std::filesystem::absolute(explicitDirectory);
  if (auto own = NonEmpty(environment, "CONQUISTA_DATA_DIR"))
    return std::filesystem::absolute(*own);
  if (auto xdg = NonEmpty(environment, xdgVariable)) {
    std::filesystem::path base(*xdg);
    // A relative XDG path is ignored, as the XDG convention asks, and HOME is tried next. With
    // HOME=/home/u the data directory becomes /home/u/.local/share/conquista.
    if (base.is_absolute()) return base / "conquista";
  }
  if (auto home = NonEmpty(environment, "HOME"))
    return std::filesystem::path(*home) / underHome / "conquista";
  throw std::runtime_error("no " + std::string(kind) +
                           " directory: pass --data-dir or set CONQUISTA_DATA_DIR, " +
                           std::string(xdgVariable) + " or HOME");
}

}  // namespace

std::filesystem::path Storage::ResolveDataDirectory(const std::filesystem::path& explicitDirectory,
                                                    const Environment& environment) {
  // The web build answers with its persistent mount, as the flag.
  return ResolveDirectory(explicitDirectory, environment, "data", "XDG_DATA_HOME",
                          std::filesystem::path(".local") / "share");
}

std::filesystem::path Storage::ResolveSettingsDirectory(
    const std::filesystem::path& explicitDirectory, const Environment& environment) {
  return ResolveDirectory(explicitDirectory, environment, "settings", "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path Storage::ResolveStateDirectory(const std::filesystem::path& explicitDirectory,
                                                     const Environment& environment) {
  return ResolveDirectory(explicitDirectory, environment, "state", "XDG_STATE_HOME",
                          std::filesystem::path(".local") / "state");
}

// Nothing is created or cached here: each later call resolves the directories again. The record of
// settings already looked for in the data directory is not reset, so this belongs before the first
// read.
void Storage::SetDataDirectory(std::filesystem::path directory) {
  explicitDirectory_ = std::move(directory);
}

std::filesystem::path Storage::dataDirectory() const {
  return ResolveDataDirectory(explicitDirectory_, environment_);
}

std::filesystem::path Storage::settingsDirectory() const {
  return ResolveSettingsDirectory(explicitDirectory_, environment_);
}

std::filesystem::path Storage::directoryOf(Place place) const {
  return place == Place::kSettings ? settingsDirectory() : dataDirectory();
}

std::filesystem::path Storage::EnsureDataDirectory() {
  return EnsureDirectory(Place::kData);
}

// Writing goes through here, whereas a plain read creates no folder and just finds no file.
std::filesystem::path Storage::EnsureDirectory(Place place) {
  std::filesystem::path directory = directoryOf(place);
  if (std::error_code error = fileSystem_->CreateDirectories(directory))
    Fail(place == Place::kSettings ? "cannot create the settings directory"
                                   : "cannot create the data directory",
         directory, error);
  return directory;
}

// Every path is built as directory / name, where a name with separators could lead elsewhere and
// an absolute one would replace the directory altogether.
void Storage::CheckFileName(std::string_view name) {
  if (const char* problem = FileNameProblem(name))
    throw std::invalid_argument("storage file name \"" + std::string(name) + "\" " + problem);
}

std::filesystem::path Storage::PathOf(std::string_view name, Place place) const {
  CheckFileName(name);
  return directoryOf(place) / name;
}

// Returns nullopt only when no file was found; other read errors on the path itself are thrown.
// Preferences relies on the difference: the first means a first run, the second a damaged file to
// set aside.
std::optional<std::string> Storage::ReadText(std::string_view name, Place place) {
  std::filesystem::path path = PathOf(name, place);
  RemoveStaleTemporariesOnce(path.parent_path());
  std::optional<std::string> contents = ReadIfThere(path);
  if (!contents && place == Place::kSettings) return MoveFromDataDirectory(name, path);
  return contents;
}

std::optional<std::string> Storage::ReadIfThere(const std::filesystem::path& path) {
  std::string contents;
  std::error_code error = fileSystem_->ReadFile(path, contents);
  if (error == std::errc::no_such_file_or_directory) return std::nullopt;
  if (error) Fail("cannot read", path, error);
  return contents;
}

std::optional<std::string> Storage::MoveFromDataDirectory(
    std::string_view name, const std::filesystem::path& settingsPath) {
  // The name is recorded before the attempt, so there is one look per name, whatever its outcome.
  if (!movedSettings_.emplace(name).second) return std::nullopt;  // looked for already
  std::filesystem::path old;
  std::optional<std::string> contents;
  try {
    old = dataDirectory() / name;
    // Both places are the same folder when the directory was given explicitly. Going on could then
    // write the file and remove it again as the old copy.
    if (old == settingsPath) return std::nullopt;
    contents = ReadIfThere(old);
  } catch (const std::exception& error) {
    log_.Write("Storage: cannot look for " + std::string(name) + " in the data directory (" +
               error.what() + "); anything there stays");
    return std::nullopt;
  }
  if (!contents) return std::nullopt;
  // The copy is written before the original is removed, so a failure at either step leaves at
  // least one complete file.
  try {
    WriteText(name, *contents, Place::kSettings);
  } catch (const std::exception& error) {
    log_.Write("Storage: cannot move " + old.string() + " to " + settingsPath.string() + " (" +
               error.what() + "); it is read where it is");
    return contents;
  }
  // A leftover original does no harm to later reads, since ReadText looks in the settings
  // directory first.
  if (std::error_code error = fileSystem_->Remove(old)) {
    log_.Write("Storage: copied " + old.string() + " to " + settingsPath.string() +
               " but cannot remove it: " + error.message());
  } else {
    log_.Write("Storage: moved " + old.string() + " to " + settingsPath.string());
  }
  return contents;
}

// The target changes only at the rename, so a reader sees either the whole old text or the whole
// new one. Write, Sync, Close and Rename must keep this order; a failure in any of them removes
// the temporary and leaves the target as it was.
void Storage::WriteText(std::string_view name, std::string_view text, Place place) {
  CheckFileName(name);
  const std::filesystem::path directory = EnsureDirectory(place);
  RemoveStaleTemporariesOnce(directory);
  const std::filesystem::path target = directory / name;

  // Hidden, beside the target (rename is atomic only within one file system), and
  // unique per process and write so that concurrent writers never share one.
  std::filesystem::path temporary;
  FileSystem::Handle handle{};
  std::error_code error;
  // Only a name already taken is worth another try, with the next serial. An ended process that
  // had the same id may have left such a file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = directory / TemporaryName(name, ::getpid(), temporaryCounter_++);
    error = fileSystem_->CreateNew(temporary, handle);
    if (error != std::errc::file_exists) break;
  }
  if (error) Fail("cannot write (creating the temporary)", target, temporary, error);

  // Errors from this cleanup are ignored so that the exception carries the first cause. `open` is
  // false from the Close step on, even if Close failed, so that the handle is not closed twice.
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
  if (onChange_) onChange_();
}

// The new number is one above the highest present, and gaps are not refilled: with backups 1 and 3
// the next is 4. Higher numbers are therefore newer, which RemoveOldBackups depends on.
std::string Storage::KeepAside(std::string_view name, Place place) {
  const std::filesystem::path path = PathOf(name, place);
  const std::filesystem::path directory = path.parent_path();
  RemoveStaleTemporariesOnce(directory);
  std::vector<uint64_t> numbers = BackupNumbers(directory, name);
  uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
  for (int attempt = 0;; ++attempt, ++number) {
    const std::filesystem::path backup = directory / BackupName(name, number);
    std::error_code error = fileSystem_->RenameNoReplace(path, backup);
    if (!error) break;
    // file_exists: another game on the same folder took that number just now.
    if (error != std::errc::file_exists || attempt == 100)
      Fail("cannot keep the file aside", path, backup, error);
  }
  // Appending keeps the list ascending even after collisions: from 1, 2, 3 with 4 just taken, 5 is
  // added. The other game's 4 is not in this list and waits for a later pass.
  numbers.push_back(number);  // the highest
  RemoveOldBackups(directory, name, numbers);
  SyncDirectoryOrLog(directory);
  if (onChange_) onChange_();
  return BackupName(name, number);
}

std::vector<uint64_t> Storage::BackupNumbers(const std::filesystem::path& directory,
                                             std::string_view name) {
  std::vector<FileSystem::Entry> entries;
  std::error_code error = fileSystem_->ListDirectory(directory, entries);
  // A missing directory simply holds no backups; the rename that follows reports the missing file.
  if (error && error != std::errc::no_such_file_or_directory)
    Fail("cannot keep the file aside (looking for earlier backups)", directory, error);
  std::vector<uint64_t> numbers;
  for (const FileSystem::Entry& entry : entries) {
    if (std::optional<uint64_t> number = BackupNumber(entry.name, name)) numbers.push_back(*number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

void Storage::RemoveOldBackups(const std::filesystem::path& directory, std::string_view name,
                               const std::vector<uint64_t>& ascending) {
  // Adding on the left avoids the wrap-around of size() - kBackupsKept when there are fewer
  // backups than that. With five kept and seven present, i = 0 and 1 pass and the two oldest go.
  for (size_t i = 0; i + kBackupsKept < ascending.size(); ++i) {
    const std::filesystem::path old = directory / BackupName(name, ascending[i]);
    std::error_code error = fileSystem_->Remove(old);
    if (error == std::errc::no_such_file_or_directory) continue;
    if (error) {
      log_.Write("Storage: cannot remove the old backup " + old.string() + ": " + error.message());
    } else {
      log_.Write("Storage: removed the old backup " + old.string() + ", keeping the newest " +
                 std::to_string(kBackupsKept));
    }
  }
}

// Each directory path is swept once per object, and it is recorded first, so a failed sweep is not
// repeated on every read or write.
void Storage::RemoveStaleTemporariesOnce(const std::filesystem::path& directory) {
  if (!sweptDirectories_.insert(directory).second) return;
  RemoveStaleTemporaries(directory);
}

void Storage::RemoveStaleTemporaries(const std::filesystem::path& directory) {
  std::vector<FileSystem::Entry> entries;
  std::error_code error = fileSystem_->ListDirectory(directory, entries);
  // No folder yet, or a file in its place: nothing to tidy, and the caller reports the rest.
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return;
  if (error) {
    log_.Write("Storage: cannot look for old temporaries in " + directory.string() + ": " +
               error.message());
    return;
  }
  const pid_t self = ::getpid();
  for (const FileSystem::Entry& entry : entries) {
    std::optional<pid_t> writer = entry.regularFile ? WriterOfTemporary(entry.name) : std::nullopt;
    // A writer still alive may be another game on the same folder, half way through a write.
    if (!writer || *writer == self || fileSystem_->ProcessAlive(*writer)) continue;
    const std::filesystem::path path = directory / entry.name;
    error = fileSystem_->Remove(path);
    if (error == std::errc::no_such_file_or_directory) continue;  // another game tidied it
    if (error) {
      log_.Write("Storage: cannot remove the old temporary " + path.string() + ": " +
                 error.message());
    } else {
      log_.Write("Storage: removed " + path.string() + ", left by process " +
                 std::to_string(*writer) + ", which has ended");
    }
  }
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

// The flag is set before the call, so keeper_ runs at most once even if it calls back into here. A
// call made while keeper_ is empty uses up that one request too, so keeper_ has to be set earlier.
void Storage::AskToKeep() {
  if (askedToKeep_) return;
  askedToKeep_ = true;
  if (keeper_) keeper_();
}

}  // namespace engine

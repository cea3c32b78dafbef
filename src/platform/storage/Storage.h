#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace engine {

class Log;

// Files in the persistent data directory or the settings directory, by plain file name.
// Reads and writes are whole files of bytes (UTF-8 text is stored as given, line ends
// untouched). Every write replaces its file atomically: a reader, or a crash at any
// moment, sees either the old contents or the new ones, never a mix.
//
// A write killed half way leaves its temporary, ".<name>.tmp-<process>-<n>", behind. The
// first read or write in a data directory removes those whose process has ended; any
// other file, a link or a folder of such a name, and the temporaries of a game still
// running on the same folder are left alone.
//
// Failures throw std::filesystem::filesystem_error, whose message names the path(s) and
// the OS reason; refused file names throw std::invalid_argument.
class Storage {
 public:
  // Reads one environment variable; nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;
  // Where a file lives: progress, records and replays are data; preferences are settings.
  enum class Place { kData, kSettings };

  explicit Storage(Log& log);
  // Tests substitute the OS calls and the environment.
  Storage(Log& log, FileSystem& fileSystem, Environment environment);
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // Tests substitute the OS calls of a storage they did not construct (the scene's).
  void SetFileSystem(FileSystem& fileSystem) { fileSystem_ = &fileSystem; }
  // Called after each write or KeepAside that changed the data directory (the web page
  // copies the folder to the browser's storage then); not after one that failed.
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  // Calls it for a change made beside this storage, in the data directory, by another
  // storage of its own (a sub-folder's).
  void ReportChange() {
    if (onChange_) onChange_();
  }
  // What keeps the data folder through the platform's clean-ups (the page asks the browser
  // for persistent storage); asked once a run, when progress worth keeping is first saved.
  void SetKeeper(std::function<void()> keeper) { keeper_ = std::move(keeper); }
  void AskToKeep();
  bool askedToKeep() const { return askedToKeep_; }

  // The one place that decides where data lives. Strongest first: `explicitDirectory`
  // (the --data-dir flag), $CONQUISTA_DATA_DIR, $XDG_DATA_HOME/conquista,
  // $HOME/.local/share/conquista. Empty values count as unset, and so does a relative
  // XDG_DATA_HOME (the XDG rule). Relative explicit or CONQUISTA_DATA_DIR paths are made
  // absolute against the current directory. Throws std::runtime_error when none is known.
  static std::filesystem::path ResolveDataDirectory(const std::filesystem::path& explicitDirectory,
                                                    const Environment& environment);
  // The same order with $XDG_CONFIG_HOME/conquista and $HOME/.config/conquista. A data
  // folder given by the flag or $CONQUISTA_DATA_DIR holds its settings too: a run on a
  // folder of its own (a test's, a portable copy's) touches nothing else.
  static std::filesystem::path ResolveSettingsDirectory(
      const std::filesystem::path& explicitDirectory, const Environment& environment);
  // Where the log file goes: the same order with $XDG_STATE_HOME/conquista and
  // $HOME/.local/state/conquista.
  static std::filesystem::path ResolveStateDirectory(const std::filesystem::path& explicitDirectory,
                                                     const Environment& environment);
  // The process environment, through getenv.
  static std::optional<std::string> ProcessEnvironment(std::string_view name);

  // Set it before the first read or write (preferences load once); empty goes back to
  // the environment.
  void SetDataDirectory(std::filesystem::path directory);
  // Resolved but not created; throws like ResolveDataDirectory.
  std::filesystem::path dataDirectory() const;
  std::filesystem::path settingsDirectory() const;
  std::filesystem::path directoryOf(Place place) const;
  // Resolved and created with its parents; returns it.
  std::filesystem::path EnsureDataDirectory();
  // Where `name` lives in its place; checks the name first.
  std::filesystem::path PathOf(std::string_view name, Place place = Place::kData) const;

  // Throws std::invalid_argument unless `name` is a plain file name: not empty, not "."
  // or "..", no '/', '\\' or NUL. So nothing can reach outside the data directory.
  static void CheckFileName(std::string_view name);

  // The whole file, or nullopt when it does not exist.
  //
  // A settings file not in the settings directory is looked for once a run in the data
  // directory, where older games kept it. Found there, its bytes as they are (damaged or
  // not) are written to the settings directory and the old file is removed, with a log
  // line. When the new one cannot be written the old one stays and its text is returned;
  // an old one that cannot be read stays too, logged, and reads as nothing.
  std::optional<std::string> ReadText(std::string_view name, Place place = Place::kData);
  // Creates the place's directory if needed, then replaces the file atomically: a unique
  // temporary beside it is written, flushed to the device and renamed over it. On any
  // failure the old file is untouched and the temporary is gone.
  void WriteText(std::string_view name, std::string_view text, Place place = Place::kData);
  // How many backups of one file KeepAside keeps.
  static constexpr size_t kBackupsKept = 5;
  // Renames `name` aside, so its bytes stay exactly, readable or not: to "<name>.bad",
  // "<name>.bad.2", "<name>.bad.3", ..., numbered above every backup already there, so
  // none is replaced. Then only the newest 5 (kBackupsKept) stay; older ones are removed
  // (a folder is not). Returns the new name.
  std::string KeepAside(std::string_view name, Place place = Place::kData);

 private:
  std::filesystem::path EnsureDirectory(Place place);
  std::optional<std::string> ReadIfThere(const std::filesystem::path& path);
  std::optional<std::string> MoveFromDataDirectory(std::string_view name,
                                                   const std::filesystem::path& settingsPath);
  void RemoveStaleTemporariesOnce(const std::filesystem::path& directory);
  void RemoveStaleTemporaries(const std::filesystem::path& directory);
  // The numbers of the backups of `name` there, ascending.
  std::vector<uint64_t> BackupNumbers(const std::filesystem::path& directory,
                                      std::string_view name);
  void RemoveOldBackups(const std::filesystem::path& directory, std::string_view name,
                        const std::vector<uint64_t>& ascending);
  void SyncDirectoryOrLog(const std::filesystem::path& directory);

  Log& log_;
  FileSystem ownFileSystem_;
  FileSystem* fileSystem_;  // ownFileSystem_ or the test's
  Environment environment_;
  std::function<void()> onChange_;
  std::function<void()> keeper_;
  bool askedToKeep_ = false;
  std::filesystem::path explicitDirectory_;
  std::set<std::filesystem::path> sweptDirectories_;
  std::set<std::string, std::less<>> movedSettings_;  // settings looked for in the data folder
  uint64_t temporaryCounter_ = 0;
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"
#include "platform/storage/Storage.h"

namespace engine {
class FileSystem;
class Log;
}  // namespace engine

namespace editor {

// The levels a player makes or receives: the data folder's "levels" sub-folder, one level
// file each, written atomically as the save is. File names come from the level names
// (FileNameFor), so nothing a level is called can reach outside the folder. A file that
// does not read as a level is kept aside ("<file>.bad", ...) when met, and left out.
class CustomLevels {
 public:
  static constexpr const char* kFolder = "levels";
  static constexpr size_t kMaxStemBytes = 64;

  struct Entry {
    std::string name;  // the level's "name"
    std::string file;  // its file in the folder
  };

  // The folder under `dataDirectory`; `fileSystem`, when given, in place of the OS calls.
  CustomLevels(engine::Log& log, const std::filesystem::path& dataDirectory,
               engine::FileSystem* fileSystem = nullptr);

  // A plain, safe file name for a level named `levelName`: what a file name cannot hold
  // (separators, control and reserved characters, a leading dot) becomes '_', the stem
  // is cut to kMaxStemBytes at a character boundary, and ".json" is added.
  static std::string FileNameFor(std::string_view levelName);

  // The levels that read well, by name. Each damaged file is kept aside, with its line
  // (the checker's, and where it went) on `problems`.
  std::vector<Entry> List(std::vector<std::string>& problems);
  // The level in `file`; nothing, with the checker's line on `error`, when it is missing,
  // damaged (then kept aside too) or the name is not a plain file name.
  std::optional<content::LevelData> Read(std::string_view file, std::string& error);
  // Checks `text` as a level file (its messages name `origin`, as "the editor" or "a
  // shared link") and writes it under its level's name, replacing the
  // file of a level of that name; a different level whose name gives the same file keeps
  // it, and this one goes to "<stem>-2.json", "-3", ... Returns the file written; nothing,
  // with the reason on `error`, when the text is no level or the write failed.
  std::optional<std::string> Write(std::string_view text, const std::string& origin,
                                   std::string& error);
  // Removes `file`; false, with the reason on `error`, when it could not.
  bool Delete(std::string_view file, std::string& error);

  const std::filesystem::path& folder() const { return folder_; }
  // The page sets what copies the folder to the browser's storage after a change.
  engine::Storage& storage() { return storage_; }

 private:
  // The file of the level named `name` now, if there is one.
  std::optional<std::string> FileOf(std::string_view name);
  std::optional<content::LevelData> ReadOrKeepAside(const std::string& file, std::string& error);

  engine::Log& log_;
  std::filesystem::path folder_;
  engine::FileSystem* fileSystem_;
  engine::FileSystem ownFileSystem_;
  engine::Storage storage_;
};

}  // namespace editor

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

// Why ReadFile refuses a file that exists: a FIFO or a device could block for ever or
// never end, and every file read is a JSON text, held to kJsonMaxBytes.
enum class ReadRefusal { kNotRegularFile = 1, kTooLarge };
std::error_code MakeErrorCode(ReadRefusal refusal);
const std::error_category& ReadRefusalCategory();

// The operating-system calls behind Storage, one per step of a write, so that a test can
// derive from it and make any step fail. Each call returns the OS error, or an empty
// error_code on success; none throws.
class FileSystem {
 public:
  using Handle = int;

  struct Entry {
    std::string name;
    bool regularFile;  // a plain file: not a folder, nor a link to anything
  };

  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  virtual std::error_code CreateDirectories(const std::filesystem::path& directory);
  // The whole file; no_such_file_or_directory when it does not exist, is_a_directory for
  // a folder, a ReadRefusal for anything else that is not a regular file or is too large.
  virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& contents);
  // Opens a new file for writing; file_exists when something already has that name.
  virtual std::error_code CreateNew(const std::filesystem::path& path, Handle& handle);
  // All of `data`, retrying partial writes.
  virtual std::error_code Write(Handle handle, std::string_view data);
  // Flushes the file's data to the device.
  virtual std::error_code Sync(Handle handle);
  virtual std::error_code Close(Handle handle);
  // Replaces `to` atomically.
  virtual std::error_code Rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to);
  // Like Rename, but file_exists instead of replacing an existing `to`.
  virtual std::error_code RenameNoReplace(const std::filesystem::path& from,
                                          const std::filesystem::path& to);
  // Removes a file or a link itself, never what a link points to, never a folder.
  virtual std::error_code Remove(const std::filesystem::path& path);
  // What `directory` holds, links not followed.
  virtual std::error_code ListDirectory(const std::filesystem::path& directory,
                                        std::vector<Entry>& entries);
  // False only when the system says there is no such process: another user's process,
  // or a process group (0 and below), counts as alive.
  virtual bool ProcessAlive(pid_t process);
  // Makes a rename inside `directory` durable; a no-op where the platform cannot.
  virtual std::error_code SyncDirectory(const std::filesystem::path& directory);
};

}  // namespace engine

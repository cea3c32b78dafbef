#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/storage/Json.h"

namespace engine {

namespace {

std::error_code LastError() {
  return {errno, std::system_category()};
}

class ReadRefusalMessages : public std::error_category {
 public:
  const char* name() const noexcept override { return "read refusal"; }
  std::string message(int code) const override {
    switch (static_cast<ReadRefusal>(code)) {
      case ReadRefusal::kNotRegularFile:
        return "is not a regular file";
      case ReadRefusal::kTooLarge:
        return "is larger than " + std::to_string(kJsonMaxBytes >> 20) + " MiB";
    }
    return "is refused";
  }
};

std::error_code RefusalOf(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(info.st_mode)) return MakeErrorCode(ReadRefusal::kNotRegularFile);
  if (uintmax_t(info.st_size) > kJsonMaxBytes) return MakeErrorCode(ReadRefusal::kTooLarge);
  return {};
}

// Stops one byte past the limit: a file can grow after it was checked.
std::error_code ReadAll(int fd, std::string& contents) {
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      contents.append(buffer, size_t(got));
      if (contents.size() > kJsonMaxBytes) return MakeErrorCode(ReadRefusal::kTooLarge);
    } else if (got == 0) {
      return {};
    } else if (errno != EINTR) {
      return LastError();
    }
  }
}

}  // namespace

const std::error_category& ReadRefusalCategory() {
  static const ReadRefusalMessages category;
  return category;
}

std::error_code MakeErrorCode(ReadRefusal refusal) {
  return {static_cast<int>(refusal), ReadRefusalCategory()};
}

std::error_code FileSystem::CreateDirectories(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return error;
  // create_directories reports nothing when a non-directory already has the name.
  if (!std::filesystem::is_directory(directory, error))
    return error ? error : std::make_error_code(std::errc::not_a_directory);
  return {};
}

std::error_code FileSystem::ReadFile(const std::filesystem::path& path, std::string& contents) {
  contents.clear();
  // Checked before opening, as opening a FIFO waits for a writer; and again on the open
  // descriptor (opened without waiting), in case the name changed in between.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return LastError();
  if (std::error_code refusal = RefusalOf(info)) return refusal;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastError();
  std::error_code error = ::fstat(fd, &info) == 0 ? RefusalOf(info) : LastError();
  if (!error) {
    contents.reserve(size_t(info.st_size));
    error = ReadAll(fd, contents);
  }
  ::close(fd);
  return error;
}

std::error_code FileSystem::CreateNew(const std::filesystem::path& path, Handle& handle) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastError();
  handle = fd;
  return {};
}

std::error_code FileSystem::Write(Handle handle, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(handle, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    data.remove_prefix(size_t(written));
  }
  return {};
}

std::error_code FileSystem::Sync(Handle handle) {
  return ::fsync(handle) == 0 ? std::error_code() : LastError();
}

std::error_code FileSystem::Close(Handle handle) {
  // Not retried on EINTR: on Linux the descriptor is already gone.
  return ::close(handle) == 0 ? std::error_code() : LastError();
}

std::error_code FileSystem::Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code FileSystem::RenameNoReplace(const std::filesystem::path& from,
                                            const std::filesystem::path& to) {
  // link() refuses an existing target atomically, so two processes cannot pick the same
  // name. Directories and some file systems refuse links; those check, then rename.
  if (::link(from.c_str(), to.c_str()) == 0) {
    return ::unlink(from.c_str()) == 0 ? std::error_code() : LastError();
  }
  if (errno == EEXIST || errno == ENOENT) return LastError();
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return std::make_error_code(std::errc::file_exists);
  return Rename(from, to);
}

std::error_code FileSystem::Remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code FileSystem::ListDirectory(const std::filesystem::path& directory,
                                          std::vector<Entry>& entries) {
  entries.clear();
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    // An entry gone meanwhile, or one that cannot be looked at, is no plain file to us.
    std::error_code statusError;
    std::filesystem::file_status status = it->symlink_status(statusError);
    entries.push_back(
        {it->path().filename().string(), !statusError && std::filesystem::is_regular_file(status)});
  }
  return error;
}

bool FileSystem::ProcessAlive(pid_t process) {
  if (process <= 0) return true;
  return ::kill(process, 0) == 0 || errno != ESRCH;
}

std::error_code FileSystem::SyncDirectory(const std::filesystem::path& directory) {
#if defined(__EMSCRIPTEN__)
  // The web file system persists through its own sync, not through descriptors.
  (void)directory;
  return {};
#else
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error = ::fsync(fd) == 0 ? std::error_code() : LastError();
  ::close(fd);
  return error;
#endif
}

}  // namespace engine

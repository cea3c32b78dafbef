#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

namespace {

std::error_code LastError() {
  return {errno, std::system_category()};
}

}  // namespace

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
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastError();
  contents.clear();
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) contents.reserve(size_t(info.st_size));
  char buffer[16384];
  std::error_code error;
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      contents.append(buffer, size_t(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      error = LastError();
      break;
    }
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

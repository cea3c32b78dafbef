#pragma once

// Shared by the storage, preferences and locale tests: a fresh directory per test, plain
// file helpers that bypass Storage, a fake environment, and a FileSystem whose steps
// can be made to fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace fs = std::filesystem;

// A new empty directory under the system's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("conquista-") + test->test_suite_name() + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    name += "-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device()());
    path_ = fs::temp_directory_path() / name;
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// File names in `directory`, sorted.
inline std::vector<std::string> ListDirectory(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A FIFO at `path`, and a thread that opens and closes its writing end whenever a reader
// waits on it, so that a reader that opens it gets an empty read instead of hanging the
// test. The writer never waits itself, whatever becomes of the name.
class FifoWithWriter {
 public:
  explicit FifoWithWriter(const fs::path& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    writer_ = std::thread([this, path] {
      while (!stop_) {
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails without a reader
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~FifoWithWriter() {
    stop_ = true;
    writer_.join();
  }
  FifoWithWriter(const FifoWithWriter&) = delete;
  FifoWithWriter& operator=(const FifoWithWriter&) = delete;

 private:
  std::atomic<bool> stop_ = false;
  std::thread writer_;
};

// Sets (or, with nullopt, removes) a process environment variable for the test's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};

// An environment made of the given variables only.
inline auto FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// The real file system, journaling each step, with one step made to fail on demand:
// "read" (a file there but unreadable, as one without permission is), "create", "write"
// (after writing half the data, as a full disk does), "sync", "close" (after really
// closing), "rename", "syncdir". Processes are alive only when listed, so
// a test decides which writers have ended.
class FaultyFileSystem : public engine::FileSystem {
 public:
  struct Step {
    std::string name;
    fs::path path, other;
  };

  std::string failStep;
  std::error_code failure = std::make_error_code(std::errc::no_space_on_device);
  std::vector<Step> journal;
  std::set<pid_t> alive;

  std::error_code ReadFile(const fs::path& path, std::string& contents) override {
    journal.push_back({"read", path, {}});
    return failStep == "read" ? failure : FileSystem::ReadFile(path, contents);
  }
  std::error_code CreateNew(const fs::path& path, Handle& handle) override {
    journal.push_back({"create", path, {}});
    if (failStep == "create") return failure;
    return FileSystem::CreateNew(path, handle);
  }
  std::error_code Write(Handle handle, std::string_view data) override {
    journal.push_back({"write", {}, {}});
    if (failStep != "write") return FileSystem::Write(handle, data);
    FileSystem::Write(handle, data.substr(0, data.size() / 2));
    return failure;
  }
  std::error_code Sync(Handle handle) override {
    journal.push_back({"sync", {}, {}});
    return failStep == "sync" ? failure : FileSystem::Sync(handle);
  }
  std::error_code Close(Handle handle) override {
    journal.push_back({"close", {}, {}});
    std::error_code error = FileSystem::Close(handle);
    return failStep == "close" ? failure : error;
  }
  std::error_code Rename(const fs::path& from, const fs::path& to) override {
    journal.push_back({"rename", from, to});
    return failStep == "rename" ? failure : FileSystem::Rename(from, to);
  }
  std::error_code SyncDirectory(const fs::path& directory) override {
    journal.push_back({"syncdir", directory, {}});
    return failStep == "syncdir" ? failure : FileSystem::SyncDirectory(directory);
  }
  bool ProcessAlive(pid_t process) override { return alive.count(process) > 0; }

  std::vector<std::string> StepNames() const {
    std::vector<std::string> names;
    for (const Step& step : journal) names.push_back(step.name);
    return names;
  }
};

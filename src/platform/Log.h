#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The debug log: every line is written to standard error and kept in memory (the most
// recent ones) so that tests and the scenario runner can read it; a game's own run also
// keeps it in a file (KeepFileIn), for a bug report.
class Log {
 public:
  static constexpr size_t kKeptLines = 10000;
  static constexpr std::string_view kFileName = "conquista.log";
  // Runs whose files are kept: conquista.log, then conquista.1.log (the run before) up to
  // conquista.4.log.
  static constexpr int kFilesKept = 5;

  void Write(std::string_view line);
  // One line of both parts, joined here rather than by the caller.
  void Write(std::string_view first, std::string_view second);
  const std::deque<std::string>& lines() const { return lines_; }
  // Lines written since the start, kept or not.
  uint64_t written() const { return written_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

  // From now on every line also goes to `directory`/conquista.log, after the UTC time
  // ("2027-01-01T08:30:05.123Z "), flushed at once. The files of earlier runs move one
  // number up first and the oldest goes. Creates the folder. Returns false with `error`
  // set when the file cannot be made; the log goes on without it.
  bool KeepFileIn(const std::filesystem::path& directory, std::string& error);
  // The file of the run `age` runs back (0: this one), in `directory`.
  static std::filesystem::path FileOf(const std::filesystem::path& directory, int age);

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::deque<std::string> lines_;
  bool echo_ = true;
  uint64_t written_ = 0;
  std::unique_ptr<std::FILE, CloseFile> file_;
};

}  // namespace engine

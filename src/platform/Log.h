#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

// The debug log: every line is written to standard error and kept in memory (the most
// recent ones) so that tests and the scenario runner can read it.
class Log {
 public:
  static constexpr size_t kKeptLines = 10000;

  void Write(std::string_view line);
  // One line of both parts, joined here rather than by the caller.
  void Write(std::string_view first, std::string_view second);
  const std::deque<std::string>& lines() const { return lines_; }
  // Lines written since the start, kept or not.
  uint64_t written() const { return written_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::deque<std::string> lines_;
  bool echo_ = true;
  uint64_t written_ = 0;
};

}  // namespace engine

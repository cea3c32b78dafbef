/*
 * Keeps the newest lines in a bounded queue, dropping the oldest when full, and echoes them to
 * standard error.
 */
#include "platform/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view line) {
  // The explicit length is needed because a string_view may lack a terminating zero.
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (lines_.size() == kKeptLines) lines_.pop_front();
  lines_.emplace_back(line);
  ++written_;
}

bool Log::Contains(std::string_view fragment) const {
  for (const std::string& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine

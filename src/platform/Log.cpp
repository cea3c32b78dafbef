#include "platform/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view line) {
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (lines_.size() == kKeptLines) lines_.pop_front();
  lines_.emplace_back(line);
  ++written_;
}

void Log::Write(std::string_view first, std::string_view second) {
  std::string line;
  line.reserve(first.size() + second.size());
  line.append(first).append(second);
  Write(line);
}

bool Log::Contains(std::string_view fragment) const {
  for (const std::string& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine

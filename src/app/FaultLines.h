#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace engine {
class Log;
}

namespace app {

// The log lines that tell of a damaged file set aside (or left as it is) and of a write
// that failed. Headless runs do not echo their log, whose lines the scenarios print, so
// they pass these on to standard error as the window's echo does, once each.
class FaultLines {
 public:
  static bool IsFault(std::string_view line);
  // Prints the fault lines logged since the last call.
  void Report(const engine::Log& log, std::ostream& out);

 private:
  uint64_t seen_ = 0;
};

}  // namespace app

#include "app/FaultLines.h"

#include <algorithm>
#include <ostream>

#include "platform/Log.h"
#include "platform/storage/Json.h"

namespace app {

namespace {

// "No guardado", the failed save, is left out: the runs tell it in a line of their own.
constexpr std::string_view kMarks[] = {
    "Partida dañada",     // the save, damaged
    "No se pudo releer",  // the save, unreadable when a level ends
    "Records.json",       // the records, damaged or not written
    "Preferences: ",      // damaged, a bad value, or not written
    "Adverts: ",          // ads.json or a variable refused
    "Storage: cannot",    // a temporary or an old backup that stays
};

}  // namespace

bool FaultLines::IsFault(std::string_view line) {
  return std::any_of(std::begin(kMarks), std::end(kMarks), [&](std::string_view mark) {
    return line.find(mark) != std::string_view::npos;
  });
}

void FaultLines::Report(const engine::Log& log, std::ostream& out) {
  const auto& kept = log.lines();
  const uint64_t fresh = std::min<uint64_t>(log.written() - seen_, kept.size());
  seen_ = log.written();
  for (auto line = kept.end() - static_cast<std::ptrdiff_t>(fresh); line != kept.end(); ++line)
    if (IsFault(*line)) out << "conquista: " << engine::OneLine(*line) << '\n';
}

}  // namespace app

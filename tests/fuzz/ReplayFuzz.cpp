// Replay files: any bytes are read or refused in one line, and a replay read writes back to
// a file that reads as the same replay.
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::variant<app::Replay, std::string> parsed = app::ParseReplay(fuzz::Text(data, size));
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    // The prefix the command line puts before the reader's reason.
    fuzz::ExpectOneLine("replay fuzz.json: " + *why, "replay fuzz.json: ");
    fuzz::Expect(!why->empty(), "a refusal says why");
    return 0;
  }
  const std::string written = app::WriteReplay(std::get<app::Replay>(parsed));
  std::variant<app::Replay, std::string> again = app::ParseReplay(written);
  const auto* why = std::get_if<std::string>(&again);
  fuzz::Expect(why == nullptr, "a replay read writes back to one that reads",
               why != nullptr ? *why : std::string());
  if (why == nullptr)
    fuzz::Expect(app::WriteReplay(std::get<app::Replay>(again)) == written,
                 "a replay written reads back as the same replay", written);
  return 0;
}

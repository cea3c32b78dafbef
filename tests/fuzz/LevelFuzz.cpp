// Level files: any bytes are loaded or refused with one line naming the file; a level that
// loads has its playability checked, one line per warning.
#include <string>

#include "FuzzSupport.h"
#include "content/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto level = content::ParseLevel(fuzz::Text(data, size), "fuzz.json", error);
  if (!level) {
    fuzz::ExpectOneLine(error, "level fuzz.json: ");
    return 0;
  }
  fuzz::Expect(error.empty(), "a loaded level leaves no error", error);
  for (const std::string& warning : content::PlayabilityWarnings(*level, "fuzz.json"))
    fuzz::ExpectOneLine(warning, "level fuzz.json: ");
  return 0;
}

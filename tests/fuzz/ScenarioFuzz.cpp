// Scenario files: any bytes are read or refused with one line naming the file.
#include <string>

#include "FuzzSupport.h"
#include "app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto scenario = app::ParseScenario(fuzz::Text(data, size), "fuzz.json", error);
  if (!scenario) {
    fuzz::ExpectOneLine(error, "scenario fuzz.json: ");
    return 0;
  }
  fuzz::Expect(error.empty(), "a scenario read leaves no error", error);
  return 0;
}

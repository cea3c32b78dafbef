// conquista: the command line. Until the desktop window exists, it runs a headless demo
// of the engine: bases as static triggers, packets flying between them.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EngineDemo.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  switch (app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    case app::ParseResult::kHelp:
      std::fputs(app::Usage(), stdout);
      return 0;
    case app::ParseResult::kError:
      std::fprintf(stderr, "conquista: %s\n", error.c_str());
      return 2;
    case app::ParseResult::kRun:
      break;
  }
  return app::RunEngineDemo(options);
}

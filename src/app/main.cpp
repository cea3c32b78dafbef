// conquista: the command line. It checks level files, plays scenarios and autoplayed
// matches headless, and, until the desktop window exists, shows a match played headless.
#include <cstdio>
#include <string>
#include <vector>

#include <iostream>

#include "app/CommandLine.h"
#include "app/MatchDemo.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "content/LevelFile.h"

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
  if (options.checkLevels) return content::CheckLevels(options.levelFiles, std::cout);
  if (options.autoplay) {
    int result = app::RunAutoplay(options, std::cout, error);
    if (result != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return result;
  }
  if (!options.scenario.empty()) {
    int result = app::RunScenarioFile(options.scenario, std::cout, error);
    if (result != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return result;
  }
  return app::RunMatchDemo(options);
}

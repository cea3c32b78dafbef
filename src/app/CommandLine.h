#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/PlayerPreset.h"

namespace app {

// Everything the command line can say; defaults when it says nothing.
struct Options {
  bool headless = false;
  uint64_t frames = UINT64_MAX;  // a cap; the match's end or --max-minutes usually comes first
  float rate = 60;               // frames per second of the headless clock
  bool frameTimes = false;       // --fps: print frame-time statistics at exit
  bool printState = false;       // --print-state: the window's last state line at exit
  bool watch = false;            // --watch: the autopilot plays the human side in the window
  uint32_t seed = 1;
  std::string dataDir;     // empty: CONQUISTA_DATA_DIR, else the per-user folder
  std::string language;    // empty: CONQUISTA_LANGUAGE, else the locale
  std::string scenario;    // --scenario FILE
  std::string replay;      // --replay FILE
  std::string screenshot;  // --screenshot FILE: the window's frame --frames as PNG
  std::string start;       // --start LEVEL
  bool autoplay = false;
  PlayerPreset player = PlayerPreset::kSkilled;  // --player: how the autopilot plays
  float maxMinutes = 30;                         // of game time, for --autoplay
  bool checkLevels = false;
  std::vector<std::string> levelFiles;  // for --check-levels; empty: the campaign's
};

enum class ParseResult { kRun, kHelp, kError };

// Fills `options` from the arguments (without the program name). On kError, `error` says
// which flag and what is wrong with its value.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments, Options& options,
                             std::string& error);

const char* Usage();

// The line for a --start that names no level, the same for the window and headless runs.
std::string StartNamesNoLevel(const std::string& name);

}  // namespace app

#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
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
  bool seedGiven = false;  // --seed named one: a player's game then plays it too
  std::string dataDir;     // empty: CONQUISTA_DATA_DIR, else the per-user folder
  std::string language;    // empty: CONQUISTA_LANGUAGE, else the locale
  std::string scenario;    // --scenario FILE
  std::string replay;      // --replay FILE
  std::string screenshot;  // --screenshot FILE: the window's frame --frames as PNG
  std::string start;       // --start LEVEL
  std::string levelFile;   // --level FILE: a level file played as a custom level
  bool edit = false;       // --edit [FILE]: the editor at start, on FILE or a new level
  std::string editFile;
  bool autoplay = false;
  PlayerPreset player = PlayerPreset::kSkilled;  // --player: how the autopilot plays
  float maxMinutes = 30;                         // of game time, for --autoplay
  std::string exportProgress;                    // --export-progress FILE
  std::string importProgress;                    // --import-progress FILE
  bool checkLevels = false;
  std::vector<std::string> levelFiles;  // for --check-levels; empty: the campaign's
  int windowWidth = 0;                  // --window WxH; 0: the window's default size
  int windowHeight = 0;
  // --fullscreen: true; --window or --screenshot alone: false (a window); neither: as F11
  // left it.
  std::optional<bool> fullScreen;
};

enum class ParseResult { kRun, kHelp, kVersion, kError };

// Fills `options` from the arguments (without the program name). "--flag=value" stands for
// "--flag value"; "--" ends the options, and what follows are level files for
// --check-levels. --help (or -h) anywhere among the options wins over everything, then
// --version. On kError, `error` says which flag and what is wrong with its value.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments, Options& options,
                             std::string& error);

const char* Usage();

// "conquista 0.9.0": the build's version.
std::string VersionLine();

// What the program answers before it runs anything: the help or the version on `out` (exit
// 0), an error and a hint on `errors` (exit 2). None when the game is to run.
std::optional<int> AnswerCommandLine(ParseResult result, const std::string& error,
                                     std::ostream& out, std::ostream& errors);

// A fresh seed from the system's entropy (std::random_device; in the page the browser's
// crypto.getRandomValues underneath).
uint32_t SystemEntropy();

// The seed of a player's game (the window, the page, --watch): the one --seed gives, else a
// fresh one from `entropy`, so that every start draws its own abilities and song. Scenarios,
// autoplay and the headless demonstration keep `options.seed` (1 unless given) and repeat.
uint32_t PlayerSeed(const Options& options,
                    const std::function<uint32_t()>& entropy = SystemEntropy);

// The log line that tells a player's game its seed, so that it can be played again.
std::string SeedLine(uint32_t seed);

// The line for a --start that names no level, the same for the window and headless runs.
std::string StartNamesNoLevel(const std::string& name);

}  // namespace app

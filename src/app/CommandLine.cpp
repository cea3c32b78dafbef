#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <utility>

#include "platform/CharConv.h"
#include "platform/locale/Locale.h"
#include "platform/storage/Json.h"

namespace app {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// The flags that take no value, and what each turns on.
bool Options::*SwitchOf(const std::string& flag) {
  static constexpr std::pair<std::string_view, bool Options::*> kSwitches[] = {
      {"--headless", &Options::headless}, {"--autoplay", &Options::autoplay},
      {"--fps", &Options::frameTimes},    {"--print-state", &Options::printState},
      {"--watch", &Options::watch},
  };
  for (const auto& [name, field] : kSwitches) {
    if (flag == name) return field;
  }
  return nullptr;
}

// Flags that a way of running would leave unused: given with it, they are refused rather
// than silently ignored.
struct Clash {
  std::string_view flag;
  std::string_view unused[6];
  std::string_view why;
};
constexpr Clash kClashes[] = {
    {"--export-progress",
     {"--import-progress", "--scenario", "--autoplay", "--replay", "--check-levels", "--start"},
     "--export-progress only copies the progress"},
    {"--export-progress",
     {"--screenshot", "--watch", "--print-state", "--language", "--seed", "--frames"},
     "--export-progress only copies the progress"},
    {"--import-progress",
     {"--scenario", "--autoplay", "--replay", "--check-levels", "--start", "--screenshot"},
     "--import-progress only copies the progress"},
    {"--import-progress",
     {"--watch", "--print-state", "--language", "--seed", "--frames"},
     "--import-progress only copies the progress"},
    {"--check-levels",
     {"--scenario", "--autoplay", "--start", "--screenshot", "--watch", "--print-state"},
     "--check-levels only checks level files"},
    {"--scenario", {"--autoplay", "--start", "--level"}, "the scenario file says what to play"},
    {"--level", {"--start", "--replay"}, "--level names the level to play"},
    {"--check-levels", {"--level"}, "--check-levels only checks level files"},
    {"--edit",
     {"--headless", "--scenario", "--autoplay", "--replay", "--start", "--level"},
     "--edit opens the editor in the window"},
    {"--edit", {"--check-levels", "--watch"}, "--edit opens the editor in the window"},
    {"--check-levels", {"--player"}, "--check-levels only checks level files"},
    {"--scenario",
     {"--seed", "--frames", "--rate", "--max-minutes", "--data-dir", "--language"},
     "the scenario file's own fields set that"},
    {"--scenario", {"--player"}, "the scenario file's own fields set that"},
    {"--scenario",
     {"--screenshot", "--watch", "--print-state"},
     "a scenario plays without a window"},
    {"--autoplay",
     {"--screenshot", "--watch", "--print-state"},
     "--autoplay plays without a window"},
    {"--autoplay", {"--frames"}, "--autoplay plays until the match ends or --max-minutes"},
    {"--headless", {"--screenshot", "--watch", "--print-state"}, "--headless opens no window"},
    {"--replay",
     {"--scenario", "--autoplay", "--start", "--check-levels", "--watch", "--player"},
     "the replay says what to play"},
    {"--replay",
     {"--seed", "--rate", "--max-minutes", "--data-dir", "--language"},
     "the replay holds its own (and plays in a data folder of its own)"},
};

// The first clash among the flags given, as a message; empty when there is none.
std::string FindClash(const std::set<std::string_view>& given) {
  for (const Clash& clash : kClashes) {
    if (!given.contains(clash.flag)) continue;
    for (std::string_view other : clash.unused) {
      if (!other.empty() && given.contains(other)) {
        std::string message(clash.flag);
        message.append(" and ").append(other).append(" cannot be combined: ").append(clash.why);
        return message;
      }
    }
  }
  return {};
}

}  // namespace

const char* Usage() {
  return "usage: conquista [--headless] [--frames N] [--rate F] [--fps] [--seed S]\n"
         "                 [--data-dir PATH] [--language NAME]\n"
         "       conquista --headless --scenario FILE\n"
         "       conquista --check-levels [FILES]\n"
         "       conquista [--headless] --replay FILE\n"
         "       conquista (--export-progress | --import-progress) FILE [--data-dir PATH]\n"
         "       conquista --headless --start LEVEL --autoplay [--player P] [--seed S]\n"
         "                 [--max-minutes M]\n"
         "       conquista [--headless] [--autoplay] --level FILE\n"
         "       conquista --edit [FILE]\n"
         "  --headless        run without a window\n"
         "  --screenshot FILE write the window's frame --frames as PNG, then exit\n"
         "  --frames N        at most this many frames (default: until the match ends)\n"
         "  --rate F          frames per second of the headless clock, 1 to 1000 (default 60)\n"
         "  --fps             print frame-time statistics at exit (logic, physics, drawing)\n"
         "  --print-state     print the window's last state line (JSON) at exit\n"
         "  --watch           in the window, the computer plays the human side too\n"
         "  --seed S          random seed, 0 to 4294967295 (default: a fresh one in the\n"
         "                    window, 1 headless)\n"
         "  --data-dir PATH   where the save file and preferences live\n"
         "                    (default: $CONQUISTA_DATA_DIR, else $XDG_DATA_HOME/conquista,\n"
         "                    else ~/.local/share/conquista)\n"
         "  --language NAME   interface language, e.g. Spanish or pt_BR\n"
         "                    (default: $CONQUISTA_LANGUAGE, else the locale)\n"
         "  --scenario FILE   play a scripted run and print its state lines (JSON Lines)\n"
         "  --check-levels    check level files (default: the campaign's), then exit\n"
         "  --replay FILE     play a recorded match back (headless: print its final state line)\n"
         "  --start LEVEL     open this level rather than the menu (--autoplay needs it\n"
         "                    or --level)\n"
         "  --level FILE      play this level file (checked as --check-levels does) rather\n"
         "                    than the menu; the campaign's progress never changes by it\n"
         "  --edit [FILE]     open the level editor on this level file (checked as --level\n"
         "                    does) or on a new level\n"
         "  --autoplay        the computer plays the human side; prints one result line\n"
         "  --max-minutes M   game minutes before an autoplayed match times out (default 30)\n"
         "  --player P        how the autopilot plays: skilled (default) or casual\n"
         "  --export-progress FILE  write the progress (save, records, preferences) to FILE\n"
         "  --import-progress FILE  replace the progress with FILE's, once all of it reads well\n";
}

uint32_t SystemEntropy() {
  std::random_device device;
  return device();
}

uint32_t PlayerSeed(const Options& options, const std::function<uint32_t()>& entropy) {
  return options.seedGiven ? options.seed : entropy();
}

std::string SeedLine(uint32_t seed) {
  return "Seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
         " plays the same draw again)";
}

std::string StartNamesNoLevel(const std::string& name) {
  return engine::OneLine("--start: no level named \"" + name + "\"");
}

namespace {

ParseResult Parse(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  std::set<std::string_view> given;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (flag == "--help" || flag == "-h") return ParseResult::kHelp;
    // The last one would silently win over the others.
    if (!given.insert(flag).second) {
      error = flag + ": is given twice";
      return ParseResult::kError;
    }
    if (bool Options::*on = SwitchOf(flag)) {
      options.*on = true;
      continue;
    }
    if (flag == "--check-levels") {
      options.checkLevels = true;
      while (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
        options.levelFiles.push_back(arguments[++i]);
      continue;
    }
    auto fail = [&](const std::string& why) {
      error = flag + ": " + why;
      return ParseResult::kError;
    };
    if (flag == "--edit") {  // its file may be left out: a new level
      options.edit = true;
      if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
        options.editFile = arguments[++i];
        if (options.editFile.empty()) return fail("expects a file, got nothing");
      }
      continue;
    }
    bool takesValue = flag == "--frames" || flag == "--rate" || flag == "--seed" ||
                      flag == "--data-dir" || flag == "--language" || flag == "--scenario" ||
                      flag == "--start" || flag == "--max-minutes" || flag == "--screenshot" ||
                      flag == "--replay" || flag == "--player" || flag == "--export-progress" ||
                      flag == "--import-progress" || flag == "--level";
    if (!takesValue) {
      error = "unknown option \"" + flag + "\" (try --help)";
      return ParseResult::kError;
    }
    if (i + 1 >= arguments.size()) return fail("needs a value");
    const std::string& value = arguments[++i];
    if (flag == "--frames") {
      if (!ParseNumber(value, options.frames))
        return fail("expects a whole number, got \"" + value + "\"");
    } else if (flag == "--rate") {
      if (!ParseNumber(value, options.rate) || !std::isfinite(options.rate) || options.rate < 1 ||
          options.rate > 1000)
        return fail("expects a number from 1 to 1000, got \"" + value + "\"");
    } else if (flag == "--seed") {
      if (!ParseNumber(value, options.seed))
        return fail("expects a whole number from 0 to 4294967295, got \"" + value + "\"");
      options.seedGiven = true;
    } else if (flag == "--start") {
      if (value.empty()) return fail("expects a level name, got nothing");
      options.start = value;
    } else if (flag == "--max-minutes") {
      if (!ParseNumber(value, options.maxMinutes) || !std::isfinite(options.maxMinutes) ||
          options.maxMinutes <= 0 || options.maxMinutes > 1000)
        return fail("expects a number of minutes above 0 and at most 1000, got \"" + value + "\"");
    } else if (flag == "--player") {
      std::optional<PlayerPreset> preset = PlayerPresetNamed(value);
      if (!preset) return fail("expects casual or skilled, got \"" + value + "\"");
      options.player = *preset;
    } else if (flag == "--screenshot") {
      if (value.empty()) return fail("expects a file, got nothing");
      options.screenshot = value;
    } else if (flag == "--export-progress" || flag == "--import-progress") {
      if (value.empty()) return fail("expects a file, got nothing");
      (flag == "--export-progress" ? options.exportProgress : options.importProgress) = value;
    } else if (flag == "--replay") {
      if (value.empty()) return fail("expects a file, got nothing");
      options.replay = value;
    } else if (flag == "--level") {
      if (value.empty()) return fail("expects a file, got nothing");
      options.levelFile = value;
    } else if (flag == "--scenario") {
      if (value.empty()) return fail("expects a file, got nothing");
      options.scenario = value;
    } else if (flag == "--data-dir") {
      if (value.empty()) return fail("expects a folder, got nothing");
      options.dataDir = value;
    } else {
      if (value.empty()) return fail("expects a language name, got nothing");
      engine::Locale probe;
      if (!probe.SetLanguage(value)) return fail("unknown language \"" + value + "\"");
      options.language = value;
    }
  }
  if (std::string clash = FindClash(given); !clash.empty()) {
    error = clash;
    return ParseResult::kError;
  }
  if (!options.screenshot.empty() && options.frames == std::numeric_limits<uint64_t>::max()) {
    error = "--screenshot: needs --frames N";
    return ParseResult::kError;
  }
  if (given.contains("--player") && !options.autoplay && !options.watch && !options.headless) {
    error = "--player: needs --autoplay, --watch or --headless (the autopilot's side)";
    return ParseResult::kError;
  }
  if (options.autoplay && options.start.empty() && options.levelFile.empty()) {
    error = "--autoplay: needs --start LEVEL or --level FILE";
    return ParseResult::kError;
  }
  return ParseResult::kRun;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments, Options& options,
                             std::string& error) {
  ParseResult result = Parse(arguments, options, error);
  // A value may hold line breaks or a terminal's escape sequences.
  if (result == ParseResult::kError) error = engine::OneLine(error);
  return result;
}

}  // namespace app

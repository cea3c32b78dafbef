/*
 * Reads the program's arguments into an Options and settles what happens next: run, print the help
 * or the version, or stop with an error. Parse walks the words once, filling the options and
 * noting the flags it meets; only after the walk does it judge combinations, first through a table
 * of flags that exclude each other, then through the few flags that need another one.
 * ParseCommandLine makes an error's text one line, and AnswerCommandLine prints it and picks the
 * exit status. PlayerSeed depends on the walk too, since it must know whether a seed was given.
 */
#include "app/CommandLine.h"

#include <algorithm>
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

// Reads `text` as one number and nothing else. `out` may have been written even when the answer is
// false, so callers give up on false rather than use it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), out);
  // Parsing stops at the first character that doesn't fit, so for "12x" `end` points at the x,
  // short of the text's end, and the text is refused.
  return error == std::errc() && end == text.data() + text.size();
}

// The flags that take no value, and what each turns on.
bool Options::*SwitchOf(const std::string& flag) {
  // Pointers to members let one loop serve these flags: a new plain switch needs only a row here
  // and a bool in Options. --fullscreen has no row, so Parse handles it by name.
  static constexpr std::pair<std::string_view, bool Options::*> kSwitches[] = {
      {"--headless", &Options::headless}, {"--autoplay", &Options::autoplay},
      {"--fps", &Options::frameTimes},    {"--print-state", &Options::printState},
      {"--watch", &Options::watch},
  };
  for (const auto& [name, field] : kSwitches) {
    if (flag == name) return field;
  }
  // Null is how Parse learns that a flag isn't one of these switches.
  return nullptr;
}

// Flags that a way of running would leave unused: given with it, they are refused rather
// than silently ignored.
struct Clash {
  // Spelled with its dashes, exactly as Parse records flags, since FindClash compares the texts.
  std::string_view flag;
  // Slots a row leaves out are empty views, which FindClash skips. A flag that clashes with more
  // than six others takes several rows.
  std::string_view unused[6];
  std::string_view why;
};
// The order matters where a line breaks several rules, as the first matching row gives the
// message. With --headless, --scenario and --window together, the --scenario row comes before the
// --headless one, so the player reads "a scenario plays without a window".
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
    {"--check-levels", {"--window", "--fullscreen"}, "--check-levels only checks level files"},
    {"--export-progress",
     {"--window", "--fullscreen"},
     "--export-progress only copies the progress"},
    {"--import-progress",
     {"--window", "--fullscreen"},
     "--import-progress only copies the progress"},
    {"--scenario",
     {"--seed", "--frames", "--rate", "--max-minutes", "--data-dir", "--language"},
     "the scenario file's own fields set that"},
    {"--scenario", {"--player"}, "the scenario file's own fields set that"},
    {"--scenario",
     {"--screenshot", "--watch", "--print-state", "--window", "--fullscreen"},
     "a scenario plays without a window"},
    {"--autoplay",
     {"--screenshot", "--watch", "--print-state", "--window", "--fullscreen"},
     "--autoplay plays without a window"},
    {"--autoplay", {"--frames"}, "--autoplay plays until the match ends or --max-minutes"},
    {"--headless",
     {"--screenshot", "--watch", "--print-state", "--window", "--fullscreen"},
     "--headless opens no window"},
    {"--replay",
     {"--scenario", "--autoplay", "--start", "--check-levels", "--watch", "--player"},
     "the replay says what to play"},
    {"--replay",
     {"--seed", "--rate", "--max-minutes", "--data-dir", "--language"},
     "the replay holds its own (and plays in a data folder of its own)"},
};

// The first clash among the flags given, as a message; empty when there is none.
std::string FindClash(const std::set<std::string, std::less<>>& given) {
  for (const Clash& clash : kClashes) {
    // The set's std::less<> lets it be searched by string_view, without building a string for each
    // lookup.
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

// Written by hand, apart from the tables and checks that Parse uses: a flag, range or default
// changed there has to be changed here too, such as the 1 to 1000 of --rate.
const char* Usage() {
  return "usage: conquista [--frames N] [--fps] [--seed S] [--data-dir PATH] [--language NAME]\n"
         "                 [--window WxH] [--fullscreen] [--headless [--rate F]]\n"
         "       conquista --headless --scenario FILE\n"
         "       conquista --check-levels [FILES] [-- FILES]\n"
         "       conquista [--headless] --replay FILE\n"
         "       conquista (--export-progress | --import-progress) FILE [--data-dir PATH]\n"
         "       conquista --headless --start LEVEL --autoplay [--player P] [--seed S]\n"
         "                 [--max-minutes M]\n"
         "       conquista [--headless] [--autoplay] --level FILE\n"
         "       conquista --edit [FILE]\n"
         "       conquista --help | --version\n"
         "  --headless        run without a window\n"
         "  --window WxH      the window's size in pixels, e.g. 1280x720 (the default); given\n"
         "                    without --fullscreen, the game starts in a window\n"
         "  --fullscreen      start in full screen (F11 switches, and the next start\n"
         "                    remembers how it was left)\n"
         "  --screenshot FILE write the window's frame --frames as PNG, then exit\n"
         "  --frames N        at most this many frames (default: until the match ends)\n"
         "  --rate F          frames per second of the headless clock, 1 to 1000 (default 60)\n"
         "  --fps             print frame-time statistics at exit (logic, physics, drawing)\n"
         "  --print-state     print the window's last state line (JSON) at exit\n"
         "  --watch           in the window, the computer plays the human side too\n"
         "  --seed S          random seed, 0 to 4294967295 (default: a fresh one in the\n"
         "                    window, 1 headless)\n"
         "  --data-dir PATH   one folder for the save file, preferences and log file\n"
         "                    (default: $CONQUISTA_DATA_DIR, else the save in\n"
         "                    $XDG_DATA_HOME/conquista or ~/.local/share/conquista, the\n"
         "                    preferences in $XDG_CONFIG_HOME/conquista or ~/.config/conquista,\n"
         "                    the log in $XDG_STATE_HOME/conquista or ~/.local/state/conquista)\n"
         "  --language NAME   interface language, e.g. Spanish or pt_BR\n"
         "                    (default: $CONQUISTA_LANGUAGE, else the locale)\n"
         "  --scenario FILE   play a scripted run and print its state lines (JSON Lines)\n"
         "  --check-levels    check level files (default: the campaign's), then exit; the\n"
         "                    problems go to standard error, the summary to standard output\n"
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
         "  --import-progress FILE  replace the progress with FILE's, once all of it reads well\n"
         "  --version         print the version, then exit\n"
         "  -h, --help        print this help, then exit (whatever else the line holds)\n"
         "  --flag=VALUE is the same as --flag VALUE; after --, every word is a level file\n"
         "  for --check-levels, even one that starts with a dash.\n"
         "environment:\n"
         "  CONQUISTA_DATA_DIR    the data folder when --data-dir is not given\n"
         "  XDG_DATA_HOME         holds the data folder, conquista/, otherwise (default:\n"
         "                        $HOME/.local/share)\n"
         "  XDG_CONFIG_HOME       holds the settings, conquista/preferences.json (default:\n"
         "                        $HOME/.config; with --data-dir, that folder)\n"
         "  XDG_STATE_HOME        holds the window's log, conquista/conquista.log (default:\n"
         "                        $HOME/.local/state; with --data-dir, that folder)\n"
         "  CONQUISTA_LANGUAGE    the language when --language is not given; else LC_ALL,\n"
         "                        LC_MESSAGES, LANG (or the desktop's choice, in the window)\n"
         "  CONQUISTA_ASSETS_DIR  the folder holding levels/ (default: the game's own)\n"
         "  CONQUISTA_FONT        the TrueType font of the labels (default: DejaVu Sans)\n"
         "  CONQUISTA_BOLD_FONT   the bold face of the labels and the logo (DejaVu Sans Bold)\n"
         "  CONQUISTA_GL          core: draw with OpenGL 3.3 core rather than OpenGL ES 2\n"
         "  CONQUISTA_AD_APP_ID   the advertising network's application id (account~number)\n"
         "  CONQUISTA_AD_UNIT_ID  the advertising network's interstitial unit (account/number)\n"
         "  CONQUISTA_SHARE_PAGE  the page a level's link from the window opens (default:\n"
         "                        http://127.0.0.1:8080/, the page scripts/web serves)\n"
         "  XDG_DOWNLOAD_DIR      where files the game offers are saved (default: "
         "$HOME/Downloads)\n"
         "  TMPDIR                where scenarios and replays make their scratch data folder\n"
         "  SDL_VIDEODRIVER       SDL's video driver; dummy counts as no display (headless)\n";
}

std::string VersionLine() {
  // The first literal becomes a std::string because two string literals can't be joined with +.
  return std::string("conquista ") + CONQUISTA_VERSION;
}

// Returns the exit status when the command line is already dealt with, or nullopt when the program
// should go on and run. The streams are passed in, so help and version go to `out` and only errors
// go to `errors`.
std::optional<int> AnswerCommandLine(ParseResult result, const std::string& error,
                                     std::ostream& out, std::ostream& errors) {
  switch (result) {
    case ParseResult::kHelp:
      out << Usage();
      return 0;
    case ParseResult::kVersion:
      out << VersionLine() << '\n';
      return 0;
    case ParseResult::kError:
      errors << "conquista: " << error << "\n"
             << "try conquista --help\n";
      // Differs from the 0 of help and version, so a calling script can tell a refused command
      // line from an answered one.
      return 2;
    case ParseResult::kRun:
      break;
  }
  return std::nullopt;
}

uint32_t SystemEntropy() {
  // The standard lets random_device throw when no source of randomness can be opened, and nothing
  // here catches that.
  std::random_device device;
  return device();
}

uint32_t PlayerSeed(const Options& options, const std::function<uint32_t()>& entropy) {
  // Asks `seedGiven` rather than testing the seed's value, because 0 is a seed a player may
  // choose. `entropy` is called only when no seed was given.
  return options.seedGiven ? options.seed : entropy();
}

std::string SeedLine(uint32_t seed) {
  return "Seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
         " plays the same draw again)";
}

std::string StartNamesNoLevel(const std::string& name) {
  // The name comes from the command line and may hold line breaks. This message is built outside
  // ParseCommandLine, so it has to be made one line here.
  return engine::OneLine("--start: no level named \"" + name + "\"");
}

namespace {

bool IsHelp(const std::string& argument) {
  // Matches whole words only: "--help=x" is no request for help and ends as an unknown option in
  // Parse.
  return argument == "--help" || argument == "-h";
}

// Decides which flags reach Parse's chain of value branches. That chain ends in a plain else for
// --language, so a flag added here without a branch of its own would have its value read as a
// language name.
bool TakesValue(std::string_view flag) {
  static constexpr std::string_view kFlags[] = {
      "--frames",          "--rate",     "--seed",   "--data-dir",
      "--language",        "--scenario", "--start",  "--max-minutes",
      "--screenshot",      "--replay",   "--player", "--export-progress",
      "--import-progress", "--level",    "--window"};
  return std::find(std::begin(kFlags), std::end(kFlags), flag) != std::end(kFlags);
}

// "1280x720" as a width and a height in pixels, each within reason.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  constexpr int kSmallest = 100, kLargest = 16384;
  // Splits at the first x. In "1280x720x2" the height's text is then "720x2", which ParseNumber
  // refuses, and "x720" fails on its empty width.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  // Locals hold the numbers until both pass, so a refused size leaves `width` and `height` as they
  // were.
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < kSmallest || w > kLargest || h < kSmallest || h > kLargest) return false;
  width = w;
  height = h;
  return true;
}

// Why `word`, found where an option belongs, is none.
std::string NotAnOption(const std::string& word) {
  // Searching backwards from position 0 can only match at the start, so this asks whether the word
  // begins with a dash.
  if (word.rfind('-', 0) == 0) return "unknown option \"" + word + "\"";
  return "\"" + word + "\" is not an option (level files to check go after --check-levels)";
}

// Fills `options` as it goes, so after an error they hold whatever was read before it. `error` is
// set just before each return of kError.
ParseResult Parse(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  // Words after "--" are operands, so a level file named --help there doesn't bring up the help.
  const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
  // Whatever else the line says, a player asking for help gets it.
  if (std::any_of(arguments.begin(), optionsEnd, IsHelp)) return ParseResult::kHelp;
  if (std::find(arguments.begin(), optionsEnd, "--version") != optionsEnd)
    return ParseResult::kVersion;
  // The lookups of a following word below stop at `count`, so no flag takes "--" or anything after
  // it as its value: "--start --" needs a value.
  const size_t count = size_t(optionsEnd - arguments.begin());
  std::set<std::string, std::less<>> given;
  for (size_t i = 0; i < count; ++i) {
    std::string flag = arguments[i];
    std::optional<std::string> attached;  // the value of "--flag=value"
    // Cuts at the first equals sign, so "--data-dir=a=b" has the value "a=b". "--start=" has an
    // attached value that is empty, which is not the same as having none. A word without the two
    // dashes stays whole.
    if (size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
      attached = flag.substr(equals + 1);
      flag.resize(equals);
    }
    // Captures `flag` by reference after "=value" has been cut off, so messages name the bare
    // flag.
    auto fail = [&](const std::string& why) {
      error = flag + ": " + why;
      return ParseResult::kError;
    };
    // The last one would silently win over the others.
    if (!given.insert(flag).second) return fail("is given twice");
    const bool isSwitch = SwitchOf(flag) != nullptr || flag == "--fullscreen";
    // Must come before the switches are turned on, or "--headless=no" would turn headless on.
    if (isSwitch && attached) return fail("takes no value, got \"" + *attached + "\"");
    if (bool Options::*on = SwitchOf(flag)) {
      options.*on = true;
      continue;
    }
    if (flag == "--fullscreen") {
      options.fullScreen = true;
      continue;
    }
    if (flag == "--check-levels") {
      options.checkLevels = true;
      if (attached) options.levelFiles.push_back(*attached);
      // Takes words up to the next one starting with two dashes. In "--check-levels a b --fps" the
      // files are a and b; a file whose own name starts with two dashes has to come after "--" or
      // be attached with an equals sign.
      while (i + 1 < count && arguments[i + 1].rfind("--", 0) != 0)
        options.levelFiles.push_back(arguments[++i]);
      continue;
    }
    if (flag == "--edit") {  // its file may be left out: a new level
      options.edit = true;
      // Any leading dash ends the lookahead here, not just two: "--edit -x" means a new level
      // followed by the unknown option -x, while "--edit=-x" names the file.
      const bool named = attached || (i + 1 < count && arguments[i + 1].rfind('-', 0) != 0);
      if (named) {
        options.editFile = attached ? *attached : arguments[++i];
        // Reached by "--edit=" or an empty word, which would otherwise look the same as leaving
        // the file out.
        if (options.editFile.empty()) return fail("expects a file, got nothing");
      }
      continue;
    }
    // Switches and the flags with optional files have all moved on to the next word by now, so
    // what takes no value here is no option at all.
    if (!TakesValue(flag)) {
      error = NotAnOption(flag);
      return ParseResult::kError;
    }
    if (!attached && i + 1 >= count) return fail("needs a value");
    // Advancing `i` keeps the loop from reading the value as an option. The word is taken whatever
    // it looks like: "--start --fps" asks for a level named "--fps".
    const std::string& value = attached ? *attached : arguments[++i];
    if (flag == "--frames") {
      if (!ParseNumber(value, options.frames))
        return fail("expects a whole number, got \"" + value + "\"");
    } else if (flag == "--rate") {
      // The finite test is needed for NaN, which is neither below 1 nor above 1000 and would pass
      // both range checks.
      if (!ParseNumber(value, options.rate) || !std::isfinite(options.rate) || options.rate < 1 ||
          options.rate > 1000)
        return fail("expects a number from 1 to 1000, got \"" + value + "\"");
    } else if (flag == "--seed") {
      if (!ParseNumber(value, options.seed))
        return fail("expects a whole number from 0 to 4294967295, got \"" + value + "\"");
      // Lets PlayerSeed tell a chosen seed from the default, even when the two are equal.
      options.seedGiven = true;
    } else if (flag == "--start") {
      if (value.empty()) return fail("expects a level name, got nothing");
      options.start = value;
    } else if (flag == "--max-minutes") {
      // Zero is refused but fractions are fine, so 0.5 gives half a minute. As with --rate, NaN
      // would slip past the range checks alone.
      if (!ParseNumber(value, options.maxMinutes) || !std::isfinite(options.maxMinutes) ||
          options.maxMinutes <= 0 || options.maxMinutes > 1000)
        return fail("expects a number of minutes above 0 and at most 1000, got \"" + value + "\"");
    } else if (flag == "--player") {
      // The preset comes back empty for an unknown name, which keeps the list of names out of this
      // function except for the message.
      std::optional<PlayerPreset> preset = PlayerPresetNamed(value);
      if (!preset) return fail("expects casual or skilled, got \"" + value + "\"");
      options.player = *preset;
    } else if (flag == "--window") {
      if (!ParseWindowSize(value, options.windowWidth, options.windowHeight))
        return fail(
            "expects WIDTHxHEIGHT in pixels, each from 100 to 16384 (e.g. 1280x720), got \"" +
            value + "\"");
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
      // Only --language is left here, as TakesValue let the flag in and the branches above took
      // the others.
      if (value.empty()) return fail("expects a language name, got nothing");
      // A throwaway locale tries the name, so a wrong one is refused while parsing. Only the name
      // is kept in the options.
      engine::Locale probe;
      if (!probe.SetLanguage(value)) return fail("unknown language \"" + value + "\"");
      options.language = value;
    }
  }
  if (optionsEnd != arguments.end()) {
    // A bare "--" at the end of the line is accepted with any flags; it's an operand after it that
    // needs --check-levels.
    if (optionsEnd + 1 != arguments.end() && !options.checkLevels) {
      error = "\"" + *(optionsEnd + 1) +
              "\" after --: only --check-levels takes operands (the level files to check)";
      return ParseResult::kError;
    }
    // These follow the files named right after the flag: "--check-levels a -- --b" checks a, then
    // --b.
    options.levelFiles.insert(options.levelFiles.end(), optionsEnd + 1, arguments.end());
  }
  // A size asked for is a window's, whatever F11 chose last; so is a screenshot, the same
  // picture wherever it is taken.
  if ((given.contains("--window") || given.contains("--screenshot")) && !options.fullScreen)
    options.fullScreen = false;
  // Done after the walk, so the order of the flags doesn't matter: "--window 800x600 --headless"
  // and the reverse get the same message. A bad value is reported before any clash, since it ends
  // the walk.
  if (std::string clash = FindClash(given); !clash.empty()) {
    error = clash;
    return ParseResult::kError;
  }
  // The largest count stands for no limit, so it reads as --frames not given. A screenshot needs a
  // last frame to be taken at.
  if (!options.screenshot.empty() && options.frames == std::numeric_limits<uint64_t>::max()) {
    error = "--screenshot: needs --frames N";
    return ParseResult::kError;
  }
  // Looks in `given` because `options.player` can't show whether its preset was asked for or is
  // the default.
  if (given.contains("--player") && !options.autoplay && !options.watch && !options.headless) {
    error = "--player: needs --autoplay, --watch or --headless (the autopilot's side)";
    return ParseResult::kError;
  }
  // Either one will do, and both at once can't get this far, because the table refuses --level
  // with --start.
  if (options.autoplay && options.start.empty() && options.levelFile.empty()) {
    error = "--autoplay: needs --start LEVEL or --level FILE";
    return ParseResult::kError;
  }
  return ParseResult::kRun;
}

}  // namespace

// Callers should read `options` only on kRun: help and version return before any option is read,
// and an error can leave them half filled.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments, Options& options,
                             std::string& error) {
  ParseResult result = Parse(arguments, options, error);
  // A value may hold line breaks or a terminal's escape sequences.
  if (result == ParseResult::kError) error = engine::OneLine(error);
  return result;
}

}  // namespace app

// The command line: good values land in the options, bad ones name the flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
// GCC 12 warns of a maybe-uninitialized member deep inside std::regex at -O1, a false alarm
// of its own header.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/MatchDemo.h"
#include "app/ScenarioRunner.h"
#include "platform/StorageFixtures.h"

using app::Options;
using app::ParseCommandLine;
using app::ParseResult;

namespace {

// The options a line sets that these tests look at, as one line.
std::string Described(const Options& options) {
  // Pieces are appended in a fixed order, not the order typed, so "--language=pt_BR --seed 0"
  // reads "seed=0 language=pt_BR".
  std::string text;
  // The flag decides, not the value, because 0 is a seed a player may give.
  if (options.seedGiven) text += "seed=" + std::to_string(options.seed) + " ";
  if (!options.start.empty()) text += "start=" + options.start + " ";
  if (!options.dataDir.empty()) text += "data=" + options.dataDir + " ";
  if (!options.language.empty()) text += "language=" + options.language + " ";
  // Compared with a default-constructed Options, so the default is not repeated here; typing that
  // same number would leave no piece.
  if (options.frames != Options().frames) text += "frames=" + std::to_string(options.frames) + " ";
  if (options.checkLevels) {
    text += "check:";
    // Brackets keep each file apart, so a name with spaces or a file called "--" shows as one
    // operand.
    for (const std::string& file : options.levelFiles) text += " [" + file + "]";
    text += " ";
  }
  if (options.windowWidth != 0)
    text += "window=" + std::to_string(options.windowWidth) + "x" +
            std::to_string(options.windowHeight) + " ";
  // Three states: unset adds nothing, false adds "windowed" and true adds "full". The test for a
  // value must come first, since reading through an empty one is undefined.
  if (options.fullScreen) text += *options.fullScreen ? "full " : "windowed ";
  if (options.headless) text += "headless ";
  if (options.frameTimes) text += "fps ";
  // Every piece ends in a space, so the last one is dropped; pop_back on an empty string is
  // undefined, hence the check.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

// "--flag=value" is "--flag value"; "--" ends the options, and what follows are level files;
// the window's size and full screen come from --window and --fullscreen.
TEST(CommandLine, OptionsAsPeopleTypeThem) {
  struct Case {
    std::vector<std::string> arguments;
    std::string options;
  };
  // The joined form splits at the first "=", so "--data-dir=/tmp/a=b" keeps "/tmp/a=b". Only the
  // first "--" is a separator: a later one is a file name, as in "[--]". A size or a screenshot
  // implies "windowed" unless --fullscreen is on the line too, and "800X600" with a capital X is
  // accepted. "100x16384" holds both ends of the range.
  const Case cases[] = {
      {{"--seed=3"}, "seed=3"},
      {{"--start=Galicia", "--frames=60"}, "start=Galicia frames=60"},
      {{"--data-dir=/tmp/a=b"}, "data=/tmp/a=b"},
      {{"--language=pt_BR", "--seed", "0"}, "seed=0 language=pt_BR"},
      {{"--check-levels=a.json", "b.json"}, "check: [a.json] [b.json]"},
      {{"--check-levels", "--", "-odd.json", "--help", "--"}, "check: [-odd.json] [--help] [--]"},
      {{"--check-levels", "a.json", "--headless", "--", "--b.json"},
       "check: [a.json] [--b.json] headless"},
      {{"--"}, ""},
      {{"--fps", "--"}, "fps"},
      {{}, ""},
      {{"--window", "1280x720"}, "window=1280x720 windowed"},
      {{"--window=800X600", "--fullscreen"}, "window=800x600 full"},
      {{"--fullscreen"}, "full"},
      {{"--screenshot", "shot.png", "--frames", "3"}, "frames=3 windowed"},
      {{"--screenshot=shot.png", "--frames=3", "--fullscreen"}, "frames=3 full"},
      {{"--window", "100x16384"}, "window=100x16384 windowed"},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.arguments, options, error), ParseResult::kRun)
        << c.options << ": " << error;
    EXPECT_EQ(Described(options), c.options);
  }
}

TEST(CommandLine, JoinedValuesOperandsAndWindowSizesAreCheckedToo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The start shared by the window rows; each adds the value in quotes exactly as typed, even the
  // leading space.
  const std::string window =
      "--window: expects WIDTHxHEIGHT in pixels, each from 100 to 16384 "
      "(e.g. 1280x720), got ";
  // An empty joined value is still a value, so "--seed=" gets the range message and not "needs a
  // value", while a "--" after --seed is not taken as its value. 99 and 16385 lie one step outside
  // the limits, and 99999999999 does not fit in 32 bits but must get the same message. The last
  // rows refuse a pair of flags, not a value.
  const Case cases[] = {
      {{"--seed="}, "--seed: expects a whole number from 0 to 4294967295, got \"\""},
      {{"--seed=3", "--seed", "4"}, "--seed: is given twice"},
      {{"--fps=1"}, "--fps: takes no value, got \"1\""},
      {{"--fullscreen=no"}, "--fullscreen: takes no value, got \"no\""},
      {{"--bogus=3"}, "unknown option \"--bogus\""},
      {{"--", "level.json"},
       "\"level.json\" after --: only --check-levels takes operands (the level files to check)"},
      {{"--start", "Galicia", "--", "--fps"},
       "\"--fps\" after --: only --check-levels takes operands (the level files to check)"},
      {{"--seed", "--"}, "--seed: needs a value"},
      {{"--window"}, "--window: needs a value"},
      {{"--window", "0x720"}, window + "\"0x720\""},
      {{"--window", "-800x600"}, window + "\"-800x600\""},
      {{"--window", "800x-600"}, window + "\"800x-600\""},
      {{"--window", "99x600"}, window + "\"99x600\""},
      {{"--window", "16385x600"}, window + "\"16385x600\""},
      {{"--window", "99999999999x600"}, window + "\"99999999999x600\""},
      {{"--window", "1280"}, window + "\"1280\""},
      {{"--window", "1280x"}, window + "\"1280x\""},
      {{"--window", "1280x720x3"}, window + "\"1280x720x3\""},
      {{"--window", " 1280x720"}, window + "\" 1280x720\""},
      {{"--window=wide"}, window + "\"wide\""},
      {{"--headless", "--window", "800x600"},
       "--headless and --window cannot be combined: --headless opens no window"},
      {{"--start", "Galicia", "--autoplay", "--fullscreen"},
       "--autoplay and --fullscreen cannot be combined: --autoplay plays without a window"},
      {{"--scenario", "s.json", "--window", "800x600"},
       "--scenario and --window cannot be combined: a scenario plays without a window"},
      {{"--check-levels", "--fullscreen"},
       "--check-levels and --fullscreen cannot be combined: --check-levels only checks level "
       "files"},
      {{"--export-progress", "p.json", "--window", "800x600"},
       "--export-progress and --window cannot be combined: --export-progress only copies the "
       "progress"},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.arguments, options, error), ParseResult::kError) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// Before anything runs: --help wins over any error on the line, then --version; an error
// goes to standard error with a hint, exit 2.
TEST(CommandLine, HelpVersionAndErrorsAreAnsweredBeforeRunning) {
  const std::string version = std::string("conquista ") + CONQUISTA_VERSION + "\n";
  // The help text is asked of the program, so the rows check which answer is printed and not its
  // wording.
  const std::string usage = app::Usage();
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> code;  // none: the game runs
    std::string out, errors;
  };
  // Help is found even after an unknown, repeated or badly valued option, and it beats a --version
  // before it. After "--" it is an operand like any other, so that row ends in an error. A line
  // that runs gives no code and prints nothing.
  const Case cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--bogus", "--help"}, 0, usage, ""},
      {{"--seed", "x", "--headless", "--headless", "-h"}, 0, usage, ""},
      {{"--version", "--help"}, 0, usage, ""},
      {{"--version"}, 0, version, ""},
      {{"--bogus", "--version"}, 0, version, ""},
      {{"--scenario", "s.json", "--autoplay", "--version"}, 0, version, ""},
      {{"--bogus"}, 2, "", "conquista: unknown option \"--bogus\"\ntry conquista --help\n"},
      {{"--", "--help"},
       2,
       "",
       "conquista: \"--help\" after --: only --check-levels takes operands (the level files to "
       "check)\ntry conquista --help\n"},
      {{"--seed=3"}, std::nullopt, "", ""},
      {{}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    std::ostringstream out, errors;
    const ParseResult result = ParseCommandLine(c.arguments, options, error);
    // AnswerCommandLine takes the parser's result and error unchanged and writes to the streams
    // given, so both outputs can be read back here; an empty optional means go on and play.
    EXPECT_EQ(app::AnswerCommandLine(result, error, out, errors), c.code) << c.errors;
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(errors.str(), c.errors);
  }
  // regex_match has to cover the whole string, so VersionLine must come without the newline that
  // ends the version text above.
  EXPECT_TRUE(std::regex_match(app::VersionLine(), std::regex(R"(conquista \d+\.\d+\.\d+)")))
      << app::VersionLine();
}

// Every variable the game's sources read has its line among the help's.
TEST(CommandLine, TheHelpNamesEveryVariableTheGameReads) {
  const std::string usage = app::Usage();
  // The newlines on both sides accept only a heading on a line of its own. Searching from there on
  // keeps a variable named earlier in the help from counting as listed.
  const size_t section = usage.find("\nenvironment:\n");
  ASSERT_NE(section, std::string::npos) << usage;
  const std::string listed = usage.substr(section);
  // Two ways to spot a variable: a quoted name starting with CONQUISTA_ or XDG_ anywhere, or a
  // quoted name passed to getenv or environment, as in getenv("HOME"). The name lands in group 1
  // or group 2 accordingly. The delimiter "re" is needed because the pattern itself holds a
  // closing parenthesis followed by a quote, which would end a plain raw string.
  const std::regex read(
      R"re("((?:CONQUISTA|XDG)_[A-Z_]+)"|(?:getenv|environment)\("([A-Z_]+)"\))re");
  std::set<std::string> variables;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(CONQUISTA_SOURCE_DIR) + "/src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream file(entry.path());
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // The iterator refers back to text and read, so both must be named objects that outlive the
    // loop. A default-constructed iterator marks the end, and the set drops repeats.
    for (std::sregex_iterator match(text.begin(), text.end(), read), end; match != end; ++match)
      variables.insert((*match)[1].matched ? (*match)[1].str() : (*match)[2].str());
  }
  // Without this floor, finding nothing would leave the loop below with nothing to check and the
  // test would pass. It counts distinct names, so removing variables from the game may call for a
  // lower number.
  EXPECT_GE(variables.size(), 12u) << "the sources were not found";
  // The \b marks ask for the whole name: an underscore counts as a word character, so HOME is not
  // found inside XDG_DATA_HOME.
  for (const std::string& variable : variables)
    EXPECT_TRUE(std::regex_search(listed, std::regex("\\b" + variable + "\\b"))) << variable;
}

TEST(CommandLine, GoodValuesLandInTheOptions) {
  Options options;
  std::string error;
  // ASSERT, because the checks below read options that only a successful parse has filled.
  ASSERT_EQ(ParseCommandLine(
                {"--headless", "--frames", "30", "--rate", "24.5", "--seed", "4294967295",
                 "--data-dir", "/tmp/x y", "--language", "pt_BR", "--fps", "--player", "casual"},
                options, error),
            ParseResult::kRun)
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 30u);
  // 24.5 has an exact binary form, so plain equality holds whatever precision it was parsed in.
  EXPECT_EQ(options.rate, 24.5f);
  EXPECT_TRUE(options.frameTimes) << "--fps takes no value";
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_EQ(options.dataDir, "/tmp/x y");
  EXPECT_EQ(options.language, "pt_BR");
  EXPECT_EQ(options.player, app::PlayerPreset::kCasual);
  // Asked of a new Options, since the parse above has set the other one to casual.
  EXPECT_EQ(Options().player, app::PlayerPreset::kSkilled) << "today's autopilot by default";
  // --help also wins over a line without errors; options is reused from the first parse, so only
  // the result is checked.
  EXPECT_EQ(ParseCommandLine({"--frames", "1", "--help"}, options, error), ParseResult::kHelp);
}

TEST(CommandLine, BadValuesAreRefusedNamingTheFlag) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames: needs a value"},
      {{"--frames", "-3"}, "--frames: expects a whole number, got \"-3\""},
      {{"--frames", "10x"}, "--frames: expects a whole number, got \"10x\""},
      {{"--rate", "0"}, "--rate: expects a number from 1 to 1000, got \"0\""},
      {{"--rate", "nan"}, "--rate: expects a number from 1 to 1000, got \"nan\""},
      {{"--seed", "4294967296"},
       "--seed: expects a whole number from 0 to 4294967295, got \"4294967296\""},
      {{"--data-dir", ""}, "--data-dir: expects a folder, got nothing"},
      {{"--language", "Klingon"}, "--language: unknown language \"Klingon\""},
      {{"--language", ""}, "--language: expects a language name, got nothing"},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"level.json"},
       "\"level.json\" is not an option (level files to check go after --check-levels)"},
      {{"--autoplay", "--start", "Galicia", "--player", "expert"},
       "--player: expects casual or skilled, got \"expert\""},
      {{"--player", "casual"},
       "--player: needs --autoplay, --watch or --headless (the autopilot's side)"},
      // The last would silently win.
      {{"--seed", "3", "--seed", "4"}, "--seed: is given twice"},
      {{"--headless", "--frames", "3", "--headless"}, "--headless: is given twice"},
      {{"--check-levels", "a.json", "--check-levels"}, "--check-levels: is given twice"},
      // Line breaks and escape sequences reach no terminal as they are.
      {{"--language", "x\x1b[31m"}, "--language: unknown language \"x\\u001B[31m\""},
      {{"--frames", "1\n2"}, "--frames: expects a whole number, got \"1\\u000A2\""},
      {{"--bad\r\nflag"}, "unknown option \"--bad\\u000D\\u000Aflag\""},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.arguments, options, error), ParseResult::kError) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// A flag that another would leave unused is refused rather than ignored.
TEST(CommandLine, ContradictoryFlagsAreRefusedNamingBoth) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;  // empty: the combination is fine
  };
  // The message names the pair in an order of its own, not as typed: "--watch --headless" is told
  // as "--headless and --watch". When several flags clash, only one conflict is told, as in the
  // first row, where --start goes unmentioned.
  const Case cases[] = {
      {{"--scenario", "s.json", "--autoplay", "--start", "Galicia"},
       "--scenario and --autoplay cannot be combined: the scenario file says what to play"},
      {{"--start", "Galicia", "--scenario", "s.json"},
       "--scenario and --start cannot be combined: the scenario file says what to play"},
      {{"--scenario", "s.json", "--player", "casual"},
       "--scenario and --player cannot be combined: the scenario file's own fields set that"},
      {{"--scenario", "s.json", "--seed", "3"},
       "--scenario and --seed cannot be combined: the scenario file's own fields set that"},
      {{"--check-levels", "a.json", "--scenario", "s.json"},
       "--check-levels and --scenario cannot be combined: --check-levels only checks level "
       "files"},
      {{"--autoplay", "--start", "Galicia", "--check-levels"},
       "--check-levels and --autoplay cannot be combined: --check-levels only checks level "
       "files"},
      {{"--start", "Galicia", "--autoplay", "--watch"},
       "--autoplay and --watch cannot be combined: --autoplay plays without a window"},
      {{"--headless", "--screenshot", "shot.png", "--frames", "3"},
       "--headless and --screenshot cannot be combined: --headless opens no window"},
      {{"--watch", "--headless"},
       "--headless and --watch cannot be combined: --headless opens no window"},
      {{"--headless", "--print-state"},
       "--headless and --print-state cannot be combined: --headless opens no window"},
      {{"--replay", "r.json", "--start", "Galicia"},
       "--replay and --start cannot be combined: the replay says what to play"},
      {{"--start", "Galicia", "--autoplay", "--frames", "60"},
       "--autoplay and --frames cannot be combined: --autoplay plays until the match ends or "
       "--max-minutes"},
      {{"--replay", "r.json", "--data-dir", "/tmp/d"},
       "--replay and --data-dir cannot be combined: the replay holds its own (and plays in a "
       "data folder of its own)"},
      // What the README, the tests and the scripts use.
      {{"--headless", "--scenario", "s.json"}, ""},
      {{"--headless", "--replay", "r.json"}, ""},
      {{"--headless", "--start", "Galicia", "--autoplay", "--player", "casual", "--seed", "3",
        "--max-minutes", "5", "--rate", "30", "--fps", "--data-dir", "/tmp/d", "--language",
        "Spanish"},
       ""},
      {{"--headless", "--check-levels", "a.json"}, ""},
      {{"--frames", "900", "--print-state", "--data-dir", "/tmp/d", "--watch", "--screenshot",
        "shot.png", "--start", "Galicia"},
       ""},
      {{"--headless", "--start", "Galicia", "--frames", "60", "--seed", "2"}, ""},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    ParseResult result = ParseCommandLine(c.arguments, options, error);
    // One column serves both outcomes: an empty error expects kRun, text expects kError.
    EXPECT_EQ(result, c.error.empty() ? ParseResult::kRun : ParseResult::kError) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLine, TheEditorOpensOnAFileOrANewLevel) {
  struct Case {
    std::vector<std::string> arguments;
    std::string file;   // the level file the editor opens; empty: a new level
    std::string error;  // empty: it runs
  };
  // The file after --edit is optional, and a following flag such as --data-dir is not taken for
  // it. An empty argument is an error, though, and not a request for a new level.
  const Case cases[] = {
      {{"--edit"}, "", ""},
      {{"--edit", "mine.json"}, "mine.json", ""},
      {{"--edit", "--data-dir", "/tmp/d"}, "", ""},
      {{"--language", "Spanish", "--edit", "a b.json", "--seed", "3"}, "a b.json", ""},
      {{"--edit", ""}, "", "--edit: expects a file, got nothing"},
      {{"--edit", "a.json", "b.json"},
       "",
       "\"b.json\" is not an option (level files to check go after --check-levels)"},
      {{"--edit", "--edit"}, "", "--edit: is given twice"},
      {{"--edit", "a.json", "--level", "b.json"},
       "",
       "--edit and --level cannot be combined: --edit opens the editor in the window"},
      {{"--headless", "--edit"},
       "",
       "--edit and --headless cannot be combined: --edit opens the editor in the window"},
      {{"--edit", "--start", "Galicia"},
       "",
       "--edit and --start cannot be combined: --edit opens the editor in the window"},
      {{"--check-levels", "--edit"},
       "",
       "--edit and --check-levels cannot be combined: --edit opens the editor in the window"},
  };
  for (const Case& c : cases) {
    // Many rows expect an empty error, which would not tell them apart in a failure, so the
    // arguments are added to each message.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    Options options;
    std::string error;
    ParseResult result = ParseCommandLine(c.arguments, options, error);
    EXPECT_EQ(error, c.error);
    ASSERT_EQ(result, c.error.empty() ? ParseResult::kRun : ParseResult::kError);
    if (!c.error.empty()) continue;
    EXPECT_TRUE(options.edit);
    EXPECT_EQ(options.editFile, c.file);
  }
  Options plain;
  std::string error;
  ASSERT_EQ(ParseCommandLine({"--data-dir", "/tmp/d"}, plain, error), ParseResult::kRun);
  EXPECT_FALSE(plain.edit) << "the menu, not the editor";
}

// Values only the run can check, the file behind --scenario or the level behind --start,
// still name their flag.
TEST(CommandLine, RunsNameTheFlagWhoseValueTheyCannotUse) {
  TempDir folder;
  // Copies the path, as a row may pass a temporary such as folder.path() / "missing.json" that is
  // gone before the row runs.
  auto scenario = [](const fs::path& path) {
    return [path](std::string& error) {
      std::ostringstream out;
      return app::RunScenarioFile(path.string(), out, error);
    };
  };
  // Holds folder by reference, so the rows must run while it is alive; the level name is copied.
  // Options are filled by hand, without the parser, and dataDir points the run at the test's own
  // folder.
  auto autoplay = [&folder](const std::string& level) {
    return [&folder, level](std::string& error) {
      Options options;
      options.start = level;
      options.dataDir = folder.path().string();
      std::ostringstream out;
      return app::RunAutoplay(options, out, error);
    };
  };
  struct Case {
    std::function<int(std::string&)> run;
    std::string error;
  };
  const Case cases[] = {
      {scenario(folder.path()),
       "--scenario: " + folder.path().string() + " is a folder, not a scenario file"},
      {scenario(folder.path() / "missing.json"), "--scenario: cannot read " +
                                                     (folder.path() / "missing.json").string() +
                                                     ": No such file or directory"},
      {autoplay("Narnia"), "--start: no level named \"Narnia\""},
      {autoplay("menu"), "--start: no level named \"menu\""},
      {autoplay("a\nb"), "--start: no level named \"a\\u000Ab\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(c.run(error), 2) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLine, HeadlessDemoNamesTheStartFlag) {
  TempDir folder;
  Options options;
  options.headless = true;
  options.start = "Narnia";
  options.dataDir = folder.path().string();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = app::RunMatchDemo(options);
  // Both captures end before any check, since gtest prints failures to standard output and a
  // capture still open would swallow them.
  std::string printed = testing::internal::GetCapturedStderr();
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 2);
  EXPECT_EQ(printed, "conquista: --start: no level named \"Narnia\"\n");
  EXPECT_EQ(shown, "") << "nothing claims to play a level that is not there";
}

// A player's game (the window, the page, --watch) draws a seed of its own at each start
// unless --seed names one; the headless runs keep theirs, 1 by default, so that they repeat.
TEST(CommandLine, APlayersGameDrawsAFreshSeedUnlessOneIsGiven) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<uint32_t> seed;  // none: a fresh draw at each start
  };
  // 0 is a seed like any other, so it cannot stand for none given.
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--watch", "--start", "Mundial"}, std::nullopt},
      {{"--seed", "5"}, 5u},
      {{"--watch", "--seed", "0"}, 0u},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    ASSERT_EQ(ParseCommandLine(c.arguments, options, error), ParseResult::kRun) << error;
    // Two calls on the same options stand for two starts of the game.
    const uint32_t first = app::PlayerSeed(options), second = app::PlayerSeed(options);
    if (c.seed) {
      EXPECT_EQ(first, *c.seed);
      EXPECT_EQ(second, *c.seed);
    } else {
      EXPECT_NE(first, second) << "two starts, two draws";
      // The second argument replaces the source of the draw, so the value is known and must come
      // back unchanged.
      EXPECT_EQ(app::PlayerSeed(options, [] { return 77u; }), 77u) << "taken from the entropy";
    }
  }
  // Only the first list names its type; the loop deduces the element type from it and converts the
  // second.
  for (std::vector<std::string> headless :
       {std::vector<std::string>{"--headless"}, {"--autoplay", "--start", "Galicia"}}) {
    Options options;
    std::string error;
    ASSERT_EQ(ParseCommandLine(headless, options, error), ParseResult::kRun) << error;
    EXPECT_EQ(options.seed, 1u) << headless.front() << " repeats";
  }
}

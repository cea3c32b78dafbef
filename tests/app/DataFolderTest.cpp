// Where the headless modes keep the player's progress, and what they say when it cannot be
// kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/MatchDemo.h"
#include "app/ReplayPlayback.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "platform/StorageFixtures.h"

using ::testing::HasSubstr;

namespace {

// Runs autoplay, the match demonstration, a scenario and a replay in process against temporary
// folders, then checks the result, the messages on standard error and the bytes left on disk.
// Autoplay() gives the common options, AutoplayResult() runs them and returns the parsed result
// with the captured messages, and LinesWith() counts messages, so a repeated warning fails just as
// a lost one does. The data folder is chosen either by the dataDir option or through environment
// variables. Autoplay is expected to write its progress there, while the demonstration must leave
// the folder as it found it.
const std::string kAndalucia =
    "Andaluc\xC3\xAD"
    "a";

// The demonstration tests take these options too and only clear autoplay, so both modes play the
// same level from the same seed.
app::Options Autoplay() {
  app::Options options;
  options.headless = true;
  options.autoplay = true;
  options.start = kAndalucia;
  options.seed = 1;  // a seed the autopilot wins with
  return options;
}

// Expects exit code 0 but goes on when it differs, since the ASSERT macros cannot be used in a
// function that returns a value. The output must be a single JSON document, as parse throws on
// anything else, empty text included. GoogleTest allows one capture of standard error at a time,
// so a caller must not have one open.
nlohmann::json AutoplayResult(const app::Options& options, std::string& diagnostics) {
  std::ostringstream out;
  std::string error;
  testing::internal::CaptureStderr();
  int code = app::RunAutoplay(options, out, error);
  diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << error;
  return nlohmann::json::parse(out.str());
}

// Counts lines, not occurrences: a line holding the fragment twice still adds 1.
size_t LinesWith(const std::string& text, const std::string& fragment) {
  std::istringstream lines(text);
  size_t count = 0;
  for (std::string line; std::getline(lines, line);)
    count += line.find(fragment) != std::string::npos;
  return count;
}

// A damaged save, preferences file and records.
void Damage(const fs::path& folder) {
  // Each file is damaged in its own way, and the tests expect a separate message for each: the
  // save is cut off and does not parse, the preferences parse but are an array, and the records
  // are well formed down to /Galicia/completed, which holds a string.
  WriteBytes(folder / "SaveFile.json", "{\"Progress\":");
  WriteBytes(folder / "preferences.json", "[1]");
  WriteBytes(folder / "Records.json", R"({"Galicia": {"completed": "yes"}})");
}

}  // namespace

TEST(DataFolder, AutoplayKeepsItsWinInTheFolderTheEnvironmentNames) {
  TempDir folder;
  // Autoplay() sets no dataDir, so here the folder is named through the environment alone.
  ScopedVariable data("CONQUISTA_DATA_DIR", folder.path().string());
  std::string diagnostics;
  nlohmann::json result = AutoplayResult(Autoplay(), diagnostics);
  ASSERT_EQ(result["result"], "victory");
  EXPECT_EQ(result["saved"], true);
  EXPECT_EQ(result["restarts"], 0) << "won in one go";
  EXPECT_EQ(diagnostics, "");
  EXPECT_EQ(ReadBytes(folder.path() / "SaveFile.json"), "{\"Progress\":\"" + kAndalucia + "\"}");
}

// On the player's own folders the headless runs read the preferences among the settings,
// moving there the ones an older game left in the data folder; the progress stays.
TEST(DataFolder, HeadlessRunsOnThePlayersFoldersKeepThePreferencesInTheSettingsFolder) {
  TempDir home;
  // A value left in the tester's own environment would lead the runs away from the XDG folders set
  // below.
  ScopedVariable own("CONQUISTA_DATA_DIR", std::nullopt);
  ScopedVariable data("XDG_DATA_HOME", (home.path() / "share").string());
  ScopedVariable config("XDG_CONFIG_HOME", (home.path() / "config").string());
  ScopedVariable state("XDG_STATE_HOME", (home.path() / "state").string());
  const fs::path player = home.path() / "share" / "conquista";
  const fs::path settings = home.path() / "config" / "conquista";
  const std::string chosen = R"({"Language":3.0})";  // German
  for (bool demonstration : {false, true}) {
    SCOPED_TRACE(demonstration ? "the demonstration" : "autoplay");
    // Autoplay goes first and moves the preferences into the settings folder. Without this wipe
    // the demonstration would find them there, and reading the old file in the data folder would
    // go untested.
    fs::remove_all(home.path());
    fs::create_directories(player);
    WriteBytes(player / "preferences.json", chosen);
    WriteBytes(player / "SaveFile.json", R"({"Progress":"Galicia"})");
    std::string diagnostics;
    app::Options options = Autoplay();
    if (demonstration) {
      options.autoplay = false;
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      EXPECT_EQ(app::RunMatchDemo(options), 0);
      testing::internal::GetCapturedStdout();
      diagnostics = testing::internal::GetCapturedStderr();
    } else {
      EXPECT_EQ(AutoplayResult(options, diagnostics)["result"], "victory");
    }
    // The demonstration writes nothing, so the old file stays where it is and is read there.
    EXPECT_EQ(fs::exists(player / "preferences.json"), demonstration);
    EXPECT_EQ(fs::exists(settings / "preferences.json"), !demonstration);
    if (!demonstration) {
      // The comparison is of bytes, so preferences written anew with 3 in place of 3.0 would fail.
      EXPECT_EQ(ReadBytes(settings / "preferences.json"), chosen);
    }
    EXPECT_TRUE(fs::exists(player / "SaveFile.json"));
    EXPECT_FALSE(fs::exists(home.path() / "state")) << "headless runs keep no log file";
  }
}

TEST(DataFolder, AutoplayWinThatCannotBeSavedSaysSoOnItsResultAndStandardError) {
  TempDir folder;
  app::Options options = Autoplay();
  options.dataDir = (folder.path() / "taken").string();
  // A plain file in the folder's place makes saving fail for every user, whereas permission bits
  // would not hold back root.
  WriteBytes(options.dataDir, "a file where the data folder should be");
  std::string diagnostics;
  nlohmann::json result = AutoplayResult(options, diagnostics);
  // The win still counts, and AutoplayResult() still expects exit code 0: the failed save shows
  // only in "saved" and in the messages.
  EXPECT_EQ(result["result"], "victory");
  EXPECT_EQ(result["saved"], false);
  EXPECT_THAT(diagnostics,
              HasSubstr("conquista: the progress (" + kAndalucia + ") could not be saved: "));
  EXPECT_THAT(diagnostics, HasSubstr(options.dataDir));
  EXPECT_EQ(LinesWith(diagnostics, "conquista: Records.json could not be saved: "), 1u)
      << diagnostics;
  EXPECT_EQ(ReadBytes(options.dataDir), "a file where the data folder should be");
}

TEST(DataFolder, TheDemonstrationReadsTheProgressButNeverWritesIt) {
  TempDir folder;
  ScopedVariable data("CONQUISTA_DATA_DIR", folder.path().string());
  WriteBytes(folder.path() / "SaveFile.json", R"({"Progress":"Galicia"})");
  app::Options options = Autoplay();
  options.autoplay = false;
  testing::internal::CaptureStdout();
  int code = app::RunMatchDemo(options);
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_THAT(shown, HasSubstr("\"result\":\"victory\""));
  // The listing must match exactly, so records or preferences written beside the save would fail
  // too.
  EXPECT_THAT(ListDirectory(folder.path()), ::testing::ElementsAre("SaveFile.json"));
  EXPECT_EQ(ReadBytes(folder.path() / "SaveFile.json"), R"({"Progress":"Galicia"})");
}

// Only the runs that need a folder of their own look for the temporary folder; those say
// in one line that it is not there.
TEST(DataFolder, ABadTemporaryFolderStopsOnlyTheRunsThatNeedOne) {
  TempDir folder;
  const fs::path replay = folder.path() / "replay.json";
  WriteBytes(replay, R"({"format":1,"rules":4,"level":"Andalucía","seed":1,"draws":0,)"
                     R"("clock":{"time":0,"unscaled":0,"frames":0,"scale":1},)"
                     R"("progress":"Tutorial","language":"English","screen":[1920,1080],)"
                     R"("frames":[[0.02,3]]})");
  ScopedVariable temporary("TMPDIR", (folder.path() / "missing\nfolder").string());
  app::Options autoplay = Autoplay();
  autoplay.dataDir = (folder.path() / "data").string();
  std::string diagnostics;
  EXPECT_EQ(AutoplayResult(autoplay, diagnostics)["result"], "victory") << "its own data folder";

  std::string error;
  std::ostringstream out;
  auto scenario = app::ParseScenario(R"({"start": "Andalucía", "frames": 2})", "s.json", error);
  ASSERT_TRUE(scenario) << error;
  EXPECT_EQ(app::RunScenario(*scenario, out, error), 2);
  EXPECT_THAT(error, ::testing::StartsWith("scenario s.json: /data_dir is not given, and there is "
                                           "no temporary folder"));
  EXPECT_THAT(error, HasSubstr("missing\\u000Afolder"));

  app::Options options;
  options.replay = replay.string();
  EXPECT_EQ(app::RunReplayHeadless(options, out, error), 2);
  EXPECT_THAT(error, ::testing::StartsWith("--replay: no temporary folder"));
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // Both refused runs were given this stream, so its being empty shows that neither printed part
  // of a result before returning 2.
  EXPECT_EQ(out.str(), "");
}

// Headless, the log is not echoed: what the player must hear of still reaches standard error.
TEST(DataFolder, AutoplayTellsOfEachDamagedFileOnceOnStandardError) {
  TempDir folder;
  Damage(folder.path());
  app::Options options = Autoplay();
  options.dataDir = folder.path().string();
  std::string diagnostics;
  EXPECT_EQ(AutoplayResult(options, diagnostics)["result"], "victory");
  // The literal is split because a hex escape takes in all the hex digits after it: "ada" consists
  // of nothing else and would be swallowed by \xB1. The same goes for the last letter of
  // kAndalucia.
  EXPECT_EQ(LinesWith(diagnostics,
                      "conquista: Partida da\xC3\xB1"
                      "ada guardada en SaveFile.json.bad"),
            1u)
      << diagnostics;
  EXPECT_EQ(LinesWith(diagnostics, "conquista: Preferences: "), 1u) << diagnostics;
  EXPECT_EQ(LinesWith(diagnostics, "preferences.json is damaged"), 1u) << diagnostics;
  EXPECT_EQ(LinesWith(diagnostics, "conquista: Records.json: /Galicia/completed"), 1u)
      << diagnostics;
}

// Neither the headless demonstration nor --watch (which shares its read-only storage) moves
// a damaged file aside or writes one in its place; it says what it found.
TEST(DataFolder, TheDemonstrationLeavesDamagedFilesAsTheyAre) {
  TempDir folder;
  Damage(folder.path());
  ScopedVariable data("CONQUISTA_DATA_DIR", folder.path().string());
  app::Options options = Autoplay();
  options.autoplay = false;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = app::RunMatchDemo(options);
  std::string diagnostics = testing::internal::GetCapturedStderr();
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_THAT(shown, HasSubstr("\"result\":\"victory\""));
  // ElementsAre checks the order as well: capitals sort before small letters, which puts
  // preferences.json last. A SaveFile.json.bad moved aside, as autoplay does, would break the
  // match.
  EXPECT_THAT(ListDirectory(folder.path()),
              ::testing::ElementsAre("Records.json", "SaveFile.json", "preferences.json"));
  EXPECT_EQ(ReadBytes(folder.path() / "SaveFile.json"), "{\"Progress\":");
  EXPECT_EQ(ReadBytes(folder.path() / "preferences.json"), "[1]");
  EXPECT_EQ(ReadBytes(folder.path() / "Records.json"), R"({"Galicia": {"completed": "yes"}})");
  for (const char* fragment : {"SaveFile.json", "preferences.json is damaged", "Records.json: "}) {
    EXPECT_EQ(LinesWith(diagnostics, fragment), 1u) << fragment << "\n" << diagnostics;
    // Three damaged files give three lines with this notice, one for each file. The total does not
    // depend on the fragment, so it is the same on each pass.
    EXPECT_EQ(LinesWith(diagnostics, "a demonstration leaves the data folder as it is"), 3u)
        << diagnostics;
  }
}

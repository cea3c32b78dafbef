// Float preferences: bit-exact round trips through the file, refused values, damaged
// files set aside, and failed flushes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "StorageFixtures.h"
#include "platform/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

using engine::Preferences;
using engine::Storage;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Runs Preferences against files in a temporary folder, through a Storage whose file system can be
// told to fail at a named step. Tests set values and flush, then compare the file's bytes or build
// a fresh Run that has to read them back. Loading waits for the first lookup, so a test plants its
// file and chooses the folder before that call, and some lookups serve just to trigger the load.
// Runs share the fixture's log and file system, so counts of log lines span runs unless the log is
// cleared. The PreferencesPlace tests do without the fixture and take their folders from a fake
// environment.
class PreferencesFile : public testing::Test {
 protected:
  PreferencesFile() {
    log.SetEcho(false);
    storage.SetDataDirectory(data);
    fs::create_directories(data);
  }

  // A storage and preferences as a new run of the game would see them.
  struct Run {
    // The preferences are constructed before the body sets the folder. That order works because
    // nothing is read until the first lookup.
    Run(const fs::path& directory, engine::Log& log, engine::FileSystem& files)
        : storage(log, files, FakeEnvironment({})), preferences(storage, log) {
      storage.SetDataDirectory(directory);
    }
    Storage storage;
    Preferences preferences;
  };

  // Counts lines, not occurrences: a line holding the fragment twice adds one.
  size_t LogLinesAbout(std::string_view fragment) const {
    size_t count = 0;
    for (const std::string& line : log.lines()) count += line.find(fragment) != line.npos;
    return count;
  }

  // Declaration order matters from here on: data is built from temp, file from data, and storage
  // and preferences from the members above them. Destruction runs in reverse, so the temporary
  // folder outlives its users.
  TempDir temp;
  fs::path data = temp.path() / "data";
  fs::path file = data / "preferences.json";
  engine::Log log;
  FaultyFileSystem files;
  Storage storage{log, files, FakeEnvironment({})};
  Preferences preferences{storage, log};
};

// memcpy rather than std::bit_cast, which the web build's library lacks.
uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The inverse of Bits, for naming a float by its exact pattern where a decimal literal would hide
// which neighbour is meant.
float FromBits(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

TEST_F(PreferencesFile, FloatsComeBackBitForBitInANewRun) {
  // Picked for the edges of the format: both zeros, which differ in the sign bit alone; 1e-38f,
  // which lies below FLT_MIN and so is subnormal; the smallest subnormal; both finite extremes;
  // and 16777216, which is 2^24, where neighbouring floats begin to lie two apart.
  const float values[] = {
      0.1f,
      -0.0f,
      0.0f,
      1e-38f,
      FLT_MIN,
      std::numeric_limits<float>::denorm_min(),
      FLT_MAX,
      -FLT_MAX,
      -80.0f,
      1.0f,
      3.14159274f,
      16777216.0f,
      // Its shortest text, read as a double then narrowed, rounds to a neighbour.
      FromBits(0x15ae43fd),
  };
  for (size_t i = 0; i < std::size(values); ++i)
    preferences.SetFloat("key" + std::to_string(i), values[i]);
  ASSERT_TRUE(preferences.Flush());

  Run next(data, log, files);
  for (size_t i = 0; i < std::size(values); ++i) {
    std::string key = "key" + std::to_string(i);
    EXPECT_TRUE(next.preferences.HasKey(key));
    // Compared as bits because == takes -0.0 and 0.0 for equal. The default 12345 is not among the
    // values, so a key that failed to load cannot pass by accident.
    EXPECT_EQ(Bits(next.preferences.GetFloat(key, 12345.0f)), Bits(values[i]))
        << key << " = " << values[i];
  }
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(PreferencesFile, AbsentKeysGiveTheDefaultAndAnUnchangedFlushWritesNothing) {
  EXPECT_FALSE(preferences.HasKey("Music"));
  EXPECT_EQ(preferences.GetFloat("Music", 0.75f), 0.75f);
  EXPECT_TRUE(preferences.Flush());
  EXPECT_THAT(ListDirectory(data), IsEmpty()) << "nothing was set";

  preferences.SetFloat("Music", -80.0f);
  preferences.SetFloat("Effects", 0.5f);
  EXPECT_TRUE(preferences.HasKey("Music"));
  EXPECT_EQ(preferences.GetFloat("Music", 0.75f), -80.0f);
  ASSERT_TRUE(preferences.Flush());
  // Keys come out sorted although Music was set first, and a whole number keeps its ".0".
  EXPECT_EQ(ReadBytes(file), R"({"Effects":0.5,"Music":-80.0})");

  // Emptied so that what the journal holds afterwards comes from the next flush alone.
  files.journal.clear();
  preferences.SetFloat("Music", -80.0f);  // the same value
  EXPECT_TRUE(preferences.Flush());
  EXPECT_THAT(files.journal, IsEmpty()) << "no change, no write";
  // Stored and flushed first, so that the later change to -0.0 is a change of sign and nothing
  // else.
  preferences.SetFloat("Effects", 0.0f);
  ASSERT_TRUE(preferences.Flush());
  files.journal.clear();
  preferences.SetFloat("Effects", -0.0f);  // equal to 0.0 by ==, yet a different value
  ASSERT_TRUE(preferences.Flush());
  EXPECT_THAT(files.journal, Not(IsEmpty()));
  EXPECT_EQ(ReadBytes(file), R"({"Effects":-0.0,"Music":-80.0})");
}

TEST_F(PreferencesFile, NonFiniteValuesAndNonUtf8KeysAreRefusedAndLogged) {
  preferences.SetFloat("Music", 0.5f);
  // Three refused values give the three log lines counted below, and none of them replaces the
  // 0.5.
  for (float bad : {std::nanf(""), INFINITY, -INFINITY}) preferences.SetFloat("Music", bad);
  EXPECT_EQ(preferences.GetFloat("Music", 1.0f), 0.5f) << "the previous value stays";
  EXPECT_EQ(LogLinesAbout("SetFloat(\"Music\""), 3u);

  // The byte 0xFF occurs nowhere in valid UTF-8. The escape ends at the "s", which is not a hex
  // digit.
  preferences.SetFloat("M\xFFsic", 0.25f);
  EXPECT_FALSE(preferences.HasKey("M\xFFsic"));
  EXPECT_EQ(LogLinesAbout("not valid UTF-8"), 1u);

  ASSERT_TRUE(preferences.Flush());
  std::optional<nlohmann::json> json = engine::ParseJson(ReadBytes(file));
  ASSERT_TRUE(json.has_value()) << "the file is still valid JSON";
  // 0.5 is exact both as a float and as a double, so plain equality is enough here.
  EXPECT_EQ(*json, nlohmann::json({{"Music", 0.5}}));
}

TEST_F(PreferencesFile, HandWrittenNumbersLoadAsTheNearestFloat) {
  // FLT_MAX is about 3.40282347e+38, so this text is slightly too large yet still rounds to it. A
  // range check on the double against FLT_MAX would refuse it, while 3.5e38 in the damaged files
  // test really is out of range. The tabs and the mixed line endings are legal JSON whitespace.
  WriteBytes(file, " {\n\t\"Music\" : 3.4028235e+38 ,\r\n \"Effects\": -80, \"Voice\": 0.1 }\n");
  EXPECT_EQ(preferences.GetFloat("Music"), FLT_MAX) << "FLT_MAX as printed lies just above it";
  EXPECT_EQ(preferences.GetFloat("Effects"), -80.0f) << "integers are numbers too";
  EXPECT_EQ(Bits(preferences.GetFloat("Voice")), Bits(0.1f));
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(PreferencesFile, ADamagedFileGivesDefaultsIsKeptAsideAndIsLoggedOnce) {
  struct Case {
    std::string contents;
    std::string reason;
  };
  // The reason is matched as the start of the text in the log line's parentheses, so it may stop
  // early, as "not JSON" does where the parser's own message would follow.
  const Case cases[] = {
      {"Music=0.5", "not JSON: parse error at line 1, column 1"},
      {"{\"Music\":0.5,", "not JSON"},  // cut short
      {"", "not JSON"},
      {"[0.5, 1]", "expected an object of numbers, got array"},
      {"{\"Music\":\"loud\"}", "\"Music\" is string, expected a number"},
      {"{\"Mu\\nsic\":\"loud\"}", "\"Mu\\u000Asic\" is string"},  // still one line
      {"{\"Music\":0.5,\"Effects\":null}", "\"Effects\" is null"},
      {"{\"Music\":3.5e38}", "\"Music\" is 3.5e+38, outside the float range"},
      {"{\"Music\":0.5,\"Music\":0.75}", "/Music is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    // Starts from an empty folder: a backup left by the previous case would push this one's to
    // "preferences.json.bad.2".
    fs::remove_all(data);
    fs::create_directories(data);
    WriteBytes(file, c.contents);
    log.Clear();

    Run run(data, log, files);
    // With {"Music":0.5,"Effects":null} the good 0.5 is dropped too and the default 0.25 comes
    // back: one bad entry rejects the whole file.
    EXPECT_EQ(run.preferences.GetFloat("Music", 0.25f), 0.25f);
    EXPECT_FALSE(run.preferences.HasKey("Music"));
    EXPECT_FALSE(run.preferences.HasKey("Effects")) << "no half-loaded file";
    EXPECT_EQ(run.preferences.GetFloat("Effects", 0.75f), 0.75f);
    // Four lookups have been made by now, yet there is one line, so the load and its report are
    // not repeated.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr(file.string() + " is damaged (" + c.reason));
    EXPECT_THAT(log.lines()[0], HasSubstr("kept as preferences.json.bad"));
    EXPECT_THAT(ListDirectory(data), ElementsAre("preferences.json.bad"));
    EXPECT_EQ(ReadBytes(data / "preferences.json.bad"), c.contents);

    // Nothing has been set, yet this flush writes "{}". After an absent file the same call writes
    // nothing.
    ASSERT_TRUE(run.preferences.Flush()) << "the next flush writes a good file";
    EXPECT_EQ(ReadBytes(file), "{}");
    run.preferences.SetFloat("Music", 0.5f);
    ASSERT_TRUE(run.preferences.Flush());
    Run next(data, log, files);
    EXPECT_EQ(next.preferences.GetFloat("Music", 0.25f), 0.5f);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(ReadBytes(data / "preferences.json.bad"), c.contents);
  }
}

TEST_F(PreferencesFile, ASecondDamagedFileKeepsTheFirstBackup) {
  for (const char* damaged : {"first damage", "second damage", "third damage"}) {
    WriteBytes(file, damaged);
    Run run(data, log, files);
    // The result is of no interest; the lookup makes this run load the file and set it aside.
    run.preferences.HasKey("Music");
  }
  EXPECT_THAT(ListDirectory(data), ElementsAre("preferences.json.bad", "preferences.json.bad.2",
                                               "preferences.json.bad.3"));
  EXPECT_EQ(ReadBytes(data / "preferences.json.bad"), "first damage");
  EXPECT_EQ(ReadBytes(data / "preferences.json.bad.3"), "third damage");
  EXPECT_EQ(LogLinesAbout("kept as preferences.json.bad.2"), 1u);
}

TEST_F(PreferencesFile, TheNewestFiveDamagedFilesAreKeptReadableOrNot) {
  for (int number = 1; number <= 6; ++number) {
    WriteBytes(file, "damage " + std::to_string(number));
    // The sixth file fails at the read itself, so its contents are never seen, yet it has to be
    // moved aside and counted like the others.
    if (number == 6) {
      files.failStep = "read";
      files.failure = std::make_error_code(std::errc::permission_denied);
    }
    Run run(data, log, files);
    run.preferences.HasKey("Music");
  }
  // The first backup carries no number, so the missing plain "preferences.json.bad" is the oldest,
  // "damage 1".
  EXPECT_THAT(ListDirectory(data), ElementsAre("preferences.json.bad.2", "preferences.json.bad.3",
                                               "preferences.json.bad.4", "preferences.json.bad.5",
                                               "preferences.json.bad.6"));
  for (int number = 2; number <= 6; ++number)
    EXPECT_EQ(ReadBytes(data / ("preferences.json.bad." + std::to_string(number))),
              "damage " + std::to_string(number));
  // This fragment is also a prefix of the lines that would name ".bad.2" and later backups, so a
  // count of one means no other backup was removed either.
  EXPECT_EQ(LogLinesAbout("removed the old backup " + (data / "preferences.json.bad").string()),
            1u);
  EXPECT_EQ(LogLinesAbout("unreadable"), 1u);
}

TEST_F(PreferencesFile, AnUnreadableFileIsSetAsideLikeADamagedOne) {
  fs::create_directory(file);  // something that cannot be read as a file
  WriteBytes(file / "inside", "kept");
  EXPECT_EQ(preferences.GetFloat("Music", 0.25f), 0.25f);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("unreadable"));
  // The expected text comes from the standard library, since the wording of system errors differs
  // between platforms.
  EXPECT_THAT(log.lines()[0], HasSubstr(std::make_error_code(std::errc::is_a_directory).message()));
  // The folder was moved whole with what it held, which frees the name for the flush below to
  // create an ordinary file.
  EXPECT_EQ(ReadBytes(data / "preferences.json.bad" / "inside"), "kept");

  preferences.SetFloat("Music", 0.5f);
  ASSERT_TRUE(preferences.Flush());
  EXPECT_EQ(ReadBytes(file), R"({"Music":0.5})");
}

TEST_F(PreferencesFile, AFailedFlushIsLoggedKeepsTheOldFileAndIsRetried) {
  preferences.SetFloat("Music", 0.5f);
  ASSERT_TRUE(preferences.Flush());

  preferences.SetFloat("Music", 0.25f);
  files.failStep = "sync";
  EXPECT_FALSE(preferences.Flush());
  EXPECT_EQ(LogLinesAbout("Preferences: cannot save " + file.string()), 1u);
  // The new contents must not reach preferences.json before the sync has succeeded, or the old
  // value would be lost here.
  EXPECT_EQ(ReadBytes(file), R"({"Music":0.5})");
  EXPECT_EQ(preferences.GetFloat("Music", 1.0f), 0.25f) << "the value stays in memory";

  files.failStep = "";
  // No SetFloat comes in between, so the failed flush must have left the change pending. Had it
  // been marked as saved, this call would return true and leave 0.5 in the file.
  EXPECT_TRUE(preferences.Flush());
  EXPECT_EQ(ReadBytes(file), R"({"Music":0.25})");
}

TEST_F(PreferencesFile, TheFileIsReadOnFirstUseSoTheDirectoryCanBeSetUntilThen) {
  const fs::path other = temp.path() / "other";
  fs::create_directories(other);
  WriteBytes(other / "preferences.json", R"({"Music":-12.5})");
  storage.SetDataDirectory(other);  // after the preferences were constructed
  EXPECT_EQ(preferences.GetFloat("Music", 0.0f), -12.5f);
}

// An older game kept the preferences in the data folder. The first read moves that file to
// the settings folder byte for byte, damaged or not, so nothing is lost; a settings file
// already there wins and the old one is left alone; one that cannot be moved is read where
// it is and stays.
TEST(PreferencesPlace, TheDataFoldersFileMovesToTheSettingsFolderOnce) {
  // The two good files hold different numbers, and the lookup's default is 1.0, so the value read
  // tells which file was used: -20 the old one, -5 the new one, 1 neither.
  const std::string oldGood = R"({"Music":-20.0})", newGood = R"({"Music":-5.0})";
  const std::string damaged = R"({"Music":"loud"})";
  struct Case {
    const char* what;
    // An empty optional means that the folder has no such file when the run starts.
    std::optional<std::string> old, settings;
    std::string failStep;
    float music;  // what the game reads
    // File names mapped to their bytes. An empty map stands for an empty folder and for one that
    // does not exist.
    std::map<std::string, std::string> dataAfter, settingsAfter;
  };
  // In "damaged old" the file is moved first and set aside afterwards, so its backup lands in the
  // settings folder. In "old, settings unwritable" the failing "create" step stops the move, and
  // -20 is read from the data folder.
  const Case cases[] = {
      {"neither", {}, {}, "", 1.0f, {}, {}},
      {"old only", oldGood, {}, "", -20.0f, {}, {{"preferences.json", oldGood}}},
      {"new only", {}, newGood, "", -5.0f, {}, {{"preferences.json", newGood}}},
      {"both",
       oldGood,
       newGood,
       "",
       -5.0f,
       {{"preferences.json", oldGood}},
       {{"preferences.json", newGood}}},
      {"damaged old", damaged, {}, "", 1.0f, {}, {{"preferences.json.bad", damaged}}},
      {"old, settings unwritable",
       oldGood,
       {},
       "create",
       -20.0f,
       {{"preferences.json", oldGood}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir temp;
    const fs::path data = temp.path() / "share" / "conquista";
    const fs::path settings = temp.path() / "config" / "conquista";
    fs::create_directories(data);
    if (c.old) WriteBytes(data / "preferences.json", *c.old);
    // The settings folder is made just for the cases that begin with a file in it; in "old only"
    // the move has to create it.
    if (c.settings) {
      fs::create_directories(settings);
      WriteBytes(settings / "preferences.json", *c.settings);
    }
    engine::Log log;
    log.SetEcho(false);
    FaultyFileSystem files;
    files.failStep = c.failStep;
    Storage storage(log, files,
                    FakeEnvironment({{"XDG_DATA_HOME", (temp.path() / "share").string()},
                                     {"XDG_CONFIG_HOME", (temp.path() / "config").string()},
                                     {"HOME", (temp.path() / "home").string()}}));
    Preferences preferences(storage, log);
    // This lookup triggers the move, so the folders and the log can be checked only after it.
    EXPECT_EQ(preferences.GetFloat("Music", 1.0f), c.music);

    auto contents = [](const fs::path& folder) {
      std::map<std::string, std::string> files;
      if (!fs::exists(folder)) return files;
      for (const std::string& name : ListDirectory(folder)) files[name] = ReadBytes(folder / name);
      return files;
    };
    EXPECT_EQ(contents(data), c.dataAfter);
    EXPECT_EQ(contents(settings), c.settingsAfter);
    // HOME points to a folder that was never created, so a fallback to it in place of the two XDG
    // variables would show up here.
    EXPECT_FALSE(fs::exists(temp.path() / "home")) << "nothing under HOME";
    // True for "old only" and "damaged old". Comparing the log search with it also checks that the
    // other cases do not report a move.
    const bool moved = c.old && !c.settings && c.failStep.empty();
    EXPECT_EQ(log.Contains("Storage: moved " + (data / "preferences.json").string() + " to " +
                           (settings / "preferences.json").string()),
              moved);
  }
}

// The move is looked for once a run: a file an older game writes into the data folder
// afterwards does not come over the settings this run keeps.
TEST(PreferencesPlace, TheMoveIsLookedForOnceARun) {
  TempDir temp;
  const fs::path data = temp.path() / "share" / "conquista";
  engine::Log log;
  log.SetEcho(false);
  FaultyFileSystem files;
  Storage storage(log, files,
                  FakeEnvironment({{"XDG_DATA_HOME", (temp.path() / "share").string()},
                                   {"XDG_CONFIG_HOME", (temp.path() / "config").string()}}));
  // Neither folder has the file yet. This read uses up the run's one look for an old file.
  EXPECT_EQ(storage.ReadText("preferences.json", Storage::Place::kSettings), std::nullopt);
  fs::create_directories(data);
  WriteBytes(data / "preferences.json", R"({"Music":-20.0})");
  // A second look would move the file just written and return its text instead of nullopt.
  EXPECT_EQ(storage.ReadText("preferences.json", Storage::Place::kSettings), std::nullopt);
  EXPECT_EQ(ReadBytes(data / "preferences.json"), R"({"Music":-20.0})");
}

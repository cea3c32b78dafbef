// The data directory, whole-file reads, atomic writes and backups of Storage, and the
// JSON helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "StorageFixtures.h"
#include "platform/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Storage.h"

using engine::Storage;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

// The expected text is taken from the standard library at run time, since the wording behind an
// error code belongs to the platform and a literal in the tests could differ from it.
std::string Reason(std::errc code) {
  return std::make_error_code(code).message();
}

// What `call` throws as a filesystem_error, or a failure naming the test row.
template <class F>
std::string FilesystemErrorOf(F&& call) {
  // An exception of another type is not caught here: it leaves the helper and GoogleTest reports
  // it as a failure of the running test.
  try {
    call();
  } catch (const fs::filesystem_error& error) {
    return error.what();
  }
  // ADD_FAILURE records the failure and carries on, which a function with a return value needs, as
  // FAIL would return void. The empty string returned next then also fails the caller's HasSubstr
  // checks on a path or a reason.
  ADD_FAILURE() << "no filesystem_error was thrown";
  return {};
}

// Gives each test a Storage over a FaultyFileSystem, pointed at a folder inside a fresh temporary
// directory. That folder is not created here, so a test can tell whether Storage made it, and a
// test that puts files in first has to create it itself.
class StorageFiles : public testing::Test {
 protected:
  StorageFiles() {
    log.SetEcho(false);
    storage.SetDataDirectory(data);
  }

  // The order of these members matters. `data` is built from `temp`, and `storage` is handed `log`
  // and `files`, so they must exist before it. Destruction runs backwards, so the storage goes
  // first and the directory is deleted last.
  TempDir temp;
  fs::path data = temp.path() / "data";
  engine::Log log;
  FaultyFileSystem files;
  // The empty environment keeps the variables of the machine running the tests from choosing a
  // directory; the setter called in the constructor decides alone.
  Storage storage{log, files, FakeEnvironment({})};
};

}  // namespace

// ---- the data directory ---------------------------------------------------------------

TEST(StorageDirectory, FlagBeatsOwnVariableBeatsXdgBeatsHome) {
  using Variables = std::map<std::string, std::string>;
  const Variables all = {
      {"CONQUISTA_DATA_DIR", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ana"}};
  const fs::path home = "/home/ana/.local/share/conquista";
  struct Case {
    fs::path flag;
    Variables variables;
    fs::path expected;
  };
  // The flag and the program's own variable name the folder itself, while the XDG and home
  // locations get a "conquista" folder beneath them. An empty variable counts as unset. A relative
  // XDG_DATA_HOME is passed over in favour of HOME, but a relative flag or own variable is
  // resolved against the current directory.
  const Case cases[] = {
      {"/flag", all, "/flag"},
      {"", all, "/own"},
      {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ana"}}, "/xdg/conquista"},
      {"", {{"HOME", "/home/ana"}}, home},
      {"", {{"CONQUISTA_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}}, home},
      {"", {{"XDG_DATA_HOME", "relative/share"}, {"HOME", "/home/ana"}}, home},
      {"relative", all, fs::current_path() / "relative"},
      {"", {{"CONQUISTA_DATA_DIR", "mine"}}, fs::current_path() / "mine"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Storage::ResolveDataDirectory(c.flag, FakeEnvironment(c.variables)), c.expected)
        << "flag \"" << c.flag.string() << "\", expected " << c.expected;
  }
  // The relative XDG value is ignored and HOME is missing, so no candidate is left. The error has
  // to mention the option that would solve it, which is why the message is caught and inspected
  // and not just the type.
  try {
    Storage::ResolveDataDirectory("", FakeEnvironment({{"XDG_DATA_HOME", "relative"}}));
    ADD_FAILURE() << "no directory is known, yet one was resolved";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("--data-dir"));
  }

  // The storage asks the same function, with its setter as the flag.
  engine::Log log;
  FaultyFileSystem files;
  Storage storage(log, files, FakeEnvironment(all));
  EXPECT_EQ(storage.dataDirectory(), "/own");
  storage.SetDataDirectory("/flag");
  EXPECT_EQ(storage.dataDirectory(), "/flag");
  // An empty path withdraws the earlier choice, so the answer falls back to the environment's
  // "/own" and does not stay at "/flag".
  storage.SetDataDirectory("");
  EXPECT_EQ(storage.dataDirectory(), "/own");
}

// Settings and the log have XDG places of their own, unless the run was given a data folder
// of its own, which then holds them too.
TEST(StorageDirectory, SettingsAndStateFollowTheirXdgVariablesOrAGivenDataFolder) {
  using Variables = std::map<std::string, std::string>;
  const Variables xdg = {{"XDG_DATA_HOME", "/xdg/share"},
                         {"XDG_CONFIG_HOME", "/xdg/config"},
                         {"XDG_STATE_HOME", "/xdg/state"},
                         {"HOME", "/home/ana"}};
  // The XDG variables stay set beside the program's own one, so the rows using `own` show that a
  // given data folder outranks XDG_CONFIG_HOME and XDG_STATE_HOME rather than merely filling in
  // for them.
  Variables own = xdg;
  own["CONQUISTA_DATA_DIR"] = "/own";
  struct Case {
    fs::path flag;
    Variables variables;
    fs::path settings, state;
  };
  // The third row mixes the two unusable forms, a relative config folder and an empty state
  // folder. Each falls back to its own default under HOME, just as when neither variable is set.
  const Case cases[] = {
      {"", xdg, "/xdg/config/conquista", "/xdg/state/conquista"},
      {"",
       {{"HOME", "/home/ana"}},
       "/home/ana/.config/conquista",
       "/home/ana/.local/state/conquista"},
      {"",
       {{"XDG_CONFIG_HOME", "config"}, {"XDG_STATE_HOME", ""}, {"HOME", "/home/ana"}},
       "/home/ana/.config/conquista",
       "/home/ana/.local/state/conquista"},
      {"", own, "/own", "/own"},
      {"/flag", own, "/flag", "/flag"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Storage::ResolveSettingsDirectory(c.flag, FakeEnvironment(c.variables)), c.settings)
        << "flag \"" << c.flag.string() << "\"";
    EXPECT_EQ(Storage::ResolveStateDirectory(c.flag, FakeEnvironment(c.variables)), c.state)
        << "flag \"" << c.flag.string() << "\"";
  }
  engine::Log log;
  FaultyFileSystem files;
  Storage storage(log, files, FakeEnvironment(xdg));
  // The place passed to PathOf picks the root: kSettings leads to the settings folder, and a call
  // without a place, as on the next check, leads to the data folder.
  EXPECT_EQ(storage.PathOf("preferences.json", Storage::Place::kSettings),
            "/xdg/config/conquista/preferences.json");
  EXPECT_EQ(storage.PathOf("SaveFile.json"), "/xdg/share/conquista/SaveFile.json");
  EXPECT_THROW(Storage::ResolveSettingsDirectory("", FakeEnvironment({})), std::runtime_error);
}

TEST_F(StorageFiles, DataDirectoryIsCreatedWithItsParentsOnFirstWrite) {
  const fs::path deep = temp.path() / "a" / "b" / "conquista";
  storage.SetDataDirectory(deep);
  // Reading before the folder exists is the normal state of a first run, so it must give nullopt
  // and not an error.
  EXPECT_EQ(storage.ReadText("SaveFile.json"), std::nullopt);
  EXPECT_FALSE(fs::exists(temp.path() / "a")) << "reading creates nothing";

  storage.WriteText("SaveFile.json", "{}");
  EXPECT_EQ(ReadBytes(deep / "SaveFile.json"), "{}");
  // By now the folder exists, so this also checks that asking for it again succeeds and returns
  // the same path.
  EXPECT_EQ(storage.EnsureDataDirectory(), deep);
}

TEST_F(StorageFiles, UncreatableDataDirectoryThrowsWithThePathAndTheReason) {
  WriteBytes(temp.path() / "blocker", "a file where a folder should be");
  // Two different obstacles: first a file stands where a parent folder is needed, then a file
  // stands at the data directory's own path. Both must end in the same "not a directory" reason.
  for (const fs::path& directory :
       {temp.path() / "blocker" / "conquista", temp.path() / "blocker"}) {
    storage.SetDataDirectory(directory);
    std::string message = FilesystemErrorOf([&] { storage.WriteText("SaveFile.json", "{}"); });
    EXPECT_THAT(message, HasSubstr(directory.string()));
    EXPECT_THAT(message, HasSubstr(Reason(std::errc::not_a_directory)));
  }
  EXPECT_EQ(ReadBytes(temp.path() / "blocker"), "a file where a folder should be");
}

// ---- reading and writing --------------------------------------------------------------

TEST_F(StorageFiles, TextRoundTripsByteForByte) {
  // Each text catches a different kind of damage: lost UTF-8, an empty file taken for a missing
  // one, translated line endings, and a cut at a NUL. The NUL text passes its length, 5 + 1 + 6 =
  // 12, because the constructor would otherwise stop after "a NUL".
  const std::string texts[] = {
      "{\"Progress\":\"Andalucía\"}",     "",
      "windows\r\nand unix\nline ends\r", std::string("a NUL\0inside", 12),
      std::string(100000, 'x') + "end",  // more than one read buffer
  };
  for (const std::string& text : texts) {
    storage.WriteText("file.txt", text);
    // ReadText returns an optional, so for the empty text this demands a present but empty string.
    // nullopt would fail, as it stands for a file that is not there.
    EXPECT_EQ(storage.ReadText("file.txt"), text);
    // Reading past Storage catches a conversion that writing applies and reading undoes, which the
    // round trip alone would not show.
    EXPECT_EQ(ReadBytes(data / "file.txt"), text) << "stored as given";
  }
  EXPECT_THAT(ListDirectory(data), ElementsAre("file.txt")) << "no temporary is left behind";
}

TEST_F(StorageFiles, MissingFileReadsAsNothingAndOtherReadFailuresThrow) {
  EXPECT_EQ(storage.ReadText("absent.json"), std::nullopt) << "no data directory yet";
  fs::create_directories(data);
  EXPECT_EQ(storage.ReadText("absent.json"), std::nullopt);

  // A folder under the requested name is present but cannot be read as a file. It must throw,
  // because nullopt would tell the caller that nothing is stored there.
  fs::create_directory(data / "folder.json");
  std::string message = FilesystemErrorOf([&] { storage.ReadText("folder.json"); });
  EXPECT_THAT(message, HasSubstr((data / "folder.json").string()));
  EXPECT_THAT(message, HasSubstr(Reason(std::errc::is_a_directory)));
}

// /dev/null reads as empty without any error, so without a check of the file type it would pass
// for an empty file. The two sized files stand on either side of the limit: kJsonMaxBytes itself
// is accepted and one byte more is refused.
TEST_F(StorageFiles, OnlyRegularFilesUpTo8MiBAreRead) {
  fs::create_directories(data);
  FifoWithWriter fifo(data / "fifo.json");
  fs::create_symlink("/dev/null", data / "device.json");
  WriteBytes(data / "large.json", "");
  // Extending an empty file sets its length without writing 8 MiB of data from the test; the added
  // bytes read as zeros.
  fs::resize_file(data / "large.json", engine::kJsonMaxBytes + 1);
  WriteBytes(data / "limit.json", "");
  fs::resize_file(data / "limit.json", engine::kJsonMaxBytes);

  const std::pair<const char*, const char*> refused[] = {
      {"fifo.json", "is not a regular file"},
      {"device.json", "is not a regular file"},
      {"large.json", "is larger than 8 MiB"},
  };
  for (const auto& [name, reason] : refused) {
    // The name is captured by an initializer because, before C++20, a lambda could not capture a
    // structured binding directly.
    std::string message = FilesystemErrorOf([&, name = name] { storage.ReadText(name); });
    EXPECT_THAT(message, HasSubstr((data / name).string()));
    EXPECT_THAT(message, HasSubstr(reason)) << name;
  }
  EXPECT_EQ(storage.ReadText("limit.json")->size(), engine::kJsonMaxBytes);
}

TEST_F(StorageFiles, NamesThatCouldLeaveTheDataDirectoryAreRefused) {
  // The backslash is refused although POSIX allows it in a file name. The NUL name passes its
  // length of 9, and is refused because a system call would end the name at the NUL and open "nul"
  // instead.
  const std::string refused[] = {
      "",
      ".",
      "..",
      "../escape.json",
      "sub/file.json",
      "/tmp/x",
      "trailing/",
      "back\\slash",
      std::string("nul\0.json", 9),
  };
  for (const std::string& name : refused) {
    // A bad name is reported as invalid_argument, apart from the filesystem_error used for
    // failures on disk, and by all three operations that take a name.
    EXPECT_THROW(storage.WriteText(name, "x"), std::invalid_argument) << '"' << name << '"';
    EXPECT_THROW(storage.ReadText(name), std::invalid_argument) << '"' << name << '"';
    EXPECT_THROW(storage.KeepAside(name), std::invalid_argument) << '"' << name << '"';
  }
  // The parent folder is listed because "../escape.json" would land exactly there. Its being empty
  // also shows that the name is checked before the data directory is created.
  EXPECT_THAT(ListDirectory(temp.path()), IsEmpty()) << "nothing written, not even the folder";

  // Plain names that merely look unusual are fine.
  for (const char* name : {"a..b.json", ".hidden", "Andalucía.json", "SaveFile.json"})
    storage.WriteText(name, name);
  // The order is by byte value, so the dot comes before capitals and capitals before small
  // letters.
  EXPECT_THAT(ListDirectory(data),
              ElementsAre(".hidden", "Andalucía.json", "SaveFile.json", "a..b.json"));
}

// ---- atomic replacement ---------------------------------------------------------------

TEST_F(StorageFiles, EveryWriteFlushesAUniqueTemporaryBesideTheTargetBeforeRenaming) {
  storage.WriteText("SaveFile.json", "{\"Progress\":\"Galicia\"}");
  // Syncing before the rename keeps the final name from pointing at data that is not yet on disk.
  // Closing before it lets a late write error still stop the replacement. The directory is flushed
  // last because the rename itself is a change to the directory.
  EXPECT_THAT(files.StepNames(),
              ElementsAre("create", "write", "sync", "close", "rename", "syncdir"));
  // The journal indexes follow the order just checked: 0 is the create, 4 the rename and 5 the
  // directory flush.
  const fs::path temporary = files.journal[0].path;
  EXPECT_EQ(temporary.parent_path(), data) << "rename is atomic only within one folder";
  EXPECT_NE(temporary.filename(), "SaveFile.json");
  EXPECT_EQ(files.journal[4].path, temporary);
  EXPECT_EQ(files.journal[4].other, data / "SaveFile.json");
  EXPECT_EQ(files.journal[5].path, data);

  // Clearing makes index 0 the create step of the second write.
  files.journal.clear();
  storage.WriteText("SaveFile.json", "{\"Progress\":\"Asturias\"}");
  EXPECT_NE(files.journal[0].path, temporary) << "each write has its own temporary";
  EXPECT_EQ(ReadBytes(data / "SaveFile.json"), "{\"Progress\":\"Asturias\"}");
}

TEST_F(StorageFiles, AFailedStepLeavesTheOldFileIntactAndNoTemporary) {
  // "syncdir" is left out because it runs after the rename, when the new contents are already in
  // place; such a failure does not count as a failed write.
  for (const char* step : {"create", "write", "sync", "close", "rename"}) {
    SCOPED_TRACE(step);
    // The fault is switched off so that the known good contents can be stored before each step is
    // broken.
    files.failStep = "";
    storage.WriteText("SaveFile.json", "{\"Progress\":\"Galicia\"}");

    files.failStep = step;
    // One target exists and one does not, so a failure must neither change the old file nor bring
    // a new one into being.
    for (const char* name : {"SaveFile.json", "New.json"}) {
      std::string message = FilesystemErrorOf([&] { storage.WriteText(name, "{\"Progress\":"); });
      EXPECT_THAT(message, HasSubstr((data / name).string()));
      EXPECT_THAT(message, HasSubstr(Reason(std::errc::no_space_on_device)));
    }
    EXPECT_EQ(ReadBytes(data / "SaveFile.json"), "{\"Progress\":\"Galicia\"}");
    // This covers temporaries in different states: half written after "write", complete and closed
    // after "close" and "rename". In each of them Storage has to delete the temporary before it
    // throws.
    EXPECT_THAT(ListDirectory(data), ElementsAre("SaveFile.json"));
  }
  // The same Storage object must work again once the disk does, so a failure may not leave it in a
  // broken state.
  files.failStep = "";
  storage.WriteText("SaveFile.json", "{\"Progress\":\"Asturias\"}");
  EXPECT_EQ(ReadBytes(data / "SaveFile.json"), "{\"Progress\":\"Asturias\"}");
}

TEST_F(StorageFiles, ADirectoryFlushFailureIsLoggedButTheWriteStands) {
  struct Case {
    std::errc failure;
    bool logged;
  };
  // A file system that cannot sync directories says so with EINVAL: nothing to report.
  for (Case c : {Case{std::errc::io_error, true}, Case{std::errc::invalid_argument, false}}) {
    log.Clear();
    files.failStep = "syncdir";
    files.failure = std::make_error_code(c.failure);
    storage.WriteText("SaveFile.json", "new");
    EXPECT_EQ(ReadBytes(data / "SaveFile.json"), "new");
    // Throwing here would tell the caller that the write failed although the file already holds
    // the new text, so the trouble goes to the log instead.
    EXPECT_EQ(
        log.Contains("cannot flush the directory " + data.string() + ": " + Reason(c.failure)),
        c.logged);
    // Counting the lines also rules out a message in other words for EINVAL, which the search for
    // one exact text would miss.
    EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
  }
}

TEST_F(StorageFiles, EveryChangeThatLandsIsAnnouncedAndNoFailedOne) {
  std::vector<std::string> announced;
  // The callback reads the file at the moment it is told, so the recorded texts show that the
  // announcement comes after the rename and not before it.
  storage.SetOnChange([&] { announced.push_back(ReadBytes(data / "SaveFile.json")); });
  storage.WriteText("SaveFile.json", "first");
  files.failStep = "rename";
  FilesystemErrorOf([&] { storage.WriteText("SaveFile.json", "lost"); });
  files.failStep = "";
  storage.WriteText("SaveFile.json", "second");
  // Moving the file away is a change too. By the time of the callback the file is gone, and
  // ReadBytes gives an empty string for a missing file, hence the "" at the end of the list.
  storage.KeepAside("SaveFile.json");
  EXPECT_THAT(announced, ElementsAre("first", "second", ""));
}

// ---- temporaries left by a crash ------------------------------------------------------

TEST_F(StorageFiles, TheFirstUseRemovesTheTemporariesOfEndedWritersAndNothingElse) {
  const std::string self = std::to_string(::getpid());
  // This process is deliberately not listed, so the fake reports it as ended. Its temporary can
  // survive only if Storage recognises its own process number without relying on that answer.
  files.alive = {4242};  // another game writing to the same folder
  struct Case {
    std::string name;
    bool removed;
  };
  // A removable name is a dot, the target's name, ".tmp-", a process number and a counter, with
  // nothing after it. The last ".tmp-" is the one that counts: ".a.tmp-1-2.tmp-999999-3" belongs
  // to process 999999, not 1. Process numbers that are zero, negative, zero-padded or too large
  // disqualify a name, as does a target name that is missing or just a dot.
  const Case cases[] = {
      {".SaveFile.json.tmp-999999-0", true},
      {".preferences.json.tmp-31337-17", true},
      {".a.tmp-1-2.tmp-999999-3", true},
      {".SaveFile.json.tmp-" + self + "-0", false},  // this process's own
      {".SaveFile.json.tmp-4242-0", false},
      {"SaveFile.json.tmp-999999-0", false},
      {".SaveFile.json.tmp-999999", false},
      {".SaveFile.json.tmp-999999-", false},
      {".SaveFile.json.tmp-999999-1x", false},
      {".SaveFile.json.tmp-999999-1.bak", false},
      {".SaveFile.json.tmp--999999-1", false},
      {".SaveFile.json.tmp-0999999-1", false},
      {".SaveFile.json.tmp-0-1", false},
      {".SaveFile.json.tmp-99999999999999999999-1", false},
      {".SaveFile.json.TMP-999999-0", false},
      {".tmp-999999-0", false},
      {"...tmp-999999-0", false},
  };
  // With a number appended this matches the removable pattern exactly, so the entries numbered 7
  // to 10 can survive only for what they are, where they are or when they appeared.
  const std::string stale = ".SaveFile.json.tmp-999999-";
  // The clean-up hangs on whichever operation comes first, so each of the three is tried as the
  // first one.
  const std::pair<const char*, std::function<void(Storage&)>> firstUses[] = {
      {"read", [](Storage& s) { s.ReadText("SaveFile.json"); }},
      {"write", [](Storage& s) { s.WriteText("SaveFile.json", "{}"); }},
      {"keep aside", [](Storage& s) { s.KeepAside("SaveFile.json"); }},
  };
  for (const auto& [use, call] : firstUses) {
    SCOPED_TRACE(use);
    fs::remove_all(data);
    fs::create_directories(data / "sub");
    WriteBytes(data / "SaveFile.json", "{}");
    for (const Case& c : cases) WriteBytes(data / c.name, "half a write");
    fs::create_directory(data / (stale + "7"));
    WriteBytes(data / (stale + "7") / "inside", "kept");
    fs::create_symlink(data / "SaveFile.json", data / (stale + "8"));
    WriteBytes(data / "sub" / (stale + "9"), "only the data folder is looked at");
    log.Clear();

    // A new Storage stands for a new start of the program. The clean-up runs once per object, so
    // sharing one between rounds would leave the later rounds without it.
    Storage run(log, files, FakeEnvironment({}));
    run.SetDataDirectory(data);
    call(run);
    size_t removed = 0;
    for (const Case& c : cases) {
      EXPECT_EQ(fs::exists(data / c.name), !c.removed) << c.name;
      EXPECT_EQ(log.Contains("removed " + (data / c.name).string() + ", left by process "),
                c.removed)
          << c.name;
      removed += c.removed;
    }
    // Three of the names are removable, so exactly three lines are expected; a skipped entry must
    // not be logged either.
    EXPECT_EQ(log.lines().size(), removed);
    EXPECT_EQ(ReadBytes(data / (stale + "7") / "inside"), "kept") << "a folder stays";
    // The link itself is tested, not its target. In the "keep aside" round the target has just
    // been renamed, so fs::exists would follow the link and report false although the link is
    // still there.
    EXPECT_TRUE(fs::is_symlink(data / (stale + "8"))) << "a link stays";
    EXPECT_TRUE(fs::exists(data / "sub" / (stale + "9")));

    WriteBytes(data / (stale + "10"), "after start-up");
    run.ReadText("SaveFile.json");
    run.WriteText("SaveFile.json", "{}");
    EXPECT_TRUE(fs::exists(data / (stale + "10"))) << "once per start, not on every use";
  }
}

TEST(StorageFileSystem, AProcessIsAliveUntilTheSystemKnowsNoSuchProcess) {
  engine::FileSystem files;
  EXPECT_TRUE(files.ProcessAlive(::getpid()));
  EXPECT_TRUE(files.ProcessAlive(1)) << "init: alive, even when it is another user's";
  long highest = 0;
  // Linux hands out process numbers below pid_max, so the limit itself belongs to no process and
  // is a dependable example of one that does not exist.
  std::ifstream("/proc/sys/kernel/pid_max") >> highest;
  // This stops the test when the limit could not be read: `highest` would still be 0, which is not
  // the number of a single process.
  ASSERT_GT(highest, 1);
  EXPECT_FALSE(files.ProcessAlive(pid_t(highest)));
  // To the system's kill call, 0 and -1 mean a group or every process rather than one. Answering
  // "alive" is the cautious choice, since it leads to no file being removed.
  for (pid_t group : {0, -1}) EXPECT_TRUE(files.ProcessAlive(group)) << "never asks a group";
}

TEST_F(StorageFiles, KeepAsideNeverReplacesAnEarlierBackup) {
  // KeepAside moves the file instead of copying it, so each round starts without SaveFile.json.
  // The first backup is plain ".bad" and numbering starts at 2.
  for (const char* contents : {"first", "second", "third"}) {
    storage.WriteText("SaveFile.json", contents);
    storage.KeepAside("SaveFile.json");
  }
  EXPECT_THAT(ListDirectory(data),
              ElementsAre("SaveFile.json.bad", "SaveFile.json.bad.2", "SaveFile.json.bad.3"));
  EXPECT_EQ(ReadBytes(data / "SaveFile.json.bad"), "first");
  EXPECT_EQ(ReadBytes(data / "SaveFile.json.bad.2"), "second");
  EXPECT_EQ(ReadBytes(data / "SaveFile.json.bad.3"), "third");

  // The last round left nothing to move. Unlike ReadText, KeepAside treats a missing file as an
  // error.
  std::string message = FilesystemErrorOf([&] { storage.KeepAside("SaveFile.json"); });
  EXPECT_THAT(message, HasSubstr(Reason(std::errc::no_such_file_or_directory)));
}

TEST_F(StorageFiles, KeepAsideKeepsTheNewestFiveBackupsAndNothingElseGoes) {
  // Names close to a backup's that must neither be deleted nor counted. ".bad.07" is the nearest:
  // its leading zero means it is not one of Storage's own numbers.
  const std::vector<std::string> others = {"SaveFile.json.bak", "SaveFile.json.bad.07",
                                           "SaveFile.json.badly", "other.json.bad"};
  fs::create_directories(data);
  for (const std::string& name : others) WriteBytes(data / name, name);
  std::vector<std::string> kept;
  // Five backups are kept, so round 6 drops ".bad" and round 7 drops ".bad.2". Numbers keep rising
  // and freed names are not filled again: round 7 makes ".bad.7" although ".bad" is free by then.
  for (int number = 1; number <= 7; ++number) {
    const std::string damage = "damage " + std::to_string(number);
    storage.WriteText("SaveFile.json", damage);
    const std::string name =
        number == 1 ? "SaveFile.json.bad" : "SaveFile.json.bad." + std::to_string(number);
    EXPECT_EQ(storage.KeepAside("SaveFile.json"), name);
    kept.push_back(name);
    if (kept.size() > Storage::kBackupsKept) {
      EXPECT_TRUE(log.Contains("removed the old backup " + (data / kept.front()).string()));
      kept.erase(kept.begin());
    }
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListDirectory(data), expected) << "after " << damage;
  }
  // One line for each of the two removals, and none for the backups that were made without
  // displacing another.
  EXPECT_EQ(log.lines().size(), 2u);
  for (int number = 3; number <= 7; ++number)
    EXPECT_EQ(ReadBytes(data / ("SaveFile.json.bad." + std::to_string(number))),
              "damage " + std::to_string(number));
  for (const std::string& name : others) EXPECT_EQ(ReadBytes(data / name), name);
}

// ---- JSON -----------------------------------------------------------------------------

TEST(Json, DumpIsCompactAndKeepsUtf8Raw) {
  struct Case {
    nlohmann::json value;
    std::string expected;
  };
  // Keys come out sorted because nlohmann::json keeps objects in an ordered map, so the input
  // order "b", "a" is not preserved. A byte that is not UTF-8 becomes U+FFFD, where the library's
  // dump would throw by default.
  const Case cases[] = {
      {{{"Progress", "Galicia"}}, R"({"Progress":"Galicia"})"},
      {{{"Progress", "Andalucía"}}, "{\"Progress\":\"Andalucía\"}"},
      {nlohmann::json::parse(R"({ "b" : [1, 2.5, true, null],
                                  "a" : { } })"),
       R"({"a":{},"b":[1,2.5,true,null]})"},
      {{{"t", "tab\tquote\"\n"}}, R"({"t":"tab\tquote\"\n"})"},
      {std::nan(""), "null"},  // JSON has no NaN
      {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DumpJson(c.value), c.expected);
  // One byte for each brace and the colon, 10 for the quoted key and 9 for the quoted value make
  // 22, so there is no trailing newline or padding.
  EXPECT_EQ(engine::DumpJson({{"Progress", "Galicia"}}).size(), 22u);
}

TEST(Json, ParseAcceptsAnyJsonWhitespaceAndBothFormsOfUtf8) {
  const std::string texts[] = {
      "{\"Progress\":\"Andalucía\"}", " \t\r\n{ \"Progress\" :\n\t\"Andaluc\\u00eda\" }\r\n",
      "{\"Progress\":\"Andaluc\\u00EDa\"}",
      "\xEF\xBB\xBF{\"Progress\":\"Andalucía\"}",  // a byte-order mark from a text editor
  };
  for (const std::string& text : texts) {
    std::string error = "untouched";
    std::optional<nlohmann::json> parsed = engine::ParseJson(text, &error);
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_TRUE(parsed.has_value()) << text << ": " << error;
    EXPECT_EQ(parsed->at("Progress").get<std::string>(), "Andalucía") << text;
  }
  // The pair d83c, dff0 combines to 0x10000 + 0xF000 + 0x3F0 = U+1F3F0, which takes four bytes in
  // UTF-8.
  EXPECT_EQ(engine::ParseJson(R"("\ud83c\udff0")")->get<std::string>(), "\xF0\x9F\x8F\xB0")
      << "a surrogate pair is one code point outside the BMP";
}

TEST(Json, ParseErrorsAreMessagesWithThePosition) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  // Positions count from 1 and point at the offending character: in the second row the brace, the
  // colon and the ten characters of the quoted key fill columns 1 to 12, so the stray brace is at
  // 13. 1e400 is well formed but exceeds the range of a double, and is refused rather than turned
  // into infinity.
  const Case cases[] = {
      {"", "line 1, column 1"},
      {"{\"Progress\":}", "line 1, column 13"},
      {"{\"a\":1,\n\"b\":}", "line 2, column 5"},
      {"[1,]", "unexpected ']'"},
      {"{\"a\":1} x", "expected end of input"},
      {"\"\xff\"", "ill-formed UTF-8"},
      {"1e400", "number overflow"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(engine::ParseJson(c.text, &error), std::nullopt) << c.text;
    EXPECT_THAT(error, HasSubstr(c.fragment)) << c.text;
    EXPECT_THAT(error, Not(StartsWith("[json."))) << "the library's tag is noise to a reader";
    EXPECT_EQ(engine::ParseJson(c.text), std::nullopt) << "the message is optional";
  }
}

TEST(Json, AKeyGivenTwiceInOneObjectIsFoundByItsPointer) {
  struct Case {
    std::string text;
    std::optional<std::string> pointer;
  };
  // A key may recur in nested or neighbouring objects; a repeat within one object counts even with
  // equal values. The pointer uses zero-based array indexes and writes "~" as "~0" and "/" as
  // "~1". The cut-off text already repeats "a" yet gives nullopt, so nullopt alone does not prove
  // that a text is valid JSON.
  const Case cases[] = {
      {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", std::nullopt},
      {R"({"a": 1, "a": 1})", "/a"},
      {R"({"x": [0, {"k": 1}, {"k": 2, "k": 3}]})", "/x/2/k"},
      {R"({"a/b~": {"v": 1, "v": 2}})", "/a~1b~0/v"},
      {R"({"a": 1, "a": )", std::nullopt},  // not JSON: ParseJson's to refuse
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DuplicateKey(c.text), c.pointer) << c.text;
}

TEST(Json, DeepOrHugeTextsAreRefusedBeforeTheyAreRead) {
  auto nested = [](size_t depth, const std::string& open, const std::string& close,
                   const std::string& inner = "") {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
  };
  struct Case {
    std::string text;
    std::string error;  // empty when the text must parse
  };
  const Case cases[] = {
      {nested(64, "[", "]"), ""},
      {nested(64, "{\"a\":", "}", "1"), ""},
      {nested(65, "[", "]"), "parse error at line 1, column 65: nesting deeper than 64"},
      {nested(65, "{\"a\":", "}", "1"),
       "parse error at line 1, column 321: nesting deeper than 64"},
      {"{\"b\": [\n" + nested(64, "[", "]") + "]}",
       "parse error at line 2, column 63: nesting deeper than 64"},
      {nested(100000, "[", "]"), "parse error at line 1, column 65: nesting deeper than 64"},
      {nested(64, "[", "]", "\"" + std::string(100, '[') + "\""), ""},  // brackets in a string
      {"[\"\\\"" + std::string(100, '{') + "\\\\\"]", ""},              // after escaped quotes
      {"\"" + std::string(engine::kJsonMaxBytes - 2, 'x') + "\"", ""},
      {"\"" + std::string(engine::kJsonMaxBytes - 1, 'x') + "\"",
       "parse error: the text is larger than 8 MiB"},
  };
  for (const Case& c : cases) {
    // Failure messages show the first 80 characters, as some of these texts are megabytes long.
    const std::string shown = c.text.substr(0, 80);
    std::string error;
    std::optional<nlohmann::json> parsed = engine::ParseJson(c.text, &error);
    if (c.error.empty()) {
      EXPECT_TRUE(parsed.has_value()) << shown << ": " << error;
    } else {
      EXPECT_EQ(parsed, std::nullopt) << shown;
      EXPECT_EQ(error, c.error) << shown;
    }
  }
}

TEST(Json, Utf8ValidityFollowsTheStandard) {
  for (const char* good : {"", "Galicia", "Andalucía", "\xF0\x9F\x8F\xB0"})
    EXPECT_TRUE(engine::IsValidUtf8(good)) << good;
  // In order: a byte that UTF-8 does not use, a lead byte without its continuation, a two-byte
  // form of "/", the surrogate U+D800, and U+110000, one past the highest code point.
  for (const char* bad : {"\xff", "Andaluc\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(engine::IsValidUtf8(bad)) << "overlong, truncated, surrogate or too high";
}

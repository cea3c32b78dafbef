// Files between the game and the player: where a computer's player finds a file the game
// gives, never written over another, and how much of a file handed in the game reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/StorageFixtures.h"
#include "platform/storage/FileExchange.h"

using engine::FileExchange;

// Checks the exchange of files against real temporary folders and a made-up environment.
// DownloadFolder chooses where a given file goes, WriteBeside puts it there under a free name and
// returns the path used, and ReadHandedIn loads a file coming the other way. Deliver and Take form
// a queue of handed-in files, which the last test fills by hand.
TEST(FileExchange, AGivenFileGoesToTheDownloadsFolderThatExists) {
  TempDir home, chosen;
  const fs::path data = home.path() / "data";
  const fs::path downloads = home.path() / "Downloads";
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    bool makeDownloads;
    fs::path expected;
  } kCases[] = {
      {"the XDG choice",
       {{"XDG_DOWNLOAD_DIR", chosen.path()}, {"HOME", home.path()}},
       true,
       chosen.path()},
      {"an XDG choice that does not exist",
       {{"XDG_DOWNLOAD_DIR", (chosen.path() / "gone").string()}, {"HOME", home.path()}},
       true,
       downloads},
      {"no Downloads at home", {{"HOME", home.path()}}, false, data},
      {"no home", {}, false, data},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    // The cases share one home folder, so each sets up or clears Downloads itself, whatever the
    // case before it left behind.
    if (test.makeDownloads)
      fs::create_directories(downloads);
    else
      fs::remove_all(downloads);
    EXPECT_EQ(FileExchange::DownloadFolder(FakeEnvironment(test.environment), data), test.expected);
  }
}

TEST(FileExchange, AGivenFileNeverReplacesOneThere) {
  TempDir folder;
  WriteBytes(folder.path() / "conquista-progress.json", "older");
  // The number goes before the extension and starts at 2. The second call finds both the plain
  // name and -2 taken and moves on to -3.
  EXPECT_EQ(FileExchange::WriteBeside(folder.path(), "conquista-progress.json", "new"),
            folder.path() / "conquista-progress-2.json");
  EXPECT_EQ(FileExchange::WriteBeside(folder.path(), "conquista-progress.json", "newer"),
            folder.path() / "conquista-progress-3.json");
  EXPECT_EQ(ReadBytes(folder.path() / "conquista-progress.json"), "older");
  EXPECT_EQ(ReadBytes(folder.path() / "conquista-progress-2.json"), "new");
  EXPECT_EQ(ReadBytes(folder.path() / "conquista-progress-3.json"), "newer");
}

// However large the file, no more is read than tells the game it is too large.
TEST(FileExchange, AHandedInFileIsReadUpToOneByteOverTheMost) {
  TempDir folder;
  // A file 100 bytes over the limit must come back as kMostBytes + 1 bytes: enough for a caller to
  // see that it is too large, without loading the rest.
  WriteBytes(folder.path() / "big.json", std::string(FileExchange::kMostBytes + 100, 'x'));
  WriteBytes(folder.path() / "small.json", "{}");
  EXPECT_EQ(FileExchange::ReadHandedIn(folder.path() / "big.json").bytes.size(),
            FileExchange::kMostBytes + 1);
  FileExchange::Delivery small = FileExchange::ReadHandedIn(folder.path() / "small.json");
  EXPECT_EQ(small.name, "small.json");
  EXPECT_EQ(small.bytes, "{}");
  EXPECT_THROW(FileExchange::ReadHandedIn(folder.path() / "none.json"), std::runtime_error);

  FileExchange files;
  // A FileExchange with nothing set up can neither pick nor hand out files, yet its queue of
  // deliveries works.
  EXPECT_FALSE(files.canPick());
  EXPECT_THROW(files.Hand("a.json", "{}"), std::runtime_error) << "no way to give files here";
  files.Deliver({"a.json", "1"});
  files.Deliver({"b.json", "2"});
  EXPECT_EQ(files.Take()->name, "a.json") << "in the order handed in";
  EXPECT_EQ(files.Take()->name, "b.json");
  // An empty queue gives an empty optional, so a caller must check before dereferencing.
  EXPECT_FALSE(files.Take().has_value());
}

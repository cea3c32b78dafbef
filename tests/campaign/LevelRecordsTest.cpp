// The records file: read, kept aside when damaged without losing an entry, written on a win.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "campaign/LevelRecords.h"
#include "campaign/TheManager.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/storage/Json.h"

using game::LevelRecords;

namespace {

// Runs the records against real files in a temporary folder with a random name, so parallel runs
// do not meet. One scene serves a whole test: Stop and Start replace the campaign objects while
// the folder, the storage and the log stay, which is how a test plays a second run on the files of
// the first. The log is not echoed but keeps its lines for the checks.
class LevelRecordsTest : public ::testing::Test {
 protected:
  LevelRecordsTest() {
    folder =
        fs::temp_directory_path() / ("conquista-records-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder);
  }
  ~LevelRecordsTest() override { fs::remove_all(folder); }

  // Binary mode keeps the bytes as given, which the byte-for-byte comparison of the file kept
  // aside needs. The temporary stream closes at the end of the statement, so the text is on disk
  // before Start reads it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  // A file that does not exist reads as empty text here, so absence has to be checked with
  // fs::exists.
  std::string Read(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The records beside the campaign manager, started as a run starts them.
  LevelRecords& Start() {
    engine::GameObject& holder = scene.CreateObject("TheManager");
    holder.AddComponent<game::TheManager>()._MenuInicial = scene.CreateObject("Menu");
    auto& records = holder.AddComponent<LevelRecords>();
    scene.Frame(0.01f);
    return records;
  }
  void Stop() {
    for (engine::GameObject* holder : {scene.Find("TheManager"), scene.Find("Menu")})
      scene.Destroy(*holder);
    // Destruction is carried out by this frame. Without it the next Start would add a second
    // TheManager beside the old one.
    scene.Frame(0.01f);
  }
  std::vector<std::string> RecordLines() {
    std::vector<std::string> lines;
    // The search matches anywhere in the line, so a line about CustomRecords.json is counted too,
    // because that name ends in Records.json.
    for (const std::string& line : scene.log().lines())
      if (line.find(LevelRecords::kFile) != std::string::npos) lines.push_back(line);
    return lines;
  }

  fs::path folder;
  engine::Scene scene;
};

}  // namespace

TEST_F(LevelRecordsTest, ADamagedFileIsKeptAsideNamingTheFieldAndItsGoodEntriesStay) {
  struct Case {
    std::string text;
    std::string line;  // the one line, up to "; kept aside as Records.json.bad"
    // False where nothing can be saved: the text does not parse, even if Galicia's name stands in
    // it, or its top level is not an object.
    bool galiciaKept;  // the good entry beside the bad one
  };
  const std::string galicia = R"("Galicia": {"completed": true, "bestSeconds": 61.5})";
  // The accented name is cut into two literals because a hex escape takes in every hex digit after
  // it, and the "a" that follows would become part of the byte.
  const Case cases[] = {
      {"{\"Andaluc\xC3\xAD"
       "a\": {\"completed\": true, \"bestSeconds\": -3}, " +
           galicia + "}",
       "Records.json: /Andaluc\xC3\xAD"
       "a/bestSeconds must be a number of seconds from 0 to 86400",
       true},
      // A day at most: 1e19 seconds overflowed the clock label.
      {R"({"Asia": {"completed": true, "bestSeconds": 1e19}, )" + galicia + "}",
       "Records.json: /Asia/bestSeconds must be a number of seconds from 0 to 86400", true},
      {R"({"Asia": {"completed": true, "completed": false}, )" + galicia + "}",
       "Records.json: /Asia/completed is given twice", true},
      // A level's name holding a line break and an escape still gives one line.
      {R"({"A\nsia\u001b[31m": 7, )" + galicia + "}",
       "Records.json: /A\\u000Asia\\u001B[31m must be an object", true},
      {"{\"\xff\": 7}", "Records.json: is not JSON: parse error", false},
      {R"({"Asia": {"completed": "yes"}, )" + galicia + "}",
       "Records.json: /Asia/completed must be true or false", true},
      {R"({"Asia": {"best": 3}, )" + galicia + "}",
       "Records.json: /Asia/best is not a record field", true},
      {R"({"Asia": 7, )" + galicia + "}", "Records.json: /Asia must be an object", true},
      {R"([1, 2])", "Records.json: / must be an object of levels", false},
      {R"({"Galicia": {"completed": tr)", "Records.json: is not JSON: parse error", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case needs an empty folder: the file kept aside and the victory written for Asia would
    // otherwise still be there for the next one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    scene.log().Clear();
    Write(LevelRecords::kFile, c.text);
    LevelRecords& records = Start();
    ASSERT_EQ(RecordLines().size(), 1u);
    EXPECT_THAT(RecordLines()[0], ::testing::StartsWith(c.line));
    EXPECT_THAT(RecordLines()[0], ::testing::EndsWith("; kept aside as Records.json.bad"));
    // The file with the byte 0xFF is the hard case: the log line must stay valid UTF-8 whatever
    // the parser says about that byte, while the file kept aside still holds it unchanged.
    EXPECT_TRUE(engine::IsValidUtf8(RecordLines()[0])) << RecordLines()[0];
    EXPECT_EQ(Read("Records.json.bad"), c.text) << "every byte kept";
    EXPECT_EQ(records.Find("Galicia") != nullptr, c.galiciaKept);

    // The next run finds the good entries, though nothing was won in this one.
    Stop();
    scene.log().Clear();
    LevelRecords& next = Start();
    // No line in the second run means the damaged file no longer stands under its own name, and
    // finding Galicia again means the first run wrote the good entries back while starting.
    EXPECT_THAT(RecordLines(), ::testing::IsEmpty());
    EXPECT_EQ(next.Find("Galicia") != nullptr, c.galiciaKept);

    next.RecordVictory("Asia", 100.25);
    std::string written = Read(LevelRecords::kFile);
    // Asia's damaged entry left no time behind to compare with, so 100.25 becomes the best.
    // Members are written in alphabetical order, bestSeconds before completed, whatever order the
    // file had.
    EXPECT_THAT(written, ::testing::HasSubstr(R"("Asia":{"bestSeconds":100.25,"completed":true})"));
    if (c.galiciaKept) {
      EXPECT_THAT(written,
                  ::testing::HasSubstr(R"("Galicia":{"bestSeconds":61.5,"completed":true})"));
    }
    Stop();
  }
}

TEST_F(LevelRecordsTest, AVictoryKeepsTheFasterTimeAndADemonstrationWritesNothing) {
  Write(LevelRecords::kFile, R"({"Asia": {"completed": true, "bestSeconds": 90}})");
  LevelRecords& records = Start();
  EXPECT_TRUE(RecordLines().empty());
  // A slower win still becomes the last victory, but leaves 90 in place and is no new best.
  records.RecordVictory("Asia", 95);
  EXPECT_EQ(*records.Find("Asia")->bestSeconds, 90);
  EXPECT_FALSE(records.lastVictory()->newBest);
  // The time is rounded before it is kept, so 80.0004 is remembered as 80 and written as 80.0. A
  // time such as 100.25 keeps its fraction.
  records.RecordVictory("Asia", 80.0004);
  EXPECT_EQ(*records.Find("Asia")->bestSeconds, 80);
  EXPECT_TRUE(records.lastVictory()->newBest);
  EXPECT_EQ(Read(LevelRecords::kFile), R"({"Asia":{"bestSeconds":80.0,"completed":true}})");

  // With recordsProgress off, a win changes the records in memory and not the file: 70 is found in
  // this run, while the file stays at 80.0.
  game::TheManager::Of(scene).recordsProgress = false;
  records.RecordVictory("Asia", 70);
  EXPECT_EQ(*records.Find("Asia")->bestSeconds, 70) << "the run remembers it";
  EXPECT_EQ(Read(LevelRecords::kFile), R"({"Asia":{"bestSeconds":80.0,"completed":true}})");
}

// A level with no opponent is won in its first frame: that record must read back.
TEST_F(LevelRecordsTest, AVictoryAtZeroSecondsReadsBack) {
  Start().RecordVictory("Asia", 0);
  Stop();
  scene.log().Clear();
  LevelRecords& again = Start();
  EXPECT_TRUE(RecordLines().empty());
  ASSERT_NE(again.Find("Asia"), nullptr);
  // The accepted range includes its lower end. If 0 were refused, the game would set aside a file
  // it had written itself.
  EXPECT_EQ(*again.Find("Asia")->bestSeconds, 0);
  EXPECT_FALSE(fs::exists(folder / "Records.json.bad"));
}

// A custom level's records share nothing with the campaign's, even under a campaign level's
// name: their own file, read and kept aside the same way, and a new game leaves them.
TEST_F(LevelRecordsTest, CustomLevelsKeepTheirRecordsApart) {
  const std::string campaign = R"({"Asia":{"bestSeconds":90.0,"completed":true}})";
  Write(LevelRecords::kFile, campaign);
  // One good and one damaged entry in the same file: Isla must be readable and Rota reported, just
  // as in the campaign's file.
  Write(LevelRecords::kCustomFile, R"({"Isla": {"completed": true, "bestSeconds": 12},
                                      "Rota": {"completed": "yes"}})");
  LevelRecords& records = Start();
  EXPECT_TRUE(fs::exists(folder / "CustomRecords.json.bad"));
  EXPECT_TRUE(scene.log().Contains("CustomRecords.json: /Rota/completed must be true or false"));
  ASSERT_NE(records.FindCustom("Isla"), nullptr);
  EXPECT_EQ(records.Find("Isla"), nullptr);

  // Asia exists on both sides with different times. A shared table would let this 50 replace the
  // campaign's 90, and the campaign file is compared whole to show that it was not written
  // differently.
  records.RecordCustomVictory("Asia", 50);
  EXPECT_EQ(*records.FindCustom("Asia")->bestSeconds, 50);
  EXPECT_EQ(*records.Find("Asia")->bestSeconds, 90);
  EXPECT_TRUE(records.lastVictory()->newBest) << "the victory panel tells it";
  EXPECT_EQ(Read(LevelRecords::kFile), campaign);
  // Writing the win also writes the entries already there: Isla stays with 12.0, and the damaged
  // Rota is gone.
  EXPECT_EQ(Read(LevelRecords::kCustomFile), R"({"Asia":{"bestSeconds":50.0,"completed":true},)"
                                             R"("Isla":{"bestSeconds":12.0,"completed":true}})");

  // Clear leaves an empty object in the campaign's file rather than deleting it, and does not
  // touch the custom entries in memory or on disk.
  records.Clear();
  EXPECT_EQ(Read(LevelRecords::kFile), "{}");
  EXPECT_NE(records.FindCustom("Isla"), nullptr);
  Stop();
  EXPECT_NE(Start().FindCustom("Asia"), nullptr) << "read back in the next run";
}

// Records in whole runs: a victory writes Records.json and both the victory panel and the
// level selection show it; a match left unwon writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "ScenarioFixtures.h"
#include "campaign/LevelRecords.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;

namespace {

// What the first shown "Record" label said on each frame it was shown.
std::map<int64_t, std::string> PlayRecordingLabels(const std::string& text) {
  // The callback adds an entry just on frames where the scene has a "Record" object, so the map's
  // first and last entries are the first and last sightings. An empty label still gets an entry,
  // which tells "shown without a record" from "not shown".
  std::string error;
  auto scenario = app::ParseScenario(text, "records.json", error);
  EXPECT_TRUE(scenario) << error;
  std::map<int64_t, std::string> shown;
  std::ostringstream out;
  EXPECT_EQ(app::RunScenario(*scenario, out, error,
                             [&](engine::Scene& scene, int64_t frame) {
                               if (engine::GameObject* label = scene.Find("Record"))
                                 shown[frame] = label->GetComponent<engine::Text>()->text();
                             }),
            0)
      << error;
  return shown;
}

}  // namespace

TEST(RecordsScenario, OnlyAVictoryWritesTheRecordsWhichThePanelAndTheSelectionShow) {
  struct Case {
    const char* name;
    std::string fields;
    bool written;
  };
  // The autopilot has won by frame 500, when the click leaves the victory panel, and frame 502
  // opens the selection. The first label seen is thus the panel's and the last the selection's.
  // The other match is paused at frame 100 and left at 101, before any victory.
  const Case cases[] = {
      {"won", R"("autoplay": true, "frames": 560, "actions": [
          {"frame": 500, "click": "btnMainMenuVictory"}, {"frame": 502, "click": "btnPlay"}])",
       true},
      {"left", R"("frames": 200, "actions": [
          {"frame": 100, "key": "P"}, {"frame": 101, "click": "btnExitMenu"},
          {"frame": 102, "click": "btnPlay"}])",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The random number keeps runs at the same time out of each other's folder. The test does not
    // create the folder, so a Records.json found there can only come from the run.
    const fs::path folder =
        fs::temp_directory_path() / ("conquista-records-" + std::to_string(std::random_device{}()));
    std::map<int64_t, std::string> shown =
        PlayRecordingLabels(WithLevel(R"("language": "English", "data_dir": ")" + folder.string() +
                                      R"(", )" + c.fields + R"(, "dump": [])"));
    EXPECT_EQ(fs::exists(folder / game::LevelRecords::kFile), c.written);
    if (c.written) {
      ASSERT_FALSE(shown.empty());
      // \xC2\xB7 is the UTF-8 form of the middle dot. The selection must show the same 0:05 that
      // the panel announced.
      EXPECT_EQ(shown.begin()->second, "Time 0:05 \xC2\xB7 New record!");
      EXPECT_EQ(shown.rbegin()->second, "Completed \xC2\xB7 0:05");
    } else {
      ASSERT_FALSE(shown.empty()) << "the selection was shown";
      EXPECT_EQ(shown.rbegin()->second, "") << "a level not won shows no record";
    }
    fs::remove_all(folder);
  }
}

// A new game takes the records with the progress: the question says so, and afterwards the
// selection shows no record and Records.json holds none. Whatever the file holds, a locked
// level shows no record.
TEST(RecordsScenario, ANewGameDeletesTheRecordsAndALockedLevelShowsNone) {
  const fs::path folder =
      fs::temp_directory_path() / ("conquista-new-game-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  // ASSERT_NE returns from the function it stands in, which must return void. Here that is the
  // lambda, so a failure leaves the lambda and not the test.
  auto write = [&](const char* name, const std::string& text) {
    std::FILE* file = std::fopen((folder / name).c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
  };
  // Progress at Galicia leaves Asia locked, though the records below call it completed.
  write("SaveFile.json", R"({"Progress":"Galicia"})");
  // The literal is split after \xAD because a hex escape takes in every hex digit that follows,
  // and the "a" of the name is one. The times are in seconds: 290 shows as 4:50 and 65 as 1:05.
  write(game::LevelRecords::kFile,
        "{\"Andaluc\xC3\xAD"
        R"(a": {"completed": true, "bestSeconds": 290},)"
        R"( "Galicia": {"completed": true, "bestSeconds": 65}, "Asia": {"completed": true}})");
  std::string error;
  // The selection is open from the click at frame 5 until the one at 20, and again from 40, after
  // the new game is confirmed at 30. Frames 15 and 50, checked below, lie inside those two spans.
  auto scenario = app::ParseScenario(R"({"start": "menu", "language": "English", "data_dir": ")" +
                                         folder.string() + R"(", "frames": 60, "actions": [
      {"frame": 5, "click": "btnPlay"}, {"frame": 20, "click": "btnExit"},
      {"frame": 30, "click": "btnYes"}, {"frame": 40, "click": "btnPlay"}], "dump": []})",
                                     "new-game.json", error);
  ASSERT_TRUE(scenario) << error;
  // The record each level entry shows, by its number, on a frame.
  using Shown = std::map<std::string, std::string>;
  std::map<int64_t, Shown> shown;
  std::map<int64_t, size_t> entries;
  std::string question;
  std::ostringstream out;
  ASSERT_EQ(
      app::RunScenario(*scenario, out, error,
                       [&](engine::Scene& scene, int64_t frame) {
                         // Indexing makes an entry for the frame even when no record is shown, so
                         // an empty map alone does not prove that the selection was open. The
                         // count of level entries kept beside it does.
                         Shown& records = shown[frame];
                         entries[frame] = scene.FindGameObjectsWithTag("Level").size();
                         for (engine::GameObject* entry : scene.FindGameObjectsWithTag("Level")) {
                           engine::GameObject* line = entry->FindChild("Record");
                           const std::string text = line->GetComponent<engine::Text>()->text();
                           // Both conditions matter: a label can hold text while it or a parent is
                           // inactive, and an active one can be empty.
                           if (line->activeInHierarchy() && !text.empty())
                             records[entry->name()] = text;
                         }
                         // Keeps the last text seen, so the question can still be checked after
                         // its panel has gone.
                         if (engine::GameObject* line = scene.Find("RecordsGoToo"))
                           question = line->GetComponent<engine::Text>()->text();
                       }),
      0)
      << error;
  EXPECT_EQ(shown[15], (Shown{{"1", "Completed \xC2\xB7 4:50"}, {"2", "Completed \xC2\xB7 1:05"}}))
      << "Asia, locked, shows none";
  EXPECT_EQ(question, "Your best times will be deleted too.");
  EXPECT_EQ(entries[50], 10u) << "the selection shows again";
  EXPECT_EQ(shown[50], Shown{}) << "after the new game";
  std::ifstream file(folder / game::LevelRecords::kFile);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  game::RecordsByLevel records;
  // ParseRecords returns an error or nullopt, so the file must still be well formed as well as
  // hold no level.
  EXPECT_EQ(game::ParseRecords(text, records), std::nullopt) << text;
  EXPECT_TRUE(records.empty()) << text;
  fs::remove_all(folder);
}

// Records in whole runs: a victory writes Records.json and both the victory panel and the
// level selection show it; a match left unwon writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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
  // The map is keyed by frame number, so its first entry is the earliest sighting of the label and
  // its last entry the latest. The test relies on this to tell the victory panel from the level
  // selection.
  std::string error;
  auto scenario = app::ParseScenario(text, "records.json", error);
  EXPECT_TRUE(scenario) << error;
  std::map<int64_t, std::string> shown;
  std::ostringstream out;
  // The callback runs with the live scene, so the label is read while it is on screen. A frame on
  // which Find gives nothing adds no entry, whereas a label shown with empty text adds an empty
  // string.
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
  // In the first case the match must be won before frame 500, because the click on the panel's
  // button fails the run if that button is not active. The second case leaves a running match at
  // frame 101, and both end on the level selection.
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
    // A random suffix gives each case its own data folder, so a Records.json from another case or
    // run cannot be mistaken for this one's.
    const fs::path folder =
        fs::temp_directory_path() / ("conquista-records-" + std::to_string(std::random_device{}()));
    std::map<int64_t, std::string> shown =
        PlayRecordingLabels(WithLevel(R"("language": "English", "data_dir": ")" + folder.string() +
                                      R"(", )" + c.fields + R"(, "dump": [])"));
    EXPECT_EQ(fs::exists(folder / game::LevelRecords::kFile), c.written);
    if (c.written) {
      ASSERT_FALSE(shown.empty());
      // The hex pair is the UTF-8 middle dot. The space after it ends the escape.
      EXPECT_EQ(shown.begin()->second, "Time 0:05 \xC2\xB7 New record!");
      EXPECT_EQ(shown.rbegin()->second, "Completed \xC2\xB7 0:05");
    } else {
      ASSERT_FALSE(shown.empty()) << "the selection was shown";
      EXPECT_EQ(shown.rbegin()->second, "") << "a level not won shows no record";
    }
    fs::remove_all(folder);
  }
}

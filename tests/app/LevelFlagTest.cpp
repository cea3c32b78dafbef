// A level file played as a custom level (--level, a scenario's level_file): played to its
// end like a campaign level, refused with the checker's line when bad, and never a change
// to the campaign's progress or records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScenarioFixtures.h"
#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "campaign/LevelRecords.h"
#include "campaign/TheManager.h"
#include "content/LevelFile.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"

using testing::HasSubstr;

namespace {

// kDuel under another name.
std::string DuelNamed(const std::string& name) {
  nlohmann::json level = nlohmann::json::parse(kDuel);
  level["name"] = name;
  // Without an indent argument dump() writes compact JSON, so the patterns given to DuelWith must
  // hold no spaces: "[4,0]" is found, "[4, 0]" would not be.
  return level.dump();
}

// The autopilot plays `levelFile` as --headless --autoplay --level does; its result line.
int Autoplay(const fs::path& levelFile, const fs::path& data, std::string& line,
             std::string& error) {
  // The options come from the command-line parser itself, so these tests also cover how the flags
  // combine, not just the run.
  app::Options options;
  EXPECT_EQ(app::ParseCommandLine({"--headless", "--autoplay", "--level", levelFile.string(),
                                   "--data-dir", data.string(), "--max-minutes", "2"},
                                  options, error),
            app::ParseResult::kRun)
      << error;
  std::ostringstream out;
  int code = app::RunAutoplay(options, out, error);
  // This is everything the run printed, so an empty line means it wrote nothing to the stream.
  line = out.str();
  return code;
}

// kDuel with its first `from` replaced by `to`.
std::string DuelWith(const std::string& from, const std::string& to) {
  std::string text = DuelNamed("Bad");
  // The text must contain `from`: otherwise find gives npos and replace throws std::out_of_range,
  // which fails the test instead of passing off an unchanged level as a bad one.
  return text.replace(text.find(from), from.size(), to);
}

}  // namespace

// Named as a campaign level beyond the progress, a custom level's victory would unlock it
// were it taken for the campaign's.
TEST(LevelFlag, ACustomVictoryLeavesTheCampaignsFilesByteForByte) {
  TempDir data;
  const std::string save = R"({"Progress":"Andaluc\u00eda"})";
  const std::string records = R"({"Andaluc\u00eda": {"completed": true, "bestSeconds": 83.25}})";
  WriteBytes(data.path() / game::TheManager::kSaveFile, save);
  WriteBytes(data.path() / game::LevelRecords::kFile, records);
  // The level lives in a folder of its own, so the data folder starts with just the two campaign
  // files.
  TempDir levels;
  WriteBytes(levels.path() / "Galicia.json", DuelNamed("Galicia"));

  std::string line, error;
  ASSERT_EQ(Autoplay(levels.path() / "Galicia.json", data.path(), line, error), 0) << error;
  // parse() takes the whole output as one document and throws on anything but white space after
  // it, so a second result line would fail the test.
  nlohmann::json result = nlohmann::json::parse(line);
  EXPECT_EQ(result["level"], "Galicia");
  EXPECT_EQ(result["result"], "victory");

  EXPECT_EQ(ReadBytes(data.path() / game::TheManager::kSaveFile), save);
  EXPECT_EQ(ReadBytes(data.path() / game::LevelRecords::kFile), records);
  game::RecordsByLevel custom;
  // ParseRecords returns nullopt when the text was read without an error.
  ASSERT_EQ(game::ParseRecords(ReadBytes(data.path() / game::LevelRecords::kCustomFile), custom),
            std::nullopt);
  ASSERT_EQ(custom.size(), 1u);
  EXPECT_TRUE(custom["Galicia"].completed);
  EXPECT_TRUE(custom["Galicia"].bestSeconds.has_value());
}

// A scenario names its level file beside itself; the custom level's victory panel offers
// no next level, and its main-menu button leads back to the campaign's menu.
TEST(LevelFlag, AScenarioPlaysTheLevelFileBesideItToTheMenu) {
  TempDir folder;
  WriteBytes(folder.path() / "mine.json", DuelNamed("Mine"));
  // The click at frame 500 relies on the autopilot having won by then; the remaining frames up to
  // 560 give the main menu time to show. The empty dump asks for no state lines, as the callback
  // below does the looking.
  const std::string text =
      R"({"level_file": "mine.json", "data_dir": ")" + (folder.path() / "data").string() + R"(",
      "autoplay": true, "frames": 560, "dump": [],
      "actions": [{"frame": 500, "click": "btnMainMenuVictory"}]})";
  std::string error;
  // The relative level_file is resolved against the folder of the path given here. No
  // scenario.json is ever written: the text is passed in directly, and only mine.json has to
  // exist.
  std::optional<app::Scenario> scenario =
      app::ParseScenario(text, (folder.path() / "scenario.json").string(), error);
  ASSERT_TRUE(scenario) << error;
  // Both flags latch: one frame with the button visible is enough to set them, so nextLevelShown
  // staying false covers every frame the callback saw.
  bool nextLevelShown = false, menuShown = false;
  std::ostringstream out;
  ASSERT_EQ(app::RunScenario(*scenario, out, error,
                             [&](engine::Scene& scene, int64_t) {
                               if (engine::GameObject* next = scene.Find("btnNextLevel"))
                                 nextLevelShown |= next->activeInHierarchy();
                               if (engine::GameObject* play = scene.Find("btnPlay"))
                                 menuShown |= play->activeInHierarchy();
                             }),
            0)
      << error;
  EXPECT_FALSE(nextLevelShown);
  EXPECT_TRUE(menuShown) << "the victory's main-menu button";
  // The custom record proves that the victory was recorded, which gives the missing campaign file
  // its meaning.
  EXPECT_TRUE(fs::exists(folder.path() / "data" / game::LevelRecords::kCustomFile));
  EXPECT_FALSE(fs::exists(folder.path() / "data" / game::LevelRecords::kFile));
  const fs::path replays = folder.path() / "data" / "replays";
  EXPECT_TRUE(!fs::exists(replays) || fs::is_empty(replays))
      << "a replay would find the campaign's level of its name";

  const char* both = R"({"level_file": "mine.json", "start": "Galicia"})";
  EXPECT_FALSE(app::ParseScenario(both, "s.json", error));
  EXPECT_EQ(error,
            "scenario s.json: /level_file names the level to play: give no /start or /level "
            "with it");
}

// Each file is loaded twice, once by the checker alone and once through the command line, and both
// must give the same message. The autoplay run then returns 2.
TEST(LevelFlag, ABadFileIsRefusedWithTheCheckersLine) {
  struct Case {
    const char* name;
    std::string text;  // empty: no such file
    const char* says;
  };
  // The expected fields are JSON pointers, which count from 0, so /bases/1 is the second base. The
  // troop count of twenty nines is about 1e20, beyond the 64-bit limit of about 1.8e19. The deep
  // case is well-formed JSON, 200 arrays inside each other, and is refused for its depth alone.
  const Case cases[] = {
      {"missing", "", "No such file or directory"},
      {"not JSON", "{\"name\": ", "parse error"},
      {"a bad field", DuelWith("[4,0]", "[4,\"east\"]"), "/bases/1/position"},
      {"huge troops", DuelWith("\"Ntropas\":50", "\"Ntropas\":99999999999999999999"),
       "/bases/1/Ntropas"},
      {"deep", std::string(200, '[') + std::string(200, ']'), "nesting"},
  };
  TempDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one path, so the previous file must go first, or the missing case would read
    // its leftovers. On the first pass there is nothing to remove, which fs::remove accepts.
    const fs::path file = folder.path() / "level.json";
    fs::remove(file);
    if (!c.text.empty()) WriteBytes(file, c.text);
    std::string checker;
    ASSERT_FALSE(content::LoadLevelFile(file, checker));
    std::string line, error;
    EXPECT_EQ(Autoplay(file, folder.path() / "data", line, error), 2);
    EXPECT_EQ(error, checker);
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_EQ(line, "");
  }
}

TEST(LevelFlag, TheFlagNamesTheOnlyLevelToPlay) {
  // An empty message marks arguments that must be accepted. These cases only parse, so a.json and
  // the other files need not exist.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--level", "a.json", "--start", "Galicia"},
       "--level and --start cannot be combined: --level names the level to play"},
      {{"--level", "a.json", "--replay", "r.json"},
       "--level and --replay cannot be combined: --level names the level to play"},
      {{"--scenario", "s.json", "--level", "a.json"},
       "--scenario and --level cannot be combined: the scenario file says what to play"},
      {{"--check-levels", "--level", "a.json"},
       "--check-levels and --level cannot be combined: --check-levels only checks level files"},
      {{"--level", ""}, "--level: expects a file, got nothing"},
      {{"--headless", "--autoplay", "--level", "a.json"}, ""},
      {{"--watch", "--level", "a.json"}, ""},
  };
  for (const auto& [arguments, message] : cases) {
    app::Options options;
    std::string error;
    EXPECT_EQ(app::ParseCommandLine(arguments, options, error),
              message.empty() ? app::ParseResult::kRun : app::ParseResult::kError)
        << message;
    // For accepted arguments this also checks that parsing leaves the error text empty.
    EXPECT_EQ(error, message);
  }
}

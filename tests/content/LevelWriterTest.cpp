/*
 * Checks the level writer by round trips through the level parser and by exact text: the shipped
 * level files in both layouts, a duel with chosen fields moved off their defaults, and a camera
 * with one field changed. Parsed is the way back from text to data, so a test that compares its
 * result with the level it wrote covers writer and parser together.
 */
#include "content/LevelWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "LevelFixtures.h"
#include "content/LevelFile.h"

namespace {

using content::LevelData;
using content::LevelLayout;
using content::WriteLevel;

// A text that does not parse is recorded as a failure with the parser's error and the text itself,
// and the test goes on with a default LevelData.
LevelData Parsed(const std::string& text) {
  std::string error;
  std::optional<LevelData> level = content::ParseLevel(text, "written.json", error);
  EXPECT_TRUE(level) << error << "\n" << text;
  return level.value_or(LevelData{});
}

TEST(LevelWriter, EveryShippedLevelReadsBackAsTheSameDataInBothLayouts) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(content::LevelsDirectory())) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::string error;
    std::optional<LevelData> shipped = content::LoadLevelFile(entry.path(), error);
    ASSERT_TRUE(shipped) << error;
    for (LevelLayout layout : {LevelLayout::kReadable, LevelLayout::kCompact}) {
      const std::string text = WriteLevel(*shipped, layout);
      EXPECT_EQ(Parsed(text), *shipped) << entry.path() << "\n" << text;
      // Canonical: writing what was read gives the same text again.
      EXPECT_EQ(WriteLevel(Parsed(text), layout), text);
    }
  }
  // An empty folder would let the loop pass without checking anything, so at least as many files
  // as there are campaign names must have been seen.
  EXPECT_GE(files, content::kCampaignLevelNames.size());
}

TEST(LevelWriter, DefaultsAreLeftOutAndTheRestFollowsTheFormatsOrder) {
  LevelData level = Duel("Duelo \"uno\"");
  level.teams[0].color = *engine::Color::FromHex("#8C9EFF");
  level.teams[1].color = *engine::Color::FromHex("#ED7F5880");
  level.teams[1].TimeThink = 2.3f;
  level.bases[1].radius = 1.1f;
  level.bases[1].Ntropas = 270;
  level.bases[1].MaxTropas = 8000;
  level.bases[2].secondsToCount = 0.25f;
  level.bases[2].StoCount = 0.5f;
  // 1e-3f is expected back as 0.001 and not in exponent form, and -0.5 with its sign and leading
  // zero.
  level.bases[2].position = {-0.5f, 1e-3f};
  level.bases[0].ability = "ATAQUE";
  EXPECT_EQ(WriteLevel(level), R"({
  "name": "Duelo \"uno\"",
  "teams": [
    { "name": "Jugador1", "human": true, "color": "#8C9EFF", "firstBase": "B1" },
    { "name": "IA1", "color": "#ED7F5880", "firstBase": "B2", "TimeThink": 2.3 }
  ],
  "bases": [
    { "name": "B1", "position": [-4, 0], "ability": "ATAQUE" },
    { "name": "B2", "position": [4, 0], "radius": 1.1, "Ntropas": 270, "MaxTropas": 8000 },
    { "name": "B3", "position": [-0.5, 0.001], "secondsToCount": 0.25, "StoCount": 0.5 }
  ]
}
)");

  level.camera = {.center = {1, -2}, .size = 8, .zoomOutMin = 3, .zoomOutMax = 9};
  const std::string compact = WriteLevel(level, LevelLayout::kCompact);
  EXPECT_EQ(compact.find('\n'), std::string::npos);
  EXPECT_EQ(std::count(compact.begin(), compact.end(), ' '), 1);  // the name's own
  EXPECT_NE(compact.find(R"("camera":{"center":[1,-2],"size":8,"zoomOutMin":3,"zoomOutMax":9})"),
            std::string::npos)
      << compact;
  EXPECT_EQ(Parsed(compact), level);
}

TEST(LevelWriter, ACameraChangedInOneFieldWritesThatFieldOnly) {
  LevelData level = Duel("Mini");
  level.camera.zoomOutMax = 12;
  EXPECT_NE(WriteLevel(level).find(R"("camera": { "zoomOutMax": 12 },)"), std::string::npos)
      << WriteLevel(level);
  // Equality after parsing shows that the camera fields left out come back as their defaults.
  EXPECT_EQ(Parsed(WriteLevel(level)), level);
}

}  // namespace

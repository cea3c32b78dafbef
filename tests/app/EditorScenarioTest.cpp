// A level drawn in the editor by a scenario's taps, clicks and typing, from the main menu to
// Save: the file written is the level the same edits make on the document. The new level's
// name ("Nivel" in the runs' Spanish) is erased before the new one is typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ScenarioFixtures.h"
#include "content/LevelFile.h"
#include "editor/EditorDocument.h"
#include "platform/StorageFixtures.h"

namespace {

// Drives the editor from the main menu with scripted taps, clicks and keys, and judges it by the
// files and state lines that come out. The first test makes one level twice, through the interface
// and by calls on an EditorDocument, and compares the saved file with the document. The second
// wins a test play and compares the states dumped before, during and after it. ReadWhole() gives
// empty text for a file it cannot open, so the first test makes sure that the file exists before
// parsing it.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(EditorScenario, ALevelDrawnThroughTheEditorIsTheFileItSaves) {
  TempDir data;
  // Actions of the same frame must run in the order listed: on frame 21 five Backspaces remove the
  // five letters of "Nivel" before the new name is typed. The tap at [0, 1.5] has no counterpart
  // in the document below, so it must leave the level unchanged.
  const Outcome outcome = Play(WithLevel(R"("start": "menu", "frames": 40, "data_dir": ")" +
                                         data.path().string() + R"(", "actions": [
      {"frame": 2, "click": "btnEditor"},
      {"frame": 5, "touch_world": [2, 0]},
      {"frame": 8, "click": "btnEditorOwnerNew"},
      {"frame": 9, "click": "btnEditorTroopsMinus"},
      {"frame": 10, "touch_world": [0, 1.5]},
      {"frame": 13, "touch_world": [-2, 0]},
      {"frame": 16, "click": "btnEditorAbilityDEFENSA"},
      {"frame": 18, "touch": "fieldEditorName"},
      {"frame": 21, "key": "Backspace"}, {"frame": 21, "key": "Backspace"},
      {"frame": 21, "key": "Backspace"}, {"frame": 21, "key": "Backspace"},
      {"frame": 21, "key": "Backspace"}, {"frame": 21, "type": "Tres bases"},
      {"frame": 22, "key": "Enter"},
      {"frame": 25, "click": "btnEditorSave"}],
    "dump": [40])"));
  ASSERT_EQ(outcome.code, 0) << outcome.error;

  // Only the edits are repeated here, so a default document has to equal the new level that the
  // editor opens with.
  editor::EditorDocument document;
  const size_t enemy = document.AddBase({2, 0}).value();
  ASSERT_TRUE(document.AddTeam(enemy));
  // One click on the minus button is worth 50 troops. Subtracting from the current number keeps
  // the test independent of the starting value.
  ASSERT_TRUE(document.SetTroops(enemy, document.Level().bases[enemy].Ntropas - 50));
  const size_t neutral = document.AddBase({-2, 0}).value();
  ASSERT_TRUE(document.SetAbility(neutral, "DEFENSA"));
  ASSERT_TRUE(document.SetName("Tres bases"));

  const std::filesystem::path saved = data.path() / "levels" / "Tres bases.json";
  ASSERT_TRUE(std::filesystem::exists(saved)) << "nothing saved under the level's name";
  std::string error;
  const auto level = content::ParseLevel(ReadWhole(saved), saved.string(), error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(*level, document.Level());
  ASSERT_EQ(outcome.lines.size(), 1u);
  EXPECT_EQ(outcome.lines[0]["editor"]["name"], "Tres bases");
  EXPECT_EQ(outcome.lines[0]["editor"]["canUndo"], true);
}

TEST(EditorScenario, ATestPlayWonLeavesTheCampaignAsItWasAndComesBackToTheEditor) {
  // The dumps sit right around the clicks: 24 is the last frame before Play at 25, 189 the last
  // before the victory button at 190, and 200 leaves ten frames for the editor to return. Six
  // minus clicks ask for 6 x 50 = 300 fewer enemy troops.
  const Outcome outcome = Play(WithLevel(R"("start": "menu", "frames": 200, "actions": [
      {"frame": 2, "click": "btnEditor"},
      {"frame": 5, "touch_world": [2, 0]},
      {"frame": 8, "click": "btnEditorOwnerNew"},
      {"frame": 9, "click": "btnEditorTroopsMinus"}, {"frame": 10, "click": "btnEditorTroopsMinus"},
      {"frame": 11, "click": "btnEditorTroopsMinus"}, {"frame": 12, "click": "btnEditorTroopsMinus"},
      {"frame": 13, "click": "btnEditorTroopsMinus"}, {"frame": 14, "click": "btnEditorTroopsMinus"},
      {"frame": 25, "click": "btnEditorPlay"},
      {"frame": 110, "touch": "Base 1"}, {"frame": 115, "touch": "Base 2"},
      {"frame": 190, "click": "btnMainMenuVictory"}],
    "dump": [24, 189, 200])"));
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  ASSERT_EQ(outcome.lines.size(), 3u);
  const auto& before = outcome.lines[0];
  const auto& won = outcome.lines[1];
  const auto& after = outcome.lines[2];
  EXPECT_EQ(won["match"]["victory"], true);
  EXPECT_EQ(won["progress"], before["progress"]) << "a test play is no campaign level";
  EXPECT_TRUE(won["editor"].is_null()) << "the editor waits behind the test play";
  ASSERT_FALSE(after["editor"].is_null()) << "the victory panel leads back to the editor";
  EXPECT_EQ(after["editor"]["bases"], before["editor"]["bases"]) << "the level as it was left";
  EXPECT_EQ(after["progress"], before["progress"]);
}

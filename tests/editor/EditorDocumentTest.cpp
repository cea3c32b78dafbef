/*
 * Drives an EditorDocument through its edit calls and compares the whole level afterwards, so a
 * stray change to any compared field shows up as well as the intended one. Apart from the first
 * test, which builds a level from an empty document, the tests open the four-base level of Row()
 * and look at three things: the level, the undo and redo history, and the check that decides
 * whether the level can be played or shared. Two tables of EditCase run their edits on a fresh
 * document apiece, one for edits that must become a single step and one for edits that must leave
 * no trace.
 */
#include "editor/EditorDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelSchema.h"
#include "content/LevelWriter.h"

namespace {

using content::LevelData;
using editor::EditorDocument;

// Four bases in a row, 4 apart: the player on A, one computer team on D, B and C neutral.
LevelData Row() {
  // The tests address bases and teams by index: bases 0 to 3 are A to D, team 0 is the player and
  // team 1 the computer. Reordering these lists would change what the cases below edit.
  LevelData level;
  level.name = "Fila";
  level.teams = {{.name = "Jugador1", .human = true, .color = {0, 0, 1, 1}, .firstBase = "A"},
                 {.name = "IA1", .color = {1, 0, 0, 1}, .firstBase = "D", .TimeThink = 1}};
  level.bases = {{.name = "A", .position = {0, 0}},
                 {.name = "B", .position = {4, 0}},
                 {.name = "C", .position = {8, 0}},
                 {.name = "D", .position = {12, 0}}};
  // A fixed ability here gives the edit that hands the ability back to the random draw something
  // to change; on a base without one that edit is refused.
  level.bases[3].ability = "DEFENSA";
  // A camera size that differs from the default, so that letting the framing choose the camera is
  // a real change.
  level.camera.size = 7;
  return level;
}

// A new document already holds one base and the human team, so the first added base gets index 1
// and takes the name Base 2.
TEST(EditorDocument, ALevelMadeByEditsIsTheFileExpected) {
  EditorDocument document;
  // With half-unit steps 4.1 snaps to 4, 0.2 to 0, 0.3 to 0.5 and -0.26 to -0.5, which are the
  // positions in the expected file.
  document.SetGrid(0.5f);
  EXPECT_TRUE(document.SetName("Tres"));
  EXPECT_EQ(document.AddBase({4.1f, 0.2f}), 1u);
  EXPECT_EQ(document.AddBase({8, 0.3f}), 2u);
  // The argument is a base index: base 2, named Base 3, becomes the first base of the new team.
  // That team takes index 1, which the next edit relies on.
  EXPECT_TRUE(document.AddTeam(2));
  EXPECT_TRUE(document.SetThinkingTime(1, 1.5f));
  EXPECT_TRUE(document.SetTroops(1, 120));
  EXPECT_TRUE(document.SetCap(2, 8000));
  EXPECT_TRUE(document.SetAbility(1, "GENERACION"));
  EXPECT_TRUE(document.MoveBase(0, {0.2f, -0.26f}));
  EXPECT_TRUE(document.SetCamera(content::LevelCamera{.center = {4, 0}, .size = 5}));

  // Values that no edit touched are left out of the file: Base 1 has neither troops nor a cap
  // written, and Base 2 has troops but no cap.
  const std::string expected = R"({
  "name": "Tres",
  "camera": { "center": [4, 0], "size": 5 },
  "teams": [
    { "name": "Jugador1", "human": true, "color": "#8C9EFF", "firstBase": "Base 1" },
    { "name": "IA1", "color": "#ED7F58", "firstBase": "Base 3", "TimeThink": 1.5 }
  ],
  "bases": [
    { "name": "Base 1", "position": [0, -0.5] },
    { "name": "Base 2", "position": [4, 0], "Ntropas": 120, "ability": "GENERACION" },
    { "name": "Base 3", "position": [8, 0.5], "MaxTropas": 8000 }
  ]
}
)";
  // Comparing text pins the writer's key order, spacing and number format along with the values.
  EXPECT_EQ(content::WriteLevel(document.Level()), expected);
  std::string error;
  // Reading the same text back must give an equal level, so nothing the editor set is lost between
  // writer and reader.
  EXPECT_EQ(content::ParseLevel(expected, "Tres.json", error), document.Level()) << error;
  EXPECT_TRUE(document.CanPlay());
  EXPECT_TRUE(document.Check().lines.empty());
}

// One row of a table: the edit returns whether the document took it, and expectAfter adds checks
// that suit that edit alone. Its empty default lets simple rows leave it out.
struct EditCase {
  const char* name;
  std::function<bool(EditorDocument&)> edit;
  std::function<void(const EditorDocument&)> expectAfter = [](const EditorDocument&) {};
};

// Every row has to change Row() in one step and leave a level that can be played, because the test
// that walks this table asserts both.
std::vector<EditCase> EveryEditKind() {
  return {
      {"add a base",
       [](EditorDocument& d) {
         return d.AddBase({2, 3}).has_value();
       },
       [](const EditorDocument& d) {
         // New bases go to the end of the list, so after Row()'s four bases this one is index 4,
         // and it starts neutral.
         EXPECT_EQ(d.Level().bases.back().position, (engine::Vec2{2, 3}));
         EXPECT_FALSE(d.OwnerOf(4));
       }},
      {"move a base",
       [](EditorDocument& d) {
         return d.MoveBase(1, {4, 2});
       }},
      {"drag a base through many points",
       [](EditorDocument& d) {
         // Halves are exact in binary floating point, so the loop makes six moves and the last
         // lands on exactly 3.
         d.BeginDrag(2);
         for (float y = 0.5f; y <= 3; y += 0.5f) d.DragTo({8, y});
         d.EndDrag();
         return d.Level().bases[2].position == engine::Vec2{8, 3};
       }},
      {"delete a neutral base", [](EditorDocument& d) { return d.DeleteBase(1); }},
      {"give a neutral base to a team", [](EditorDocument& d) { return d.SetOwner(2, 1); },
       [](const EditorDocument& d) {
         // A team has a single first base, so taking C makes D neutral instead of leaving the team
         // with two.
         EXPECT_EQ(d.OwnerOf(2), 1u);
         EXPECT_FALSE(d.OwnerOf(3));  // the team's former base
       }},
      {"swap two teams' bases", [](EditorDocument& d) { return d.SetOwner(3, 0); },
       [](const EditorDocument& d) {
         // D already belongs to team 1. Giving it to team 0 hands A over in return, so neither
         // team is left without a base.
         EXPECT_EQ(d.OwnerOf(3), 0u);
         EXPECT_EQ(d.OwnerOf(0), 1u);
       }},
      {"set troops", [](EditorDocument& d) { return d.SetTroops(1, 42); }},
      {"set a cap", [](EditorDocument& d) { return d.SetCap(2, 9000); }},
      {"fix an ability", [](EditorDocument& d) { return d.SetAbility(2, "VELOCIDAD"); }},
      {"let the ability be drawn", [](EditorDocument& d) { return d.SetAbility(3, std::nullopt); },
       [](const EditorDocument& d) { EXPECT_EQ(d.Level().bases[3].ability, ""); }},
      {"add a team", [](EditorDocument& d) { return d.AddTeam(1); },
       [](const EditorDocument& d) {
         ASSERT_EQ(d.Level().teams.size(), 3u);
         EXPECT_EQ(d.OwnerOf(1), 2u);
         EXPECT_NE(d.Level().teams[2].color, d.Level().teams[1].color);
       }},
      {"remove a team", [](EditorDocument& d) { return d.RemoveTeam(1); },
       [](const EditorDocument& d) { EXPECT_FALSE(d.OwnerOf(3)); }},
      {"set a thinking time", [](EditorDocument& d) { return d.SetThinkingTime(1, 3.5f); }},
      {"name the level", [](EditorDocument& d) { return d.SetName("Otra fila"); }},
      {"set the camera",
       [](EditorDocument& d) {
         return d.SetCamera(content::LevelCamera{.center = {6, 0}});
       }},
      {"let the framing choose the camera",
       [](EditorDocument& d) { return d.SetCamera(std::nullopt); },
       [](const EditorDocument& d) { EXPECT_EQ(d.Level().camera, content::LevelCamera{}); }},
  };
}

TEST(EditorDocument, EveryEditKindIsOneStepThatUndoesAndRedoes) {
  for (const EditCase& edit : EveryEditKind()) {
    SCOPED_TRACE(edit.name);
    EditorDocument document(Row());
    const LevelData before = document.Level();
    ASSERT_TRUE(edit.edit(document));
    const LevelData after = document.Level();
    // Without this an edit that returned true but did nothing would still pass the comparisons
    // after undo.
    EXPECT_NE(after, before);
    edit.expectAfter(document);

    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(document.Level(), before);
    EXPECT_FALSE(document.CanUndo());  // one step, however many moves a drag made
    EXPECT_TRUE(document.Redo());
    EXPECT_EQ(document.Level(), after);
    EXPECT_FALSE(document.CanRedo());
    // The message is evaluated only when the expectation fails, so front() is not called on the
    // empty list of a clean level.
    EXPECT_TRUE(document.CanPlay()) << document.Check().lines.front().text;
  }
}

TEST(EditorDocument, ANewEditClearsWhatCouldBeRedone) {
  EditorDocument document(Row());
  document.SetTroops(1, 10);
  document.SetTroops(1, 20);
  document.Undo();
  ASSERT_TRUE(document.CanRedo());
  document.SetCap(1, 100);
  EXPECT_FALSE(document.CanRedo());
  EXPECT_FALSE(document.Redo());
  // Two steps are left, the cap and the first troops value, so two undos reach the start. The
  // value 20 dropped out of the history with the redo list.
  document.Undo();
  document.Undo();
  EXPECT_EQ(document.Level(), Row());
}

TEST(EditorDocument, PastTheLimitTheOldestStepsAreForgotten) {
  EditorDocument document(Row());
  // Each pass sets a value different from the one before, so each adds a step, five more than the
  // history holds.
  const int32_t steps = int32_t(EditorDocument::kMaxUndoSteps) + 5;
  for (int32_t troops = 1; troops <= steps; ++troops) document.SetTroops(1, troops);
  size_t undone = 0;
  while (document.Undo()) ++undone;
  EXPECT_EQ(undone, EditorDocument::kMaxUndoSteps);
  // Steps 1 to 5 were dropped, so undo stops at the level as step 5 left it, with 5 troops, not at
  // the original row.
  EXPECT_EQ(document.Level().bases[1].Ntropas, 5);
  while (document.Redo()) {
  }
  EXPECT_EQ(document.Level().bases[1].Ntropas, steps);
}

TEST(EditorDocument, RefusedAndEmptyEditsAddNoStep) {
  // NaN compares unequal even to itself, so a plain comparison with the old value would take it
  // for a change. It has to be refused explicitly.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Row() sets no troops for B, and 300 is what a base has by default, so the first case changes
  // nothing.
  const std::vector<EditCase> cases = {
      {"the same troops again", [](EditorDocument& d) { return d.SetTroops(1, 300); }},
      {"a move onto the same grid point",
       [](EditorDocument& d) {
         return d.MoveBase(1, {4.1f, 0.2f});
       }},
      {"a drag that comes back where it began",
       [](EditorDocument& d) {
         // The level does change in the middle of this drag. The step must be judged by where the
         // base was when the drag began, and the lambda returns false itself because a drag has no
         // single result.
         d.BeginDrag(1);
         d.DragTo({6, 6});
         d.DragTo({4, 0});
         d.EndDrag();
         return false;
       }},
      {"a move to no number",
       [](EditorDocument& d) {
         return d.MoveBase(1, {kNaN, 0});
       }},
      {"a base that does not exist", [](EditorDocument& d) { return d.SetCap(9, 1); }},
      {"a team's first base made neutral",
       [](EditorDocument& d) { return d.SetOwner(3, std::nullopt); }},
      {"a team's first base deleted", [](EditorDocument& d) { return d.DeleteBase(0); }},
      {"the human team removed", [](EditorDocument& d) { return d.RemoveTeam(0); }},
      {"a team on a base already held", [](EditorDocument& d) { return d.AddTeam(3); }},
      {"an empty level name", [](EditorDocument& d) { return d.SetName(""); }},
      {"an ability the battle does not know",
       [](EditorDocument& d) { return d.SetAbility(1, "ataque"); }},
      {"the random draw again", [](EditorDocument& d) { return d.SetAbility(1, std::nullopt); }},
      {"a thinking time of no number",
       [](EditorDocument& d) { return d.SetThinkingTime(1, kNaN); }},
  };
  for (const EditCase& edit : cases) {
    SCOPED_TRACE(edit.name);
    EditorDocument document(Row());
    EXPECT_FALSE(edit.edit(document));
    EXPECT_EQ(document.Level(), Row());
    EXPECT_FALSE(document.CanUndo());
  }
}

TEST(EditorDocument, TeamsStopAtTheEighthShape) {
  EditorDocument document(Row());
  // Two teams plus six make the eight allowed. The new bases stand at heights 4, 8 and so on to
  // 24, so the chain has no gap wider than 4.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(document.AddTeam(*document.AddBase({0, 4.f + 4 * i})));
  EXPECT_EQ(document.Level().teams.size(), EditorDocument::kMaxTeams);
  // Base 1 is neutral and exists, so the number of teams is the one thing left to refuse this.
  EXPECT_FALSE(document.AddTeam(1));
  // Each in a colour of its own.
  for (size_t a = 0; a < document.Level().teams.size(); ++a)
    for (size_t b = 0; b < a; ++b)
      EXPECT_NE(document.Level().teams[a].color, document.Level().teams[b].color) << a << b;
  EXPECT_TRUE(document.CanPlay());
}

TEST(EditorDocument, ValuesOutOfRangeAreClampedToWhatTheReaderTakes) {
  EditorDocument document(Row());
  // Grid 0 turns snapping off, so the positions below come from clamping alone.
  document.SetGrid(0);
  document.SetTroops(1, -5);
  document.SetCap(2, 2000000000);
  document.SetThinkingTime(1, -1);
  document.MoveBase(2, {1e6f, -1e9f});
  // The limits cross on purpose: 5000 is cut to 1000, and the upper limit of 2 is then raised to
  // meet it.
  document.SetCamera(content::LevelCamera{.size = -3, .zoomOutMin = 5000, .zoomOutMax = 2});
  const LevelData& level = document.Level();
  EXPECT_EQ(level.bases[1].Ntropas, 0);
  EXPECT_EQ(level.bases[2].MaxTropas, content::LevelLimits::kMaxTroops);
  EXPECT_EQ(level.teams[1].TimeThink, 0);
  EXPECT_EQ(level.bases[2].position, (engine::Vec2{1000, -1000}));
  EXPECT_GT(level.camera.size, 0);
  EXPECT_EQ(level.camera.zoomOutMin, 1000);
  EXPECT_EQ(level.camera.zoomOutMax, 1000);
  document.SetThinkingTime(1, 1e9f);
  EXPECT_EQ(document.Level().teams[1].TimeThink, EditorDocument::kMaxThinkingTime);
  std::string error;
  // The reader has limits of its own, and this holds the editor's clamps to them.
  EXPECT_TRUE(content::ParseLevel(content::WriteLevel(document.Level()), "x", error)) << error;
}

TEST(EditorDocument, PositionsSnapToTheGrid) {
  EditorDocument document(Row());
  document.SetGrid(2);
  document.MoveBase(1, {4.9f, -1.1f});
  // 4.9 / 2 is 2.45 and rounds to 2, giving 4; -1.1 / 2 is -0.55 and rounds to -1, giving -2.
  EXPECT_EQ(document.Level().bases[1].position, (engine::Vec2{4, -2}));
  document.SetGrid(0);
  document.MoveBase(1, {4.9f, -1.1f});
  EXPECT_EQ(document.Level().bases[1].position, (engine::Vec2{4.9f, -1.1f}));
}

TEST(EditorDocument, ErrorsInTheLevelBlockPlayAndShareUntilAnEditMendsThem) {
  LevelData broken = Row();
  broken.bases[2].name = "B";  // twice
  // A level with errors still opens, so that it can be mended in the editor. Its errors block play
  // and sharing instead.
  EditorDocument document(broken, "Fila.json");
  EXPECT_FALSE(document.CanPlay());
  EXPECT_FALSE(document.CanShare());
  ASSERT_EQ(document.Check().lines.size(), 1u);
  const editor::CheckLine& line = document.Check().lines[0];
  EXPECT_TRUE(line.error);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(line.text.rfind("level Fila.json: /bases/2/name", 0), 0u) << line.text;
  EXPECT_EQ(line.bases, (std::vector<size_t>{2, 1}));  // the name and where it is used first

  ASSERT_TRUE(document.DeleteBase(2));
  EXPECT_TRUE(document.CanPlay());
  EXPECT_TRUE(document.CanShare());
  // Undo brings the duplicate name back, so the check has to be renewed on undo as well as on
  // edits.
  document.Undo();
  EXPECT_FALSE(document.CanPlay());
}

TEST(EditorDocument, WarningsMarkTheBasesTheyNameAndFollowADrag) {
  EditorDocument document(Row());
  ASSERT_TRUE(document.Check().lines.empty());
  document.BeginDrag(3);
  document.DragTo({30, 0});                      // out of reach of C
  ASSERT_EQ(document.Check().lines.size(), 2u);  // D, and the computer team starting there
  // The other line is about the team and names no base, which is why one of the two lines is found
  // here.
  EXPECT_EQ(document.Check().LinesNaming(3).size(), 1u);
  EXPECT_TRUE(document.Check().LinesNaming(2).empty());
  EXPECT_TRUE(document.CanPlay());  // warnings only

  // Half a unit from C, and the drag is still open: the check follows the moves without waiting
  // for EndDrag.
  document.DragTo({8.5f, 0});  // on C
  ASSERT_EQ(document.Check().lines.size(), 1u);
  EXPECT_EQ(document.Check().lines[0].bases, (std::vector<size_t>{3, 2}));
  EXPECT_FALSE(document.Check().lines[0].error);
  document.EndDrag();
  document.Undo();
  EXPECT_TRUE(document.Check().lines.empty());
}

}  // namespace

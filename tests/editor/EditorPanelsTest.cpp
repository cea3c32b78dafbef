// The editor's panels in a whole run, driven through their buttons as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/MenuExtras.h"
#include "content/Run.h"
#include "content/TeamShapes.h"
#include "content/Widgets.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorCheckPanel.h"
#include "editor/EditorPanels.h"
#include "editor/EditorSession.h"
#include "editor/EditorSidePanel.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

using content::LevelData;
using engine::GameObject;

namespace {

// Built on the first call and shared by the runs in this file. It is const, so one test cannot
// change the art another one draws with.
const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

// The duel with a fixed ability on its neutral base and a start camera of its own, so that
// clearing either is an edit too.
LevelData Sample() {
  // The tests lean on the order of the bases: 0 is the human team's, 1 the computer team's (B2)
  // and 2 the neutral one (B3).
  LevelData level = Duel("Sample");
  level.bases[2].ability = "ATAQUE";
  level.camera.center = {1, 1};
  return level;
}

// A run with its editor already open on a level. The helpers that act on it also pass a frame,
// because the panels redraw in a frame: a button looked up before that may still show the state
// from before the act.
struct EditorPanelsRun {
  explicit EditorPanelsRun(const LevelData& level = Sample()) {
    scene.log().SetEcho(false);
    // Set before the run is built, so that whatever the run stores goes to this test's own folder.
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(), {Duel("Galicia")});
    root = &editor::BuildEditor(scene, SharedArt(), run);
    session = root->GetComponent<editor::EditorSession>();
    session->Open(level, "");
    // Draws the panels once, so that a test can look for buttons straight away.
    Frame();
  }

  void Frame() { scene.Frame(1.0f / 60); }
  // The press lasts for one frame. The input is emptied afterwards, or the next plain Frame would
  // hear the same key again.
  void Key(engine::Key key) {
    scene.input().SetFrame({}, 0, {key});
    Frame();
    scene.input().SetFrame({}, 0);
  }
  // The button as the player sees it now: on screen, or null.
  engine::Button* Find(const std::string& name) {
    GameObject* object = scene.Find(name);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  }
  // False for a greyed button as well as for a missing one. A test that must tell the two apart
  // calls Find.
  bool CanTap(const std::string& name) {
    engine::Button* button = Find(name);
    return button != nullptr && button->IsInteractable();
  }
  // Taps a button that takes taps, and lets the panels redraw.
  void Tap(const std::string& name) {
    // The assertion ends Tap, not the test that called it: the test goes on and its later checks
    // run on an editor without this tap.
    ASSERT_TRUE(CanTap(name)) << name << " is not there to tap";
    // Runs the click's callbacks directly, past the input and the hit test, which is why CanTap
    // has to be asked first. Touch is the way through the input.
    Find(name)->onClick.Invoke();
    Frame();
  }
  // A finger down and up at the middle of the widget, where the screen shows it.
  void Touch(const std::string& name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    const engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
    // For a rectangle from (10, 20) to (30, 60) this is (20, 40).
    const engine::Vec2 at = (rect.min + rect.max) * 0.5f;
    // One frame for each phase, with the same finger id, so that the two read as one tap and not
    // as two fingers.
    for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
      scene.input().SetFrame({{.fingerId = 1, .position = at, .deltaPosition = {}, .phase = phase}},
                             0);
      Frame();
    }
    // A frame without fingers, so that the next Touch begins afresh.
    scene.input().SetFrame({}, 0);
    Frame();
  }
  // Selects through the session, as if the map had been tapped, then lets the side panel redraw
  // for that base.
  void Select(size_t base) {
    session->Select(base);
    Frame();
  }
  editor::EditorPanels& panels() {
    return *scene.Find("EditorPanels")->GetComponent<editor::EditorPanels>();
  }
  // The live level, not a copy: a test that compares states before and after an edit must copy it
  // first.
  const LevelData& level() { return session->document().Level(); }

  // Declared before the scene so that it is destroyed after it: the scene's storage points at this
  // folder.
  TempDir folder;
  engine::Scene scene;
  content::Run run;
  // Both point at objects in the scene and own nothing, so they are good only while the scene
  // lives.
  GameObject* root = nullptr;
  editor::EditorSession* session = nullptr;
};

// Each case gets a fresh editor, makes one edit, and takes it back and forth with a single tap
// each way. An edit that left two steps in the history would fail, since Undo must then be out of
// reach.
TEST(EditorPanels, EveryKindOfEditReachesTheLevelAndUndoAndRedoTakeItBackAndForth) {
  using Reached = std::function<bool(const LevelData& before, const LevelData& after)>;
  struct Case {
    const char* edit;
    // The base to select before the act, or none for edits of the level as a whole.
    std::optional<size_t> selected;
    std::function<void(EditorPanelsRun&)> act;
    // Looks only at what the edit is meant to change. The comparisons of whole levels around undo
    // and redo cover the rest.
    Reached reached;
  };
  // The pointer is captured without a copy, which holds because the names are string literals and
  // live as long as the program.
  auto tap = [](const char* name) {
    return [name](EditorPanelsRun& editing) { editing.Tap(name); };
  };
  const Case cases[] = {
      {"more troops", 0, tap("btnEditorTroopsPlus"),
       [](const LevelData& before, const LevelData& after) {
         // The steps are written out as numbers in this table: 50 troops, 500 for the cap and half
         // a second of thinking.
         return after.bases[0].Ntropas == before.bases[0].Ntropas + 50;
       }},
      {"fewer troops", 2, tap("btnEditorTroopsMinus"),
       [](const LevelData& before, const LevelData& after) {
         return after.bases[2].Ntropas == before.bases[2].Ntropas - 50;
       }},
      {"a higher cap", 1, tap("btnEditorCapPlus"),
       [](const LevelData& before, const LevelData& after) {
         return after.bases[1].MaxTropas == before.bases[1].MaxTropas + 500;
       }},
      {"a lower cap", 2, tap("btnEditorCapMinus"),
       [](const LevelData& before, const LevelData& after) {
         return after.bases[2].MaxTropas == before.bases[2].MaxTropas - 500;
       }},
      {"a fixed ability", 0, tap("btnEditorAbilityDEFENSA"),
       [](const LevelData&, const LevelData& after) {
         return after.bases[0].ability == "DEFENSA";
       }},
      {"a random ability", 2, tap("btnEditorAbilityRandom"),
       [](const LevelData&, const LevelData& after) { return after.bases[2].ability.empty(); }},
      {"another owner", 2, tap("btnEditorOwner1"),
       [](const LevelData&, const LevelData& after) { return after.teams[1].firstBase == "B3"; }},
      {"a new team", 2, tap("btnEditorOwnerNew"),
       [](const LevelData&, const LevelData& after) {
         // The duel has two teams, so the new one is the third, at index 2. It starts at the
         // selected base and is a computer team.
         return after.teams.size() == 3 && after.teams[2].firstBase == "B3" &&
                !after.teams[2].human;
       }},
      {"a team removed", 1, tap("btnEditorRemoveTeam"),
       [](const LevelData&, const LevelData& after) {
         // Base 1 belongs to the computer team, so the human team is the one left.
         return after.teams.size() == 1 && after.teams[0].human;
       }},
      {"a longer thinking time", 1, tap("btnEditorThinkPlus"),
       [](const LevelData& before, const LevelData& after) {
         return after.teams[1].TimeThink == before.teams[1].TimeThink + 0.5f;
       }},
      {"a base deleted", 2, tap("btnEditorDelete"),
       [](const LevelData&, const LevelData& after) {
         // With index 2 gone, the bases before it keep their places, and B2 is now the last.
         return after.bases.size() == 2 && after.bases[1].name == "B2";
       }},
      {"the view shown", std::nullopt,
       [](EditorPanelsRun& editing) {
         // Replaces the panel's source of the view with a fixed one, so that the camera the level
         // should receive is known exactly.
         editing.scene.Find("EditorSidePanel")
             ->GetComponent<editor::EditorSidePanel>()
             ->currentView = [] {
           return content::LevelCamera{.center = {3, -2}, .size = 4};
         };
         editing.Tap("btnEditorUseView");
       },
       [](const LevelData&, const LevelData& after) {
         return after.camera.center == engine::Vec2{3, -2} && after.camera.size == 4;
       }},
      {"automatic framing", std::nullopt, tap("btnEditorAutoFraming"),
       [](const LevelData&, const LevelData& after) {
         // Automatic framing is stored as a default camera, so the sample's own centre of (1, 1)
         // has to be gone.
         return after.camera == content::LevelCamera{};
       }},
      {"a new name", std::nullopt,
       [](EditorPanelsRun& editing) { editing.panels().Rename("Renamed"); },
       [](const LevelData&, const LevelData& after) { return after.name == "Renamed"; }},
      // The map's own edits come back through the same buttons.
      {"a base added", std::nullopt,
       [](EditorPanelsRun& editing) {
         // AddBase gives an optional, and has_value turns it into the bool the edit function
         // returns.
         editing.session->Edit([](editor::EditorDocument& document) {
           return document.AddBase({2, -3}).has_value();
         });
       },
       [](const LevelData& before, const LevelData& after) {
         return after.bases.size() == before.bases.size() + 1;
       }},
      {"a base dragged", std::nullopt,
       [](EditorPanelsRun& editing) {
         // The whole drag is one edit. Undo must bring the base back to where it started, not to
         // the stop at (1, 1) on the way.
         editing.session->Edit([](editor::EditorDocument& document) {
           document.BeginDrag(2);
           document.DragTo({1, 1});
           document.DragTo({-2, 5});
           document.EndDrag();
           return true;
         });
       },
       [](const LevelData&, const LevelData& after) {
         return after.bases[2].position == engine::Vec2{-2, 5};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    EditorPanelsRun editing;
    if (c.selected) editing.Select(*c.selected);
    // Opening a level and selecting a base are not edits, so neither may leave an undo step.
    EXPECT_FALSE(editing.CanTap("btnEditorUndo")) << "nothing to undo yet";
    const LevelData before = editing.level();
    c.act(editing);
    // Some acts, such as the rename and the map's edits, pass no frame of their own, and the
    // buttons checked below need one to catch up.
    editing.Frame();
    const LevelData after = editing.level();
    EXPECT_TRUE(c.reached(before, after));
    EXPECT_FALSE(editing.CanTap("btnEditorRedo"));
    editing.Tap("btnEditorUndo");
    // Compares the whole level, so an undo that restores the edited field but disturbs another one
    // fails too.
    EXPECT_EQ(editing.level(), before);
    EXPECT_FALSE(editing.CanTap("btnEditorUndo"));
    editing.Tap("btnEditorRedo");
    EXPECT_EQ(editing.level(), after);
    EXPECT_FALSE(editing.CanTap("btnEditorRedo"));
  }
}

// Follows one error from the check's line to the mended level, then back and forth through undo,
// to show that the three buttons follow the state of the level and not the last tap.
TEST(EditorPanels, SaveShareAndPlayWaitUntilTheLastErrorIsMended) {
  LevelData broken = Sample();
  broken.bases[2].radius = -1;  // the reader refuses it; the base is neutral, so it can go
  EditorPanelsRun editing(broken);
  int shared = 0;
  // Counts the shares in place of the run's own sharing, so that the tap has a visible result
  // here.
  editing.session->shareLevel = [&shared](const LevelData&) { ++shared; };
  const char* const waiting[] = {"btnEditorSave", "btnEditorShare", "btnEditorPlay"};
  for (const char* name : waiting) EXPECT_FALSE(editing.CanTap(name)) << name;

  // The check's line names the base: a tap on it selects that base.
  ASSERT_TRUE(editing.CanTap("btnEditorCheckLine0"));
  // The text must hold the pointer to the faulty field, since that is what ties the line to base
  // 2.
  EXPECT_NE(editing.Find("btnEditorCheckLine0")
                ->gameObject()
                .GetComponentInChildren<engine::Text>()
                ->text()
                .find("/bases/2/radius"),
            std::string::npos);
  editing.Tap("btnEditorCheckLine0");
  EXPECT_EQ(editing.session->selected(), 2u);
  // Deletes the base that the tap on the line selected; no other selection was made.
  editing.Tap("btnEditorDelete");
  for (const char* name : waiting) EXPECT_TRUE(editing.CanTap(name)) << name;
  // Without the base between them the two teams are out of each other's reach: warnings only.
  EXPECT_EQ(content::ButtonLabel(*editing.Find("btnEditorCheck")).text().rfind("Errors: 0", 0), 0u);

  // Undo brings the broken base back, and the buttons have to lock again with it.
  editing.Tap("btnEditorUndo");
  for (const char* name : waiting) EXPECT_FALSE(editing.CanTap(name)) << name << " after undo";
  // Mends the level once more, without which none of the three taps below would be taken.
  editing.Tap("btnEditorRedo");
  editing.Tap("btnEditorShare");
  EXPECT_EQ(shared, 1);
  editing.Tap("btnEditorSave");
  EXPECT_FALSE(editing.session->unsaved());
  // Played last because the test play switches the editor's root off, and its buttons with it.
  editing.Tap("btnEditorPlay");
  EXPECT_FALSE(editing.root->activeSelf()) << "the test play is on";
}

// Back leaves at once when nothing would be lost. Otherwise it asks, and only Yes leaves.
TEST(EditorPanels, BackAsksFirstOnlyWhileChangesAreUnsaved) {
  struct Case {
    const char* story;
    bool edited;
    bool saved;
    std::vector<const char*> taps;  // after Back
    bool asked;
    bool stays;
  };
  const Case cases[] = {
      {"nothing changed", false, false, {}, false, false},
      {"changed, then No", true, false, {"btnEditorLeaveNo"}, true, true},
      {"changed, then Yes", true, false, {"btnEditorLeaveYes"}, true, false},
      {"changed and saved", true, true, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    EditorPanelsRun editing;
    if (c.edited) {
      editing.Select(0);
      editing.Tap("btnEditorTroopsPlus");
    }
    if (c.saved) editing.Tap("btnEditorSave");
    // A copy taken before Back, to show later that answering No keeps the edit.
    const LevelData edited = editing.level();
    editing.Tap("btnEditorBack");
    EXPECT_EQ(editing.scene.Find("EditorLeaveQuestion") != nullptr, c.asked);
    for (const char* name : c.taps) editing.Tap(name);
    EXPECT_EQ(editing.root->activeSelf(), c.stays);
    // The editor and the menu trade places: in each case exactly one of them is active at the end.
    EXPECT_EQ(editing.run.menu->activeSelf(), !c.stays);
    if (c.stays) {
      EXPECT_EQ(editing.scene.Find("EditorLeaveQuestion"), nullptr);
      EXPECT_EQ(editing.level(), edited);
    }
  }
}

// Each case starts from one edit of a single troop step and sends its keys a frame apart.
TEST(EditorPanels, TheKeysActAsTheirButtonsAndWaitForTheQuestion) {
  using engine::Key;
  struct Case {
    const char* story;
    std::vector<Key> keys;
    // 1 while the edit stands, 0 once it is undone.
    int troopSteps;  // of the one edit, still in the level afterwards
    bool asking;
  };
  // In the third case the steps go 1, 0, 0 and back to 1: the second undo finds nothing and must
  // not spoil the redo. In the last, the undo comes while the question is open, so the count stays
  // at 1.
  const Case cases[] = {
      {"undo", {Key::Undo}, 0, false},
      {"undo, redo", {Key::Undo, Key::Redo}, 1, false},
      {"undo twice: nothing more to undo", {Key::Undo, Key::Undo, Key::Redo}, 1, false},
      {"escape asks", {Key::Escape}, 1, true},
      {"escape, escape: No", {Key::Escape, Key::Escape}, 1, false},
      {"escape, then undo waits for the answer", {Key::Escape, Key::Undo}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    EditorPanelsRun editing;
    const int32_t troops = editing.level().bases[0].Ntropas;
    editing.Select(0);
    editing.Tap("btnEditorTroopsPlus");
    for (Key key : c.keys) editing.Key(key);
    EXPECT_EQ(editing.level().bases[0].Ntropas,
              troops + c.troopSteps * editor::EditorSidePanel::kTroopsStep);
    EXPECT_EQ(editing.scene.Find("EditorLeaveQuestion") != nullptr, c.asking);
    // Escape alone does not leave the editor: it opens the question, and a second one answers No.
    EXPECT_TRUE(editing.root->activeSelf());
  }
}

TEST(EditorPanels, TheSidePanelOffersWhatTheSelectedBaseAllows) {
  // Absent is not on screen, greyed is shown but takes no tap, and offered takes one.
  enum Offer { kAbsent, kGreyed, kOffered };
  struct Case {
    const char* base;
    std::optional<size_t> selected;
    std::vector<std::pair<const char*, Offer>> buttons;
  };
  // With two teams the owner buttons end at 1, so Owner2 is absent. A team's start base cannot be
  // deleted or made neutral, and with no base selected the panel shows the level's camera instead.
  const Case cases[] = {
      {"the human team's",
       0,
       {{"btnEditorDelete", kGreyed},
        {"btnEditorOwnerNeutral", kGreyed},
        {"btnEditorOwnerNew", kGreyed},
        {"btnEditorThinkPlus", kAbsent},
        {"btnEditorRemoveTeam", kAbsent},
        {"btnEditorOwner2", kAbsent},
        {"btnEditorUseView", kAbsent}}},
      {"a computer team's",
       1,
       {{"btnEditorDelete", kGreyed},
        {"btnEditorOwnerNeutral", kGreyed},
        {"btnEditorThinkPlus", kOffered},
        {"btnEditorRemoveTeam", kOffered}}},
      {"a neutral one",
       2,
       {{"btnEditorDelete", kOffered},
        {"btnEditorOwnerNeutral", kOffered},
        {"btnEditorOwnerNew", kOffered},
        {"btnEditorOwner0", kOffered},
        {"btnEditorThinkPlus", kAbsent},
        {"btnEditorRemoveTeam", kAbsent}}},
      {"none",
       std::nullopt,
       {{"btnEditorUseView", kOffered},
        {"btnEditorAutoFraming", kOffered},
        {"btnEditorTroopsPlus", kAbsent},
        {"btnEditorDelete", kAbsent}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    EditorPanelsRun editing;
    if (c.selected) editing.Select(*c.selected);
    for (const auto& [name, offer] : c.buttons) {
      engine::Button* button = editing.Find(name);
      // CanTap would fold absent and greyed into one answer, so the button is looked at directly.
      const Offer shown = button == nullptr          ? kAbsent
                          : button->IsInteractable() ? kOffered
                                                     : kGreyed;
      EXPECT_EQ(shown, offer) << name;
    }
  }
}

// Fills the level up to the limit on teams and then selects a neutral base, where a new team would
// otherwise be offered.
TEST(EditorPanels, NoNewTeamOnceEveryShapeIsTaken) {
  LevelData full = Sample();
  // Each added team gets a start base of its own under a name the sample does not use: team 2
  // starts at T2, placed at (6, -6), and team 7 at T7, placed at (21, -6).
  for (size_t team = full.teams.size(); team < editor::EditorDocument::kMaxTeams; ++team) {
    const std::string base = "T" + std::to_string(team);
    full.bases.push_back({.name = base, .position = {float(team) * 3, -6}});
    full.teams.push_back({.name = "IA" + std::to_string(team),
                          .color = {0.1f * float(team), 0.5f, 0.5f, 1},
                          .firstBase = base});
  }
  EditorPanelsRun editing(full);
  editing.Select(2);
  // The button is gone altogether, not just greyed.
  EXPECT_EQ(editing.Find("btnEditorOwnerNew"), nullptr);
  EXPECT_TRUE(editing.CanTap("btnEditorOwner7"));
  editing.Tap("btnEditorOwner7");
  // Handing the base to a team that is already there still works in a full level: the eighth team
  // now starts at B3.
  EXPECT_EQ(editing.level().teams[7].firstBase, "B3");
}

TEST(EditorPanels, TheNoticeTellsHowASaveOrAShareWentUntilTheNextEdit) {
  struct Case {
    const char* story;
    bool folder;    // the custom levels can be written
    bool canShare;  // the platform shares
    const char* tap;
    std::string told;
  };
  const Case cases[] = {
      {"saved", true, true, "btnEditorSave", "Saved"},
      {"no folder", false, true, "btnEditorSave",
       "Not saved: there is no folder for custom levels"},
      {"no way to share", true, false, "btnEditorShare", "Could not share"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    EditorPanelsRun editing;
    // Leaves the session without a place to save to, the way a save fails here.
    if (!c.folder) editing.session->customLevels.reset();
    if (!c.canShare) editing.session->shareLevel = nullptr;
    editing.Select(0);
    editing.Tap("btnEditorTroopsPlus");
    // Looks the mark up anew on each call, because it comes and goes between the checks.
    auto Marked = [&editing] { return editing.scene.Find("EditorUnsavedMark") != nullptr; };
    const auto& name = *editing.scene.Find("fieldEditorName")->GetComponent<engine::TextField>();
    // The mark is an object of its own, so the name field must hold the bare name even while
    // changes are unsaved.
    EXPECT_EQ(name.text(), "Sample");
    EXPECT_TRUE(Marked()) << "changes not saved yet";
    editing.Tap(c.tap);
    ASSERT_NE(editing.scene.Find("EditorNotice"), nullptr);
    EXPECT_EQ(editing.scene.Find("EditorNotice")->GetComponentInChildren<engine::Text>()->text(),
              c.told);
    // After the save the mark has to be gone; a tap that saved nothing must leave it in step with
    // the session.
    EXPECT_EQ(Marked(), editing.session->unsaved());
    // Base 0 is still selected, so the button is there to make this next edit.
    editing.Tap("btnEditorTroopsPlus");
    EXPECT_EQ(editing.scene.Find("EditorNotice"), nullptr) << "the next edit clears it";
  }
}

// Pages through the check's lines, selects a base from the second page, and then closes and opens
// the list.
TEST(EditorPanels, TheCheckShowsItsLinesAPageAtATimeAndClosesToItsPill) {
  // Bases closer than their radii: each one overlaps the next, a warning apiece.
  LevelData crowded = Sample();
  // Only the bases are replaced, and the teams stay. The new names run from B1 to B7, so the
  // computer team's B2 still exists.
  crowded.bases.clear();
  for (int index = 0; index < 7; ++index)
    crowded.bases.push_back(
        {.name = "B" + std::to_string(index + 1), .position = {float(index), 0}});
  EditorPanelsRun editing(crowded);
  // A reference into the document's own check. It is read for the last time before the troop edit
  // further down, which changes what is checked.
  const auto& lines = editing.session->document().Check().lines;
  ASSERT_GT(lines.size(), editor::EditorCheckPanel::kLinesPerPage) << "enough lines for two pages";
  EXPECT_EQ(editing.scene.Find("CheckLines"), nullptr) << "warnings alone leave the map clear";
  editing.Tap("btnEditorCheck");
  // The slot counts from the top of the page shown, not through all lines: slot 0 on the second
  // page holds the line at index kLinesPerPage.
  auto lineText = [&](size_t slot) {
    return content::ButtonLabel(*editing.Find("btnEditorCheckLine" + std::to_string(slot))).text();
  };
  EXPECT_EQ(lineText(0), lines[0].text);
  EXPECT_FALSE(editing.CanTap("btnEditorCheckPrevious"));
  editing.Tap("btnEditorCheckNext");
  EXPECT_EQ(lineText(0), lines[editor::EditorCheckPanel::kLinesPerPage].text);
  // Holds while the lines fill no more than two pages, so adding bases above can break it.
  EXPECT_FALSE(editing.CanTap("btnEditorCheckNext")) << "the last page";
  editing.Tap("btnEditorCheckLine0");
  // A line can name several bases, and the tap selects the first of them.
  EXPECT_EQ(editing.session->selected(),
            lines[editor::EditorCheckPanel::kLinesPerPage].bases.front());
  editing.Tap("btnEditorCheckPrevious");
  EXPECT_EQ(lineText(0), lines[0].text);

  editing.Tap("btnEditorCheck");
  EXPECT_EQ(editing.scene.Find("CheckLines"), nullptr) << "closed to its pill";
  // The selection from the tapped line still stands, which is why the troop button can be tapped
  // here.
  editing.Tap("btnEditorTroopsPlus");
  EXPECT_EQ(editing.scene.Find("CheckLines"), nullptr) << "an edit does not open it again";
  editing.Tap("btnEditorCheck");
  EXPECT_NE(editing.scene.Find("CheckLines"), nullptr);
}

// Shapes are dealt with the human team first, whatever the order in the file, while the owner
// buttons keep the file's order.
TEST(EditorPanels, EachTeamsSwatchWearsTheShapeItsBasesWillHave) {
  LevelData level = Sample();
  std::swap(level.teams[0], level.teams[1]);  // the human team second in the file
  EditorPanelsRun editing(level);
  editing.Select(2);
  // Takes the team's index in the file: after the swap, team 1 is the human one and wears shape 0,
  // and team 0 wears shape 1.
  auto shape = [&](size_t team) {
    GameObject& swatch = editing.Find("btnEditorOwner" + std::to_string(team))->gameObject();
    return swatch.FindChild("Shape")->GetComponent<engine::Image>()->sprite();
  };
  const auto& shapes = SharedArt().teamShapes;
  EXPECT_EQ(shape(1), shapes[size_t(content::TeamShapeAt(0))]) << "the human team's comes first";
  EXPECT_EQ(shape(0), shapes[size_t(content::TeamShapeAt(1))]);
}

// Goes through the input instead of onClick, so it also covers where the buttons are on screen and
// what a press on a greyed one does.
TEST(EditorPanels, AFingerOnAButtonActsAndOnAGreyedOneHearsTheMutedClick) {
  EditorPanelsRun editing;
  editing.Select(0);
  engine::AudioSource* muted =
      content::LockedClick(SharedArt(), editing.run.manager->GetComponent<engine::AudioSource>());
  ASSERT_NE(muted, nullptr);
  const int32_t troops = editing.level().bases[0].Ntropas;
  editing.Touch("btnEditorUndo");
  EXPECT_TRUE(muted->isPlaying()) << "nothing to undo: the press is answered all the same";
  editing.Touch("btnEditorTroopsPlus");
  EXPECT_EQ(editing.level().bases[0].Ntropas, troops + editor::EditorSidePanel::kTroopsStep);
  editing.Touch("btnEditorUndo");
  EXPECT_EQ(editing.level().bases[0].Ntropas, troops);
  // The redo puts the change back, so Back has something unsaved to ask about and the No button is
  // there to touch.
  editing.Touch("btnEditorRedo");
  editing.Touch("btnEditorBack");
  editing.Touch("btnEditorLeaveNo");
  EXPECT_TRUE(editing.root->activeSelf());
}

// The grid goes from its default to 0, which is off, and back again.
TEST(EditorPanels, TheGridButtonTurnsTheSnappingOffAndBackOn) {
  EditorPanelsRun editing;
  const editor::EditorDocument& document = editing.session->document();
  ASSERT_EQ(document.Grid(), editor::EditorDocument::kDefaultGrid);
  editing.Tap("btnEditorGrid");
  EXPECT_EQ(document.Grid(), 0);
  EXPECT_FALSE(editing.CanTap("btnEditorUndo")) << "a way of working, not an edit of the level";
  editing.Tap("btnEditorGrid");
  EXPECT_EQ(document.Grid(), editor::EditorDocument::kDefaultGrid);
}

// A real new name is one edit. An empty one is dropped, and the field goes back to the name the
// level has.
TEST(EditorPanels, TheNameFieldRenamesTheLevelAndKeepsTheNameAnEmptyOneWouldLose) {
  struct Case {
    const char* typed;
    const char* named;
  };
  for (const Case& c : {Case{"Isla grande", "Isla grande"}, Case{"", "Sample"}}) {
    SCOPED_TRACE(c.typed);
    EditorPanelsRun editing;
    auto& field = *editing.scene.Find("fieldEditorName")->GetComponent<engine::TextField>();
    editing.Touch("fieldEditorName");
    ASSERT_TRUE(field.focused()) << "a finger on the name edits it";
    // Stands in for typing. The name is checked only after the field has lost its focus and a
    // frame has passed.
    field.SetText(c.typed);
    field.Blur(true);
    editing.scene.Frame(0);
    EXPECT_EQ(editing.session->document().Level().name, c.named);
    EXPECT_EQ(field.text(), c.named);
    // For "Isla grande" both sides are true: the rename can be undone. For the empty text the kept
    // name is "Sample", so both are false and no undo step may exist.
    EXPECT_EQ(editing.CanTap("btnEditorUndo"), std::string(c.typed) == c.named);
  }
}

}  // namespace

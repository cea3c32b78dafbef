// The editor's session in a whole run: where it opens from, where a test play leaves to,
// and what saving writes among the custom levels.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/ResetLevel.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/Run.h"
#include "editor/CustomLevels.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorSession.h"
#include "platform/Scene.h"

using engine::GameObject;

namespace {

// Built once on the first call and then shared by the tests of this file.
const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

// A run with the editor built but not opened, so that each test can choose how to open it. The
// folder comes before the scene and so outlives it.
struct EditorRun {
  EditorRun() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(), {Duel("Galicia")});
    root = &editor::BuildEditor(scene, SharedArt(), run);
    session = root->GetComponent<editor::EditorSession>();
    scene.Frame(0);
  }

  TempDir folder;
  engine::Scene scene;
  content::Run run;
  GameObject* root = nullptr;
  editor::EditorSession* session = nullptr;
};

// The editor starts switched off, and at each step exactly one of the editor and the menu is
// active.
TEST(EditorSession, OpensInPlaceOfTheMenuAndClosesBackToIt) {
  EditorRun editing;
  ASSERT_FALSE(editing.root->activeSelf());
  editing.session->OpenNew();
  editing.scene.Frame(0);
  EXPECT_TRUE(editing.root->activeInHierarchy());
  EXPECT_FALSE(editing.run.menu->activeSelf());
  editing.session->Close();
  editing.scene.Frame(0);
  EXPECT_FALSE(editing.root->activeSelf());
  EXPECT_TRUE(editing.run.menu->activeSelf());
}

TEST(EditorSession, LeavingATestPlayComesBackToTheLevelAsItWas) {
  EditorRun editing;
  editing.session->Open(Duel("Mine"), "");
  // Changes the level after opening it and does not save, so the way back must restore the
  // session's own state and not the level it was opened with.
  editing.session->Edit([](editor::EditorDocument& document) { return document.SetTroops(0, 77); });
  const content::LevelData edited = editing.session->document().Level();
  ASSERT_TRUE(editing.session->TestPlay());
  // Gives the test play a few frames to get going before anything is looked up in it.
  for (int i = 0; i < 5; ++i) editing.scene.Frame(1.0f / 60);
  EXPECT_FALSE(editing.root->activeSelf());
  EXPECT_FALSE(editing.run.menu->activeSelf());

  std::vector<game::ResetLevel*> ways;
  // The scene has no single root, so the search goes through each of them, adding to the same
  // list.
  for (size_t i = 0; i < editing.scene.rootCount(); ++i)
    editing.scene.root(i).GetComponentsInChildren(ways);  // the playing clone's, not the template's
  ASSERT_FALSE(ways.empty()) << "the test play has no pause menu";
  ways.front()->ExitMenu();
  editing.scene.Frame(1.0f / 60);
  editing.scene.Frame(1.0f / 60);
  EXPECT_TRUE(editing.root->activeSelf());
  // The game's usual exit to the menu has to lead to the editor here.
  EXPECT_FALSE(editing.run.menu->activeSelf());
  EXPECT_EQ(editing.session->document().Level(), edited);
  // The campaign's progress has not moved: a test play does not count towards it.
  EXPECT_EQ(game::TheManager::Of(editing.scene).Progress(), "Tutorial");
}

TEST(EditorSession, ALevelWithErrorsIsNeitherPlayedNorSaved) {
  EditorRun editing;
  content::LevelData broken = Duel("Broken");
  broken.bases[1].radius = -1;  // the reader refuses it
  editing.session->Open(broken, "");
  ASSERT_FALSE(editing.session->document().CanPlay());
  std::string error;
  EXPECT_FALSE(editing.session->Save(error));
  EXPECT_FALSE(error.empty());
  // A refused test play must also leave the editor on screen, as the next check shows.
  EXPECT_FALSE(editing.session->TestPlay());
  EXPECT_TRUE(editing.root->activeSelf());
}

// The file follows the level's name, so saving after a rename has to write a new file and remove
// the one before.
TEST(EditorSession, SavingARenamedLevelLeavesNoOldFileBehind) {
  EditorRun editing;
  editing.session->Open(Duel("First name"), "");
  std::string error;
  ASSERT_TRUE(editing.session->Save(error)) << error;
  EXPECT_FALSE(editing.session->unsaved());
  // A copy, because the next save changes the session's file.
  const std::string first = editing.session->file();
  editing.session->Edit(
      [](editor::EditorDocument& document) { return document.SetName("Second name"); });
  EXPECT_TRUE(editing.session->unsaved());
  ASSERT_TRUE(editing.session->Save(error)) << error;
  EXPECT_NE(editing.session->file(), first);

  std::vector<std::string> problems;
  const auto entries = editing.session->customLevels->List(problems);
  // Two entries here would mean that the file of "First name" was still there.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Second name");
  EXPECT_EQ(entries[0].file, editing.session->file());
}

}  // namespace

// The level selection's Custom page in a whole run: what it lists, and where each of its
// buttons leads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/GameManager.h"
#include "campaign/LevelRecords.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/LevelWriter.h"
#include "content/Run.h"
#include "editor/CustomLevels.h"
#include "editor/CustomLevelsPage.h"
#include "editor/CustomPageBuilder.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorSession.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using engine::GameObject;
namespace fs = std::filesystem;

namespace {

// Built on the first call and then shared by the tests through a const reference, so the art is
// made once for the whole program.
const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

// Binary mode keeps the bytes exact for before-and-after comparisons. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct PageRun {
  PageRun() {
    scene.log().SetEcho(false);
    // Set before the run and the editor are built, so that what they load or save lands in this
    // test's temporary folder.
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(), {Duel("Galicia")});
    root = &editor::BuildEditor(scene, SharedArt(), run);
    session = root->GetComponent<editor::EditorSession>();
    page = run.menu->FindChild(editor::kCustomPanel)->GetComponent<editor::CustomLevelsPage>();
    scene.Frame(0);
  }

  // Writes through the session's own store, the one the page is tested against. A failed ASSERT
  // here leaves only the helper; the calling test goes on.
  void Keep(const std::string& name) {
    std::string error;
    ASSERT_TRUE(session->customLevels->Write(content::WriteLevel(Duel(name)), "a test", error))
        << error;
  }
  // Invokes the handler directly, with no pointer event, so the checks that the button can be
  // found and is interactable stand in for what a player could press.
  void Click(const std::string& name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    auto& button = *object->GetComponent<engine::Button>();
    ASSERT_TRUE(button.IsInteractable()) << name;
    button.onClick.Invoke();
  }
  void OpenPage() {
    Click("btnPlay");
    Click("btnCustom");
    scene.Frame(0);
  }
  // The names the page's rows show, top to bottom.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // Rows are fixed widgets that stay in the vector when unused, so the inactive ones are
    // skipped; with the panel itself hidden the result is empty.
    for (const auto& row : page->rows)
      if (row.row->activeInHierarchy()) names.push_back(row.name->text());
    return names;
  }
  // Counts on the scene's lookup passing over inactive objects, so a hidden object and one that
  // does not exist both give false.
  bool Shown(const std::string& name) { return scene.Find(name) != nullptr; }
  std::vector<std::string> LevelFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.path() / "levels"))
      files.push_back(entry.path().filename().string());
    // Directory iteration has no promised order, so the names are sorted to compare with fixed
    // lists. The iterator throws if the levels folder does not exist.
    std::sort(files.begin(), files.end());
    return files;
  }

  // No callback of the run failed on the way.
  ~PageRun() { EXPECT_FALSE(scene.log().Contains("Error in")) << "see the log"; }

  // Declared first so that it is destroyed last, after the scene and the run that use its path.
  TempDir folder;
  engine::Scene scene;
  content::Run run;
  // The three pointers are borrowed from objects living in the scene and are filled in by the
  // constructor; they must not be deleted here.
  GameObject* root = nullptr;
  editor::EditorSession* session = nullptr;
  editor::CustomLevelsPage* page = nullptr;
};

TEST(CustomLevelsPage, ListsTheLevelsByNameAPageAtATime) {
  struct Case {
    int levels;
    std::vector<std::string> firstPage, secondPage;
  };
  // A page holds four rows: 6 levels split into 4 and 2, 3 levels fit without a Next button, and 0
  // levels bring up the empty-state line.
  const Case cases[] = {
      {0, {}, {}},
      {3, {"Level 1", "Level 2", "Level 3"}, {}},
      {6, {"Level 1", "Level 2", "Level 3", "Level 4"}, {"Level 5", "Level 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    PageRun page;
    // Written from the highest number down, so an ascending list proves sorting by name and not by
    // order of writing.
    for (int n = c.levels; n >= 1; --n) page.Keep("Level " + std::to_string(n));
    page.OpenPage();
    EXPECT_FALSE(page.Shown("SelectionWorld"));
    EXPECT_EQ(page.Names(), c.firstPage);
    EXPECT_EQ(page.Shown("CustomEmpty"), c.levels == 0) << "the empty-state line";
    EXPECT_EQ(page.Shown("btnCustomNext"), !c.secondPage.empty());
    // With one page the Next button is hidden, and clicking it would fail the test.
    if (c.secondPage.empty()) continue;
    EXPECT_FALSE(page.page->previous->IsInteractable());
    page.Click("btnCustomNext");
    EXPECT_EQ(page.Names(), c.secondPage);
    EXPECT_FALSE(page.page->next->IsInteractable());
    page.Click("btnCustomPrevious");
    EXPECT_EQ(page.Names(), c.firstPage);
  }
}

TEST(CustomLevelsPage, ADamagedFileIsKeptAsideAndSaidSo) {
  PageRun page;
  page.Keep("Good");
  fs::create_directories(page.folder.path() / "levels");
  // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk before
  // the page lists the folder.
  std::ofstream(page.folder.path() / "levels" / "Broken.json") << "{\"name\": ";
  page.OpenPage();
  EXPECT_EQ(page.Names(), std::vector<std::string>{"Good"});
  ASSERT_TRUE(page.Shown("CustomNotice"));
  EXPECT_EQ(page.page->notice->text(), "Some files were not levels and were kept aside");
  EXPECT_EQ(page.LevelFiles(), (std::vector<std::string>{"Broken.json.bad", "Good.json"}));
  // Leaving and returning lists the folder again. The damaged file now ends in .bad and is passed
  // over, so the notice must go.
  page.Click("btnCustomBack");
  page.Click("btnCustom");
  EXPECT_FALSE(page.Shown("CustomNotice")) << "nothing new went wrong";
}

TEST(CustomLevelsPage, AVictoryRecordsItsTimeApartFromTheCampaign) {
  PageRun page;
  page.Keep("Mine");
  page.OpenPage();
  const fs::path records = page.folder.path() / game::LevelRecords::kFile;
  // The campaign's records file may not exist yet, so its existence is remembered along with its
  // content; a file that newly appears would also count as a change.
  const bool hadRecords = fs::exists(records);
  const std::string recordsBefore = hadRecords ? ReadFile(records) : "";
  auto& campaign = *page.run.manager->GetComponent<game::TheManager>();
  const std::string progress = campaign.Progress();

  page.Click("btnCustomPlay1");
  EXPECT_FALSE(page.run.menu->activeSelf());
  GameObject* playing = page.scene.Find("GameManager");
  ASSERT_NE(playing, nullptr);
  auto& director = *playing->GetComponent<game::GameManager>();
  page.scene.Frame(0);
  director.InitialAnimation->Play("Opening", 0, 1.5f);
  // Thirty frames of 0.1 let the opening run on before the battle is declared won, without
  // fighting it.
  for (int i = 0; i < 30; ++i) page.scene.Frame(0.1f);
  director.OthersDefeated(true);
  page.scene.Frame(0.05f);

  EXPECT_EQ(campaign.Progress(), progress);
  EXPECT_EQ(fs::exists(records), hadRecords);
  if (hadRecords) {
    EXPECT_EQ(ReadFile(records), recordsBefore);
  }
  const std::string custom = ReadFile(page.folder.path() / game::LevelRecords::kCustomFile);
  // Searched with its quotes, so that only the whole level name matches, not a longer word
  // containing it.
  EXPECT_NE(custom.find("\"Mine\""), std::string::npos) << custom;

  director.btnMainMenuVictory->onClick.Invoke();
  page.scene.Frame(0.05f);
  EXPECT_TRUE(page.Shown(editor::kCustomPanel)) << "back where it was played from";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // escaped bytes are a UTF-8 middle dot, and the rest of the time is left open.
  EXPECT_EQ(page.page->rows[0].record->text().rfind("Completed \xC2\xB7 0:0", 0), 0u)
      << page.page->rows[0].record->text();
}

TEST(CustomLevelsPage, PlayingAgainKeepsOneTemplate) {
  PageRun page;
  page.Keep("Mine");
  page.OpenPage();
  // Playing a level leaves an inactive root object under the level's name. Each comparison adds 0
  // or 1 to the count, which would reach 3 after three rounds if every round left its own.
  auto templates = [&] {
    int count = 0;
    for (size_t i = 0; i < page.scene.rootCount(); ++i)
      count += page.scene.root(i).name() == "Mine" && !page.scene.root(i).activeSelf();
    return count;
  };
  for (int round = 0; round < 3; ++round) {
    page.Click("btnCustomPlay1");
    page.scene.Frame(0.05f);
    auto& director = *page.scene.Find("GameManager")->GetComponent<game::GameManager>();
    director.btnMainMenuDefeat->onClick.Invoke();
    page.scene.Frame(0.05f);
    ASSERT_TRUE(page.Shown(editor::kCustomPanel));
  }
  EXPECT_EQ(templates(), 1);
}

TEST(CustomLevelsPage, EditOpensTheEditorOnTheFileAndClosingComesBackHere) {
  PageRun page;
  page.Keep("Alpha");
  page.Keep("Beta");
  page.OpenPage();
  // Button numbers are rows counted from 1 in name order, so 2 is Beta.
  page.Click("btnCustomEdit2");
  page.scene.Frame(0);
  EXPECT_TRUE(page.root->activeSelf());
  EXPECT_FALSE(page.run.menu->activeSelf());
  EXPECT_EQ(page.session->document().Level(), Duel("Beta"));
  EXPECT_EQ(page.session->file(), "Beta.json");

  // Renames the open level. After saving, the page must show Gamma in place of Beta, not both, so
  // saving under a new name may not leave the old level listed.
  page.session->Edit([](editor::EditorDocument& document) { return document.SetName("Gamma"); });
  std::string error;
  ASSERT_TRUE(page.session->Save(error)) << error;
  page.session->Close();
  page.scene.Frame(0);
  EXPECT_TRUE(page.Shown(editor::kCustomPanel));
  EXPECT_EQ(page.Names(), (std::vector<std::string>{"Alpha", "Gamma"})) << "listed again";
}

// The editor has two ways in, and closing it must lead back to the one used. The file name stays
// empty because a new level has not been saved yet.
TEST(CustomLevelsPage, NewLevelAndTheMainMenusEditorOpenANewLevel) {
  for (bool fromMainMenu : {false, true}) {
    SCOPED_TRACE(fromMainMenu);
    PageRun page;
    page.Keep("Alpha");
    if (fromMainMenu) {
      page.Click("btnEditor");
    } else {
      page.OpenPage();
      page.Click("btnCustomNew");
    }
    EXPECT_TRUE(page.root->activeSelf());
    EXPECT_EQ(page.session->document().Level(), editor::EditorDocument::NewLevel());
    EXPECT_TRUE(page.session->file().empty());
    page.session->Close();
    page.scene.Frame(0);
    EXPECT_EQ(page.Shown(editor::kCustomPanel), !fromMainMenu);
    EXPECT_EQ(page.Shown("MainMenu"), fromMainMenu);
  }
}

TEST(CustomLevelsPage, DeleteRemovesTheFileOnlyAfterYes) {
  PageRun page;
  page.Keep("Alpha");
  page.Keep("Beta");
  page.OpenPage();
  page.Click("btnCustomDelete1");
  EXPECT_TRUE(page.Shown("CustomConfirmDelete"));
  // While the question is up the rows are hidden, so no other level can be picked before it is
  // answered.
  EXPECT_FALSE(page.Shown("btnCustomPlay1")) << "the list waits behind the question";
  EXPECT_EQ(page.page->question->text(), "Delete this level?\nAlpha");
  page.Click("btnCustomNo");
  EXPECT_FALSE(page.Shown("CustomConfirmDelete"));
  EXPECT_EQ(page.LevelFiles(), (std::vector<std::string>{"Alpha.json", "Beta.json"}));

  // The second round picks row 2 after No was given for row 1, so Yes must delete Beta and not the
  // level asked about earlier.
  page.Click("btnCustomDelete2");
  page.Click("btnCustomYes");
  EXPECT_EQ(page.LevelFiles(), std::vector<std::string>{"Alpha.json"});
  EXPECT_EQ(page.Names(), std::vector<std::string>{"Alpha"});
  EXPECT_FALSE(page.Shown("CustomConfirmDelete"));
}

}  // namespace

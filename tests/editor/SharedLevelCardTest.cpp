// The card a page opened from a link shows: the level offered to play or keep, or the
// link refused with its line; never a file outside the custom levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/LevelWriter.h"
#include "content/Run.h"
#include "editor/CustomLevels.h"
#include "editor/CustomPageBuilder.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorSession.h"
#include "editor/PageLink.h"
#include "editor/ShareLink.h"
#include "editor/SharedLevelCard.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using engine::GameObject;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPage = "https://example.org/conquista/";

// Built on the first call and shared by each CardRun after that, so a new run per table row does
// not make the art again.
const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

std::string LinkTo(const content::LevelData& level) {
  std::string error;
  std::optional<std::string> link = editor::MakeShareLink(kPage, content::WriteLevel(level), error);
  // Throws because GoogleTest's fatal assertions work only in void functions; the uncaught
  // exception still fails the test.
  if (!link) throw std::runtime_error(error);
  return *link;
}

// Every file under `folder`, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  // The Keep test compares two of these lists with set_difference, which needs both sorted.
  std::sort(files.begin(), files.end());
  return files;
}

// A whole run for one test: a scene with its own data folder, a campaign of one level, the editor,
// and the card found under the menu. The order matters: the editor is built from the run, and the
// card is looked up once the editor is there.
struct CardRun {
  CardRun() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(), {Duel("Galicia")});
    session = editor::BuildEditor(scene, SharedArt(), run).GetComponent<editor::EditorSession>();
    card = run.menu->FindChild(editor::kSharedLevelCard)->GetComponent<editor::SharedLevelCard>();
    scene.Frame(0);
  }
  // Invokes the button's handler directly, with no pointer or hit test. A missing button ends only
  // this helper; the test that called it goes on.
  void Click(const std::string& name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // Takes a null from Find to mean hidden, though the object may exist: the constructor reaches
  // the card through the menu before any link has shown it.
  bool Shown(const std::string& name) { return scene.Find(name) != nullptr; }

  // No callback of the run failed on the way.
  ~CardRun() { EXPECT_FALSE(scene.log().Contains("Error in")) << "see the log"; }

  // Declared before the scene and so destroyed after it: the scene's storage never outlives its
  // folder.
  TempDir folder;
  engine::Scene scene;
  content::Run run;
  editor::EditorSession* session = nullptr;
  editor::SharedLevelCard* card = nullptr;
};

TEST(SharedLevelCard, OffersTheLevelOfALinkAndRefusesADamagedOne) {
  const std::string good = LinkTo(Duel("From a friend"));
  struct Case {
    std::string address;
    bool shown;
    std::string levelName;  // empty: refused
    // Just how the detail text begins; compared for refused links alone.
    std::string detailStart;
  };
  const Case cases[] = {
      {std::string(kPage), false, "", ""},
      {std::string(kPage) + "#settings", false, "", ""},
      {good, true, "From a friend", ""},
      {good.substr(good.find('#')), true, "From a friend", ""},
      {std::string(kPage) + "#level=", true, "", "the link is damaged: "},
      {std::string(kPage) + "#level=%%%", true, "", "the link is damaged: "},
      {good.substr(0, good.size() - 40), true, "", "the link is damaged: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    CardRun page;
    // Open answers whether the address holds a level part, not whether the level is good: a
    // damaged link also returns true and shows the card, with its refusal.
    EXPECT_EQ(page.card->Open(c.address), c.shown);
    EXPECT_EQ(page.Shown(editor::kSharedLevelCard), c.shown);
    if (!c.shown) continue;
    const bool offered = !c.levelName.empty();
    // Fatal, because the checks on an offered level dereference offered().
    ASSERT_EQ(page.card->offered().has_value(), offered);
    EXPECT_EQ(page.Shown("btnSharedPlay"), offered);
    EXPECT_EQ(page.Shown("btnSharedKeep"), offered);
    EXPECT_TRUE(page.Shown("btnSharedCancel"));
    if (offered) {
      EXPECT_EQ(page.card->offered()->level, Duel(c.levelName));
      EXPECT_EQ(page.card->levelName->text(), c.levelName);
    } else {
      EXPECT_EQ(page.card->title->text(), "This link holds no level that can be played");
      // rfind from position 0 can match only at the start, which makes this a starts-with test.
      EXPECT_EQ(page.card->detail->text().rfind(c.detailStart, 0), 0u) << page.card->detail->text();
    }
    page.Click("btnSharedCancel");
    EXPECT_FALSE(page.Shown(editor::kSharedLevelCard));
    EXPECT_TRUE(page.Shown("MainMenu"));
  }
}

TEST(SharedLevelCard, KeepWritesTheLevelAmongTheCustomLevelsOnly) {
  // The last two names would lead out of the folder if used as paths. The level must keep its name
  // exactly, while its file lands under levels/.
  for (const std::string name : {"From a friend", "../../../outside", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    CardRun page;
    // Taken before Open, so that a file written by merely showing the card would count as added
    // too.
    const std::vector<std::string> before = FilesUnder(page.folder.path());
    ASSERT_TRUE(page.card->Open(LinkTo(Duel(name))));
    page.Click("btnSharedKeep");
    EXPECT_EQ(page.card->detail->text(), "Kept among your custom levels");
    EXPECT_FALSE(page.Shown("btnSharedKeep")) << "kept once";

    std::vector<std::string> problems;
    const auto kept = page.session->customLevels->List(problems);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, name);
    std::vector<std::string> after = FilesUnder(page.folder.path());
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    EXPECT_EQ(added, std::vector<std::string>{"levels/" + kept[0].file});
  }
}

TEST(SharedLevelCard, PlayStartsTheLevelAndLeavingComesBackToTheMenu) {
  CardRun page;
  ASSERT_TRUE(page.card->Open(LinkTo(Duel("From a friend"))));
  auto& campaign = *page.run.manager->GetComponent<game::TheManager>();
  // Read before play and compared at the end: a level from a link must leave the campaign's
  // progress as it was.
  const std::string progress = campaign.Progress();
  page.Click("btnSharedPlay");
  EXPECT_FALSE(page.run.menu->activeSelf());
  ASSERT_NE(campaign.LevelLoaded(), nullptr);
  EXPECT_EQ(campaign.LevelLoaded()->name(), "From a friend");
  page.scene.Frame(0.05f);
  campaign.MainMenu();
  page.scene.Frame(0.05f);
  EXPECT_TRUE(page.Shown("MainMenu"));
  EXPECT_FALSE(page.Shown(editor::kSharedLevelCard)) << "offered once";
  EXPECT_EQ(campaign.Progress(), progress);
}

// The page copies the data folder to the browser's storage on every change: the custom
// levels' writes and deletions reach it too.
TEST(SharedLevelCard, KeptLevelsReachWhatKeepsTheDataFolder) {
  CardRun page;
  int changes = 0;
  // Set after the run is built, so writes during setup are not counted; Open and Keep together
  // must report exactly one change.
  page.scene.storage().SetOnChange([&] { ++changes; });
  ASSERT_TRUE(page.card->Open(LinkTo(Duel("From a friend"))));
  page.Click("btnSharedKeep");
  EXPECT_EQ(changes, 1);
}

}  // namespace

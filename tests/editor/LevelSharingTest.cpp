// Sharing a level: the link the platform gets opens as the same level, the file handed out
// is the level's, and the player's line says what happened.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/LevelFixtures.h"
#include "content/LevelWriter.h"
#include "content/Run.h"
#include "editor/CustomLevels.h"
#include "editor/CustomLevelsPage.h"
#include "editor/CustomPageBuilder.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorSession.h"
#include "editor/LevelSharing.h"
#include "editor/ShareLink.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using engine::FileExchange;

namespace {

// A page of the tests' own, so that the links checked here do not depend on the default page.
constexpr std::string_view kPage = "https://example.org/conquista/";

// The level a link holds, or a failure naming why not.
content::LevelData Opened(const std::string& link) {
  std::string error;
  std::optional<editor::SharedLevel> shared = editor::OpenShareLink(link, error);
  // An ASSERT cannot be used in a function that returns a value. The exception ends the test
  // instead, and the framework reports it with the reason.
  if (!shared) throw std::runtime_error("the link does not open: " + error);
  return shared->level;
}

// Plays a platform that shares or not, and hands out files or not, and checks the line told to the
// player against what really went out.
TEST(LevelSharing, SaysWhereTheLinkAndTheFileWent) {
  enum class Sharer { kSheet, kClipboard, kFailing, kNone };
  struct Case {
    Sharer sharer;
    // canHand is what the platform can do and handFile what the caller asks for. A file goes out
    // only when both are true.
    bool canHand, handFile;
    std::string said;
  };
  // The two halves are independent: in the fourth case the link fails and the file is still saved.
  // The bytes C2 B7 are the middle dot in UTF-8.
  const Case cases[] = {
      {Sharer::kSheet, true, false, "Link shared"},
      {Sharer::kClipboard, false, true, "Link copied to the clipboard"},
      {Sharer::kClipboard, true, true,
       "Link copied to the clipboard \xC2\xB7 Level saved to /downloads/My level.json"},
      {Sharer::kFailing, true, true,
       "The level could not be shared \xC2\xB7 Level saved to /downloads/My level.json"},
      {Sharer::kNone, false, true, "The level could not be shared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    engine::Scene scene;
    scene.log().SetEcho(false);
    std::string sharedTitle, handedName, handedBytes;
    if (c.sharer != Sharer::kNone)
      scene.files().SetLinkSharer([&](std::string_view title, std::string_view) {
        // Noted before the throw, so that the title can be checked in the failing case too.
        sharedTitle = title;
        if (c.sharer == Sharer::kFailing) throw std::runtime_error("no clipboard");
        return c.sharer == Sharer::kSheet ? FileExchange::LinkShared::kSheet
                                          : FileExchange::LinkShared::kClipboard;
      });
    if (c.canHand)
      scene.files().SetOffer([&](std::string_view name, std::string_view bytes) {
        // Copied into strings, since the views need not outlast the call.
        handedName = name;
        handedBytes = bytes;
        return "/downloads/" + handedName;
      });
    const content::LevelData level = Duel("My level");
    EXPECT_EQ(editor::ShareLevel(scene, level, kPage, c.handFile), c.said);

    const std::string& link = scene.files().lastSharedLink();
    // The level travels after the "#", in the page's fragment.
    EXPECT_EQ(link.rfind(std::string(kPage) + "#level=", 0), 0u) << link;
    // Checked in each case, also where the sharer throws or there is none: the link is kept
    // whether or not anyone took it.
    EXPECT_EQ(Opened(link), level);
    if (c.sharer != Sharer::kNone) {
      EXPECT_EQ(sharedTitle, "My level");
    }
    // In the first case the platform could take a file but none was asked for, so nothing may have
    // been handed over.
    if (!(c.canHand && c.handFile)) {
      EXPECT_TRUE(handedName.empty());
      continue;
    }
    EXPECT_EQ(handedName, "My level.json");
    std::string error;
    // Reads the handed bytes as a level file and compares whole levels, not the text.
    std::optional<content::LevelData> handed = content::ParseLevel(handedBytes, "file", error);
    ASSERT_TRUE(handed) << error;
    EXPECT_EQ(*handed, level);
  }
}

// The refusal comes before the sharer is called: the count stays at 0 and no link is kept.
TEST(LevelSharing, ALevelTheCheckerRefusesIsNotShared) {
  engine::Scene scene;
  scene.log().SetEcho(false);
  int shares = 0;
  scene.files().SetLinkSharer([&](std::string_view, std::string_view) {
    ++shares;
    return FileExchange::LinkShared::kClipboard;
  });
  content::LevelData level = Duel("Broken");
  level.bases[1].radius = -1;
  const std::string said = editor::ShareLevel(scene, level, kPage, true);
  EXPECT_EQ(said.rfind("The level could not be shared: ", 0), 0u) << said;
  EXPECT_NE(said.find("radius"), std::string::npos) << "the checker's line: " << said;
  EXPECT_EQ(shares, 0);
  EXPECT_TRUE(scene.files().lastSharedLink().empty());
}

// A variable that is set but empty counts as not set and gives the default page.
TEST(LevelSharing, TheWindowsLinksOpenOnThePageItsSettingNames) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string page;
  };
  const Case cases[] = {
      {{}, std::string(editor::kDefaultSharePage)},
      {{{"CONQUISTA_SHARE_PAGE", ""}}, std::string(editor::kDefaultSharePage)},
      {{{"CONQUISTA_SHARE_PAGE", "https://example.org/c/"}}, "https://example.org/c/"},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::SharePage(FakeEnvironment(c.environment)), c.page);
}

// Through the run's own wiring: the editor's Share and the Custom page's Share button.
struct SharingRun {
  SharingRun() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    // Set before the run is built. It takes the link and reports the clipboard, so no real one is
    // needed.
    scene.files().SetLinkSharer(
        [](std::string_view, std::string_view) { return FileExchange::LinkShared::kClipboard; });
    run = content::BuildRun(scene, art(), {Duel("Galicia")});
    session = editor::BuildEditor(scene, art(), run).GetComponent<editor::EditorSession>();
    scene.Frame(0);
  }
  static const content::Art& art() {
    static const content::Art shared = content::MakeArt();
    return shared;
  }

  // No callback of the run failed on the way.
  ~SharingRun() { EXPECT_FALSE(scene.log().Contains("Error in")) << "see the log"; }

  // Declared first, so the variable is set before the constructor builds the run, and is lifted
  // only after the scene is gone.
  ScopedVariable page{"CONQUISTA_SHARE_PAGE", "https://example.org/run/"};
  TempDir folder;
  engine::Scene scene;
  content::Run run;
  editor::EditorSession* session = nullptr;
};

TEST(LevelSharing, TheEditorAndTheCustomPageShareTheirLevel) {
  SharingRun sharing;
  sharing.session->Open(Duel("Edited"), "");
  sharing.scene.Frame(0);
  // Presses the button through its callback, so the share runs through what the builder connected
  // and not through a function of the test.
  sharing.scene.Find("btnEditorShare")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(sharing.scene.files().lastSharedLink().rfind("https://example.org/run/#level=", 0), 0u);
  EXPECT_EQ(Opened(sharing.scene.files().lastSharedLink()), Duel("Edited"));
  EXPECT_EQ(sharing.session->shareNotice, "Link copied to the clipboard");
  sharing.scene.Frame(0);
  const engine::GameObject* notice = sharing.scene.Find("EditorNotice");
  ASSERT_NE(notice, nullptr) << "the editor tells how the share went";
  EXPECT_EQ(notice->GetComponentInChildren<engine::Text>()->text(), "Link copied to the clipboard");
  // Goes back to the menu, where the buttons of the second half are.
  sharing.session->Close();

  std::string error;
  // Written straight into the custom levels, so the page has one to list that did not come from
  // the editor.
  ASSERT_TRUE(
      sharing.session->customLevels->Write(content::WriteLevel(Duel("Kept")), "a test", error))
      << error;
  // The order matters: each press brings up the page that holds the next button.
  for (const char* button : {"btnPlay", "btnCustom", "btnCustomShare1"})
    sharing.scene.Find(button)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Opened(sharing.scene.files().lastSharedLink()), Duel("Kept"));
  auto& page =
      *sharing.run.menu->FindChild(editor::kCustomPanel)->GetComponent<editor::CustomLevelsPage>();
  EXPECT_EQ(page.notice->text(), "Link copied to the clipboard");
  EXPECT_TRUE(page.notice->gameObject().activeSelf());
}

}  // namespace

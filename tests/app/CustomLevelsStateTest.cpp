// The state line's view of the custom levels page and of a shared level's card, which the
// browser tests read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/StateLine.h"
#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/LevelWriter.h"
#include "content/Run.h"
#include "editor/CustomLevels.h"
#include "editor/CustomPageBuilder.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorSession.h"
#include "editor/SharedLevelCard.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

using nlohmann::ordered_json;

// Puts the campaign run and the editor in one scene, stores a level named Mine, then presses
// buttons through their handlers and compares the "custom" part of the state line after each step.
// The scene carries over from step to step, so every expectation rests on the presses before it:
// nothing open, the delete question up, the question answered no, and last a card given a link it
// cannot read.
TEST(CustomLevelsState, TellsThePageAndTheCard) {
  TempDir folder;
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetDataDirectory(folder.path());
  const content::Art art = content::MakeArt();
  content::Run run = content::BuildRun(scene, art, {Duel("Galicia")});
  auto& session = *editor::BuildEditor(scene, art, run).GetComponent<editor::EditorSession>();
  scene.Frame(0);
  std::string error;
  ASSERT_TRUE(session.customLevels->Write(content::WriteLevel(Duel("Mine")), "a test", error));
  auto custom = [&] { return app::StateLine(scene, 0, nullptr, {})["custom"]; };
  EXPECT_EQ(custom(), (ordered_json{{"page", nullptr}, {"card", nullptr}}));

  // No frame runs between these presses, so each handler must take effect at once for the next
  // button to work.
  for (const char* button : {"btnPlay", "btnCustom", "btnCustomDelete1"})
    scene.Find(button)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(custom()["page"], (ordered_json{{"levels", ordered_json::array()},
                                            {"page", 1},
                                            {"pages", 1},
                                            {"notice", nullptr},
                                            {"deleting", "Mine"}}))
      << "the list waits behind the question";
  scene.Find("btnCustomNo")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(custom()["page"]["levels"], ordered_json::array({"Mine"}));

  auto& card =
      *run.menu->FindChild(editor::kSharedLevelCard)->GetComponent<editor::SharedLevelCard>();
  // Open returns true even for an unreadable link: the card comes up without a level and with a
  // detail saying why.
  ASSERT_TRUE(card.Open("https://example.org/#level=%%%"));
  const ordered_json refused = custom()["card"];
  EXPECT_EQ(refused["level"], nullptr);
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the reason free.
  EXPECT_EQ(refused["detail"].get<std::string>().rfind("the link is damaged: ", 0), 0u) << refused;
}

// The editor in the state line: what a scenario or the page reads to find and tap its bases.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/EditorState.h"
#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/Run.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorSession.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// Opens levels in an editor session within a scene and checks the JSON that app::EditorState reads
// from it. EditorRun sets up the scene, the run and the session, and its Input() plays one frame
// with the given touches. The taps are aimed at the screen points that the state itself reports,
// so those points and the editor's picking are tested against each other. SharedArt() makes the
// art on first use and keeps it until the program ends, so it outlives each EditorRun.
const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

struct EditorRun {
  EditorRun() {
    scene.log().SetEcho(false);
    scene.screen().SetSize(1280, 720);
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(), {Duel("Galicia")});
    session = editor::BuildEditor(scene, SharedArt(), run).GetComponent<editor::EditorSession>();
    scene.Frame(0);
  }

  // Clears the touches after the frame, so that a later frame does not meet the same Began or
  // Ended again. An empty list simply lets one frame pass, as the tests do after Open and Close.
  void Input(const std::vector<engine::Touch>& touches) {
    scene.input().SetFrame(touches, 0);
    scene.Frame(1.0f / 60);
    scene.input().SetFrame({}, 0);
  }

  // Members are destroyed in reverse order, so the folder outlasts the scene that stores its data
  // there.
  TempDir folder;
  engine::Scene scene;
  content::Run run;
  editor::EditorSession* session = nullptr;
};

TEST(EditorState, ListsTheBasesWhereATapFindsThemAndIsNullWhileClosed) {
  EditorRun editing;
  EXPECT_TRUE(app::EditorState(editing.scene).is_null()) << "not opened yet";
  content::LevelData level = Duel("Trio");
  level.bases[2].ability = "DEFENSA";
  editing.session->Open(level, "");
  editing.Input({});

  nlohmann::ordered_json state = app::EditorState(editing.scene);
  ASSERT_FALSE(state.is_null());
  EXPECT_EQ(state["open"], true);
  EXPECT_EQ(state["name"], "Trio");
  ASSERT_EQ(state["bases"].size(), 3u);
  EXPECT_EQ(state["bases"][0]["owner"], "Jugador1");
  EXPECT_EQ(state["bases"][1]["owner"], "IA1");
  EXPECT_TRUE(state["bases"][2]["owner"].is_null());
  EXPECT_EQ(state["bases"][2]["ability"], "DEFENSA");
  EXPECT_TRUE(state["bases"][0]["ability"].is_null());
  EXPECT_TRUE(state["selected"].is_null());
  EXPECT_FALSE(state["canUndo"]);

  // Each base's screen point is where a finger finds it.
  for (const char* name : {"B3", "B1", "B2"}) {
    // Read again for each base, so the tap uses the view as the previous selection left it.
    state = app::EditorState(editing.scene);
    Vec2 at;
    for (const auto& base : state["bases"])
      if (base["name"] == name) at = {float(base["screen"][0]), float(base["screen"][1])};
    // A tap takes two frames, finger down and then up at the same point.
    editing.Input({{0, at, {}, TouchPhase::Began}});
    editing.Input({{0, at, {}, TouchPhase::Ended}});
    EXPECT_EQ(app::EditorState(editing.scene)["selected"], name);
  }
  EXPECT_EQ(app::EditorState(editing.scene)["bases"].size(), 3u) << "the taps added nothing";

  editing.session->Close();
  editing.Input({});
  EXPECT_TRUE(app::EditorState(editing.scene).is_null());
}

TEST(EditorState, TheCheckLinesNameTheirBases) {
  EditorRun editing;
  content::LevelData level = Duel("Broken");
  // Names count from 1, so bases[1] is the B2 expected below, and this one bad value must give
  // exactly one check line.
  level.bases[1].radius = -1;
  editing.session->Open(level, "");
  editing.Input({});
  const nlohmann::ordered_json check = app::EditorState(editing.scene)["check"];
  ASSERT_EQ(check.size(), 1u);
  EXPECT_EQ(check[0]["error"], true);
  EXPECT_EQ(check[0]["bases"], nlohmann::ordered_json::array({"B2"}));
}

}  // namespace

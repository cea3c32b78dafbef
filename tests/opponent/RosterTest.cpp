// The roster: victory comes one frame after the last computer player is beaten.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/Run.h"
#include "opponent/EnemyManager.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"

using engine::GameObject;

namespace {

namespace fs = std::filesystem;

// Builds a level with the human on B0 and one computer player on each further base, then takes it
// past its opening so that a test starts in play. Tests provoke a defeat by handing a base to the
// human with DuenioBase1 and watch its effects frame by frame.
class RosterTest : public ::testing::Test {
 protected:
  // gtest constructs fixtures without arguments, hence the default; EmptyRosterTest passes 0
  // instead.
  explicit RosterTest(int opponents = 2) {
    // The random suffix keeps test processes that run at the same time out of each other's folder,
    // which the destructor deletes.
    folder =
        fs::temp_directory_path() / ("conquista-roster-" + std::to_string(std::random_device{}()));
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder);
    content::LevelData level;
    level.name = "Galicia";
    level.teams.push_back(
        {.name = "Jugador1", .human = true, .color = {0, 0, 1, 1}, .firstBase = "B0"});
    level.bases.push_back({.name = "B0", .position = {0, 0}});
    for (int i = 1; i <= opponents; ++i) {
      std::string base = "B" + std::to_string(i);
      level.teams.push_back({.name = "IA" + std::to_string(i),
                             .color = {1, 0.5f, 0, 1},
                             .firstBase = base,
                             .TimeThink = 1000});  // they never move on their own here
      level.bases.push_back({.name = base, .position = {4.0f * float(i), 0}});
    }
    run = content::BuildRun(scene, art, {level});
    scene.Frame(0);
    content::StartLevel(run, *run.levels[0]);
    scene.Frame(0);
    // Normalised time 2 lies beyond the end of the state, which is at 1, so the opening is over
    // without spending game time on it. The zero-length frame after it lets the director see that.
    director()->InitialAnimation->Play("Opening", 0, 2);
    scene.Frame(0);
  }
  ~RosterTest() override { fs::remove_all(folder); }

  game::GameManager* director() {
    return scene.Find("GameManager")->GetComponent<game::GameManager>();
  }
  game::Base& B(const char* name) { return *scene.Find(name)->GetComponent<game::Base>(); }
  game::IAADICIONAL& AI(const char* name) {
    return *scene.Find(name)->GetComponent<game::IAADICIONAL>();
  }

  fs::path folder;
  engine::Scene scene;
  content::Art art = content::MakeArt();
  content::Run run;
};

class EmptyRosterTest : public RosterTest {
 protected:
  EmptyRosterTest() : RosterTest(0) {}
};

}  // namespace

// The last defeat takes three frames to show: vencido in the first, OthersDefeated in the second,
// the active CVictoria object in the third.
TEST_F(RosterTest, VictoryOneFrameAfterTheSecondDefeat) {
  GameObject& human = *scene.Find("Jugador1");
  B("B1").DuenioBase1(human);
  scene.Frame(0.1f);
  EXPECT_TRUE(AI("IA1").vencido);
  EXPECT_FALSE(director()->OthersDefeated()) << "one computer player is still in";
  B("B2").DuenioBase1(human);
  scene.Frame(0.1f);
  EXPECT_TRUE(AI("IA2").vencido);
  EXPECT_FALSE(director()->OthersDefeated()) << "removed in the late step, raised the next frame";
  scene.Frame(0.1f);
  EXPECT_TRUE(director()->OthersDefeated());
  scene.Frame(0.1f);
  EXPECT_TRUE(director()->CVictoria->activeSelf());
  EXPECT_TRUE(scene.log().Contains("Bien jugado, he perdido - IA1"));
  EXPECT_TRUE(scene.log().Contains("Bien jugado, he perdido - IA2"));
}

// The zero-length frames of the fixture are enough to raise OthersDefeated; CVictoria follows one
// frame later, as it does after a real defeat.
TEST_F(EmptyRosterTest, LevelWithoutOpponentsIsWonAtOnce) {
  EXPECT_TRUE(director()->OthersDefeated());
  scene.Frame(0.1f);
  EXPECT_TRUE(director()->CVictoria->activeSelf());
}

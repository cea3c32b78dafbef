// The tutorials as a player meets them: from the main menu's Tutorial button through the
// guided battle, the abilities screen and the third tutorial back to the main menu, by
// taps and clicks alone, in the player's language.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayRecorder.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

json Touch(int frame, const char* target) {
  return {{"frame", frame}, {"touch", target}};
}
json Click(int frame, const char* target) {
  return {{"frame", frame}, {"click", target}};
}

// At 20 frames a second: the first battle's opening ends at frame 32, the abilities
// screen's about frame 212, the third tutorial's about frame 268.
json Chain() {
  json actions = json::array({
      Click(2, "btnTutorial"),
      Touch(40, "BaseAliada"),         // step 1, and the base is selected
      Touch(44, "SliderLanzamiento"),  // step 2: the slider jumps to its middle
      Touch(48, "BaseNeutral"),        // step 3 once the launch takes it
      Touch(120, "BaseNeutral"),
      Touch(123, "BaseEnemiga"),  // step 4: the enemy falls
      Click(190, "btnMainMenuVictory"),
  });
  int frame = 215;
  for (const char* ability :
       {"btnGeneration", "btnAttack", "btnInfinite", "btnDefense", "btnVelocity"}) {
    actions.push_back(Click(frame, ability));
    frame += 3;
  }
  actions.push_back(Click(235, "_btnExit"));
  // The third tutorial: out from the camp through the attack bases, then on the fortress.
  const std::pair<const char*, const char*> moves[] = {
      {"Campamento", "Molino"}, {"Campamento", "Atalaya"}, {"Molino", "Faro"},
      {"Atalaya", "Vado"},      {"Molino", "Ermita"},      {"Faro", "Torre"},
      {"Vado", "Cantera"},      {"Ermita", "Aldea"},       {"Cantera", "Puerto"},
      {"Aldea", "Fortaleza"},   {"Torre", "Fortaleza"},    {"Puerto", "Fortaleza"}};
  frame = 280;
  for (auto [from, to] : moves) {
    actions.push_back(Touch(frame, from));
    actions.push_back(Touch(frame + 3, to));
    frame += 60;
  }
  actions.push_back(Click(1000, "btnMainMenuVictory"));
  return {
      {"start", "menu"},    {"dt", 0.05},
      {"frames", 1002},     {"language", "Spanish"},
      {"actions", actions}, {"dump", {3, 39, 41, 45, 52, 80, 180, 195, 214, 231, 240, 990, 1002}}};
}

// The state lines a scenario prints, by frame.
std::map<int, json> LinesByFrame(const json& scenarioJson) {
  std::string error;
  auto scenario = app::ParseScenario(scenarioJson.dump(), "chain.json", error);
  EXPECT_TRUE(scenario) << error;
  std::map<int, json> at;
  if (!scenario) return at;
  std::ostringstream out;
  EXPECT_EQ(app::RunScenario(*scenario, out, error), 0) << error;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    json state = json::parse(line);
    at[state["frame"].get<int>()] = state;
  }
  return at;
}

struct Folder {
  Folder()
      : path(fs::temp_directory_path() /
             ("conquista-chain-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

}  // namespace

TEST(TutorialChain, FromTheMainMenuThroughAllThreeTutorialsAndBackByTapsAndClicks) {
  std::map<int, json> at = LinesByFrame(Chain());
  ASSERT_EQ(at.size(), 13u);
  auto tutorial = [&](int frame) { return at[frame]["tutorial"]; };

  // The guided battle: one hint per step, in Spanish, each step completed by a tap.
  EXPECT_EQ(tutorial(3)["director"], "first");
  EXPECT_EQ(tutorial(3)["panels"], json::array()) << "no hint during the opening";
  EXPECT_THAT(at[3]["log"], Contains("Level 1 Tutorial"));
  EXPECT_EQ(tutorial(39)["panels"], json::array({"Step_TouchBase"}));
  EXPECT_EQ(at[39]["texts"]["Step_TouchBase/Text"], "Selecciona tu base");
  EXPECT_EQ(tutorial(41)["step"], 2);
  EXPECT_EQ(tutorial(41)["panels"],
            json::array({"Step_SliderSelector", "Step_SliderSelectorArrow"}));
  EXPECT_EQ(tutorial(45)["step"], 3);
  ASSERT_FALSE(at[52]["packets"].empty()) << "the launch on the neutral base flies";
  for (const json& packet : at[52]["packets"]) EXPECT_EQ(packet["from"], "BaseAliada");
  EXPECT_EQ(tutorial(80)["step"], 4);
  EXPECT_EQ(tutorial(80)["bases"][1]["owner"], "Jugador1") << "the neutral base";
  EXPECT_EQ(tutorial(180)["bases"][2]["owner"], "Jugador1") << "the enemy's base";
  EXPECT_EQ(at[180]["time_scale"], 0);
  EXPECT_EQ(at[180]["texts"]["btnMainMenuVictory"], "Continuar");

  // The abilities screen: the neutral panel after its opening, then each ability's.
  EXPECT_EQ(tutorial(195)["director"], "abilities");
  EXPECT_THAT(at[195]["log"], Contains("Level 2 Tutorial"));
  EXPECT_EQ(tutorial(214)["panels"], json::array({"_Iddle"}));
  EXPECT_EQ(tutorial(231)["visited"],
            json::array({"Generation", "Attack", "Infinite", "Defense", "Velocity"}));
  EXPECT_EQ(tutorial(231)["panels"], json::array({"_Velocity"}));
  EXPECT_EQ(at[231]["texts"]["_btnExit"], "Continuar");

  // The third tutorial: a real match, won, and nothing saved for it.
  EXPECT_EQ(at[240]["level"], "Tutorial");
  EXPECT_EQ(tutorial(240)["director"], nullptr);
  EXPECT_THAT(at[240]["log"], Contains("Level 3 Tutorial"));
  EXPECT_EQ(at[990]["match"]["victory"], true);
  std::vector<std::string> logged;
  for (const auto& [frame, state] : at)
    for (const json& line : state["log"]) logged.push_back(line);
  EXPECT_THAT(logged, Contains(StartsWith("Save no concedido")));
  EXPECT_THAT(logged, ::testing::Not(Contains(StartsWith("Error"))));

  // Back at the main menu, with nothing saved.
  const json& end = at[1002];
  EXPECT_EQ(end["level"], nullptr);
  EXPECT_EQ(end["tutorial"]["director"], nullptr);
  EXPECT_EQ(end["texts"]["btnPlay"], "Jugar");
  EXPECT_EQ(end["progress"], "Tutorial");
  EXPECT_EQ(end["packets"], json::array());
}

// The third tutorial is a match like a level's: entered from the abilities screen, it is
// recorded, and the recording plays back to the same end.
TEST(TutorialChain, TheThirdTutorialsFirstPlayIsRecordedAndReplaysToTheSameEnd) {
  Folder folder;
  json chain = Chain();
  chain["data_dir"] = folder.path.string();
  chain["frames"] = 995;  // past the victory, before the way back to the menu
  chain["actions"].erase(chain["actions"].size() - 1);
  chain["dump"] = {995};
  std::map<int, json> at = LinesByFrame(chain);
  ASSERT_EQ(at.size(), 1u);
  json played = at[995];
  ASSERT_EQ(played["match"]["victory"], true);

  const fs::path replays = folder.path / app::ReplayRecorder::kFolder;
  std::vector<fs::path> files;
  if (fs::exists(replays))
    for (const auto& entry : fs::directory_iterator(replays)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "the guided battle and the abilities screen are no matches";
  json recorded = json::parse(std::ifstream(files[0]));
  EXPECT_EQ(recorded["level"], "Tutorial");

  app::Options options;
  options.replay = files[0].string();
  std::ostringstream out;
  std::string error;
  ASSERT_EQ(app::RunReplayHeadless(options, out, error), 0) << error;
  json replayed = json::parse(out.str());
  for (json* line : {&played, &replayed}) {
    line->erase("frame");
    line->erase("log");  // the tutorials' lines came before
  }
  EXPECT_EQ(replayed, played);
}

// A level instance is laid out in the order a frame must run it: the bases, the human
// team (statistics, then controls), its launch panel, the computer teams, the director,
// then the pause, which reads the time scale the director's opening has set. Updates follow
// hierarchy order, so the layout is the frame order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixtures.h"
#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/PlayerStats.h"
#include "campaign/PauseControls.h"
#include "content/Art.h"
#include "content/Run.h"
#include "control/Controls.h"
#include "control/SliderLanzamiento.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"

namespace {

// One word per component of interest, in hierarchy then component order; runs of the same
// word fold into one.
void Walk(const engine::GameObject& object, std::vector<std::string>& order) {
  auto note = [&](const std::string& word) {
    if (order.empty() || order.back() != word) order.push_back(word);
  };
  for (size_t i = 0; i < object.componentCount(); ++i) {
    engine::Component& component = object.component(i);
    if (engine::ComponentCast<game::Base>(&component)) note("bases");
    if (engine::ComponentCast<game::PlayerStats>(&component))
      note(object.GetComponent<game::Controls>() ? "human statistics" : "computer statistics");
    if (engine::ComponentCast<game::Controls>(&component)) note("controls");
    if (engine::ComponentCast<game::SliderLanzamiento>(&component)) note("launch panel");
    if (engine::ComponentCast<game::IAADICIONAL>(&component)) note("computer player");
    if (engine::ComponentCast<game::GameManager>(&component)) note("director");
    if (engine::ComponentCast<game::PauseControls>(&component)) note("pause");
  }
  for (size_t i = 0; i < object.childCount(); ++i) Walk(object.child(i), order);
}

}  // namespace

TEST(FrameOrder, LevelIsBuiltInTheOrderAFrameRuns) {
  TempDir folder;
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetDataDirectory(folder.path());
  content::LevelData level = Duel("Mini");
  level.teams.push_back({.name = "IA2", .color = {0, 1, 0, 1}, .firstBase = "B3"});
  std::swap(level.teams[0], level.teams[2]);  // the human team is not first in the file
  content::Art art = content::MakeArt();
  content::Run run = content::BuildRun(scene, art, {level});
  scene.Frame(0);
  engine::GameObject& instance = content::StartLevel(run, *run.levels[0]);
  scene.Frame(0);

  std::vector<std::string> order;
  Walk(instance, order);
  EXPECT_THAT(order,
              testing::ElementsAre("bases", "human statistics", "controls", "launch panel",
                                   "computer statistics", "computer player", "computer statistics",
                                   "computer player", "director", "pause"));
  // Every first base had its type before its owner, so its team gained the ability.
  for (const char* team : {"Jugador1", "IA1", "IA2"}) {
    auto& stats = *scene.Find(team)->GetComponent<game::PlayerStats>();
    ASSERT_EQ(stats.BasesConquistadas().Count(), 1) << team;
    auto& first = *stats.BasesConquistadas().begin()->Get()->GetComponent<game::Base>();
    const std::string& type = first.Tipo();
    EXPECT_EQ(stats.Ataque(), type == "ATAQUE" ? 2 : 1) << team << " " << type;
    EXPECT_EQ(stats.Defensa(), type == "DEFENSA" ? 2 : 1) << team << " " << type;
    EXPECT_EQ(stats.Velocidad(), type == "VELOCIDAD" ? 2 : 1) << team << " " << type;
    EXPECT_EQ(first.Incremento(), type == "GENERACION" ? 3 : 1) << team << " " << type;
  }
}

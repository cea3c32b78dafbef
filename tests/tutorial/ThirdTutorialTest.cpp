// The third tutorial: a real battle on a map that teaches every ability, won for nothing
// saved, and left for the main menu.
#include "TutorialFixture.h"

#include <map>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "campaign/LevelRecords.h"
#include "campaign/TutorialInvitation.h"
#include "content/LevelFile.h"
#include "content/MenuBuilder.h"
#include "content/TutorialBuilder.h"
#include "opponent/IAADICIONAL.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

class ThirdTutorial : public ::testing::Test, public TutorialRun {
 protected:
  // The third tutorial as the abilities screen starts it.
  GameObject& Play() {
    campaign().LevelLoaded(run.tutorials.third);
    run.menu->SetActive(false);
    GameObject& instance = scene.Instantiate(*run.tutorials.third);
    instance.SetActive(true);
    Frames(1);
    return instance;
  }
};

}  // namespace

TEST(ThirdTutorialMap, EveryBaseCanBeReachedAndEachAbilityLiesOnTwoOrThreeNeutralBases) {
  content::LevelData level = content::ThirdTutorialLevel();
  EXPECT_EQ(level.name, "Tutorial") << "the campaign's first entry: winning it saves nothing";
  EXPECT_THAT(content::PlayabilityWarnings(level, "tutorial"), ElementsAre());
  ASSERT_EQ(level.teams.size(), 2u) << "the player and one computer opponent";
  EXPECT_GE(level.teams[1].TimeThink, 5) << "a slow one";
  std::map<std::string, int> neutral;
  for (const content::PlannedAbility& planned : content::ThirdTutorialAbilities()) {
    bool first =
        planned.base == level.teams[0].firstBase || planned.base == level.teams[1].firstBase;
    if (!first) ++neutral[planned.tipo];
  }
  EXPECT_EQ(content::ThirdTutorialAbilities().size(), level.bases.size()) << "every base planned";
  for (const char* tipo : {"ATAQUE", "DEFENSA", "VELOCIDAD", "GENERACION"}) {
    EXPECT_GE(neutral[tipo], 2) << tipo;
    EXPECT_LE(neutral[tipo], 3) << tipo;
  }
}

TEST_F(ThirdTutorial, ItsBasesCarryThePlannedAbilitiesWhateverTheDraw) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    scene.random().Seed(seed);
    GameObject& instance = Play();
    for (const content::PlannedAbility& planned : content::ThirdTutorialAbilities()) {
      GameObject* base = nullptr;
      for (GameObject* object : scene.FindGameObjectsWithTag("pentagonos"))
        if (object->name() == planned.base) base = object;
      ASSERT_NE(base, nullptr) << planned.base;
      EXPECT_EQ(base->GetComponent<game::Base>()->Tipo(), planned.tipo) << planned.base;
    }
    scene.Destroy(instance);
    Frames(1);
  }
}

TEST_F(ThirdTutorial, AVictorySavesNothingAndLeadsBackToTheMainMenu) {
  Play();
  Frames(60);  // past the opening
  GameObject& fortress = Object("Fortaleza");
  fortress.GetComponent<game::Base>()->DuenioBase1(Team("Jugador1"));
  Frames(3);  // the opponent gives up, the roster notices, the director ends it
  auto& director = *Object("GameManager").GetComponent<game::GameManager>();
  ASSERT_EQ(director.EstadoPartida, game::GameManager::kEnded);
  ASSERT_TRUE(director.CVictoria->activeSelf());
  EXPECT_EQ(campaign().Progress(), "Tutorial");
  EXPECT_THAT(Log(), ::testing::Contains(::testing::StartsWith("Save no concedido")));
  Click("btnMainMenuVictory");
  Frames(1);
  EXPECT_TRUE(run.menu->activeSelf());
  EXPECT_EQ(scene.Find(content::kThirdTutorialName), nullptr) << "its instance is gone";
  EXPECT_NE(scene.Find("btnPlay"), nullptr) << "the main panel it was started from";

  // The chain is finished: the invitations to it end, and the records keep that.
  EXPECT_FALSE(content::TutorialButton(*run.menu)
                   .gameObject()
                   .GetComponent<game::TutorialPulse>()
                   ->pulsing());
  Click("btnPlay");
  Frames(1);
  EXPECT_EQ(scene.Find("btnTutorialSuggestion"), nullptr);
  game::RecordsByLevel kept;
  EXPECT_EQ(game::ParseRecords(*scene.storage().ReadText(game::LevelRecords::kFile), kept),
            std::nullopt);
  EXPECT_TRUE(kept[content::kThirdTutorialName].completed);
}

// Restart, from the pause menu or from either end panel, plays the third tutorial afresh:
// a new clone of its template, the old instance gone and nothing saved.
TEST_F(ThirdTutorial, EachRestartButtonClonesItAfresh) {
  struct Way {
    const char* end;  // the base the player is given to end the match, or none
    const char* button;
  };
  for (Way way : {Way{nullptr, "btnBeguinAgain"}, Way{"Fortaleza", "btnRetryVictory"},
                  Way{"Campamento", "btnRetryDefeat"}}) {
    SCOPED_TRACE(way.button);
    engine::Ref<GameObject> old = Play();
    Frames(60);  // past the opening
    if (way.end == nullptr) {
      Click("btnPause");
    } else {
      GameObject& winner = Team(way.end == std::string("Fortaleza") ? "Jugador1" : "IA1");
      Object(way.end).GetComponent<game::Base>()->DuenioBase1(winner);
      Frames(3);
    }
    Click(way.button);
    Frames(1);
    EXPECT_FALSE(old) << "the old instance is gone";
    GameObject* playing = scene.Find(content::kThirdTutorialName);
    ASSERT_NE(playing, nullptr);
    EXPECT_NE(playing, run.tutorials.third);
    EXPECT_EQ(campaign().LevelLoaded(), run.tutorials.third);
    EXPECT_EQ(playing->FindChild("GameManager")->GetComponent<game::GameManager>()->EstadoPartida,
              game::GameManager::kPlaying);
    EXPECT_EQ(campaign().Progress(), "Tutorial");
    scene.Destroy(*playing);
    Frames(1);
  }
}

// The third tutorial: a real battle on a map that teaches every ability, won for nothing
// saved, and left for the main menu.
#include "TutorialFixture.h"

#include <algorithm>
#include <map>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/PlayerStats.h"
#include "campaign/LevelRecords.h"
#include "campaign/TutorialInvitation.h"
#include "content/LevelFile.h"
#include "content/MenuBuilder.h"
#include "content/TutorialBuilder.h"
#include "control/Controls.h"
#include "control/InfinityLauncherHability.h"
#include "localisation/ExtraText.h"
#include "opponent/IAADICIONAL.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/ThirdTutorialGuide.h"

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

// A guided line per new thing, one at a time and each once, in the order their moments
// come: the speed button as the match starts, cancelling when the player first selects a
// base, a blocked hit the first time one shows, the infinite launcher once it is ready.
TEST_F(ThirdTutorial, EachGuidedLineShowsOnceAtItsMoment) {
  Play();
  using Guide = game::ThirdTutorialGuide;
  auto& guide = *Object("GameManager").GetComponent<Guide>();
  auto& player = *Team("Jugador1").GetComponent<game::PlayerStats>();
  auto& controls = *Team("Jugador1").GetComponent<game::Controls>();
  auto& launcher = *Team("Jugador1").GetComponent<game::InfinityLauncherHability>();
  std::vector<Guide::Line> shown;
  std::vector<std::string> texts;
  auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const Guide::Line now = guide.showing();
      int active = 0;
      for (const auto& line : guide.lines) active += line->activeSelf() ? 1 : 0;
      ASSERT_EQ(active, now == Guide::kLineCount ? 0 : 1) << "one line at a time";
      if (now == Guide::kLineCount || (!shown.empty() && shown.back() == now)) continue;
      shown.push_back(now);
      texts.push_back(
          guide.lines[size_t(now)]->FindChild("Text")->GetComponent<engine::Text>()->text());
    }
  };
  watch(40);  // the opening, 1.25 s
  EXPECT_THAT(shown, ElementsAre()) << "nothing over the opening";
  watch(16);
  EXPECT_THAT(shown, ElementsAre(Guide::kSpeed));
  GameObject& camp = Object("Campamento");
  controls.ControlSeleccion(camp, player.BasesConquistadas());  // selected
  watch(1);
  controls.ControlSeleccion(camp, player.BasesConquistadas());  // and let go
  Object("Molino").GetComponent<game::Base>()->ShowBlocked();
  ASSERT_FALSE(launcher.ready());
  watch(32 * 13);
  EXPECT_THAT(shown, ElementsAre(Guide::kSpeed, Guide::kCancel, Guide::kBlocked))
      << "each waits for the one before";
  watch(32 * 14);  // the launcher is ready 21 s into the match
  ASSERT_TRUE(launcher.ready());
  EXPECT_THAT(shown, ElementsAre(Guide::kSpeed, Guide::kCancel, Guide::kBlocked, Guide::kLauncher));
  controls.ControlSeleccion(camp, player.BasesConquistadas());
  Object("Atalaya").GetComponent<game::Base>()->ShowBlocked();
  watch(32 * 8);
  EXPECT_EQ(shown.size(), 4u) << "each line once";
  EXPECT_THAT(texts,
              ElementsAre(std::string(game::ExtraTextIn(game::ExtraText::kGuideSpeed, 2)),
                          std::string(game::ExtraTextIn(game::ExtraText::kGuideCancel, 2)),
                          std::string(game::ExtraTextIn(game::ExtraText::kGuideBlocked, 2)),
                          std::string(game::ExtraTextIn(game::ExtraText::kGuideLauncher, 2))));
}

// The banner covers no base as the tutorial starts, on the common screen shapes and a
// phone's, and no finger lands on it.
TEST_F(ThirdTutorial, TheGuidedLinesCoverNoBaseAndTakeNoTouch) {
  const content::LevelData level = content::ThirdTutorialLevel();
  struct Screen {
    int width, height;
  };
  for (Screen size :
       {Screen{1024, 768}, Screen{1920, 1080}, Screen{2520, 1080}, Screen{2532, 1170}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    scene.screen().SetSize(size.width, size.height);
    GameObject& instance = Play();
    Frames(2);
    auto* camera =
        scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
    const float pixelsPerUnit = float(size.height) / (2 * camera->orthographicSize());
    auto& guide = *Object("GameManager").GetComponent<game::ThirdTutorialGuide>();
    for (const auto& line : guide.lines) {
      SCOPED_TRACE(line->name());
      const engine::Rect rect = line->GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_GE(rect.min.y, 0);
      EXPECT_LE(rect.max.y, float(size.height));
      for (const content::LevelBase& base : level.bases) {
        const engine::Vec2 at = camera->WorldToScreenPoint(base.position);
        const engine::Vec2 nearest{std::clamp(at.x, rect.min.x, rect.max.x),
                                   std::clamp(at.y, rect.min.y, rect.max.y)};
        const float r = base.radius * pixelsPerUnit;
        EXPECT_GE((nearest - at).LengthSquared(), r * r) << base.name;
      }
      std::vector<engine::Graphic*> parts;
      line->GetComponentsInChildren(parts, true);
      for (engine::Graphic* part : parts)
        EXPECT_FALSE(part->raycastTarget) << part->gameObject().name();
    }
    scene.Destroy(instance);
    Frames(1);
  }
}

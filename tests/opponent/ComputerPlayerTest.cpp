// The computer player: its turns, its choice of origin and target, its defeat.
#include "battle/BattleFixture.h"
#include "battle/GameManager.h"
#include "opponent/IAADICIONAL.h"
#include "platform/anim/ParticleEffect.h"

using engine::GameObject;
using game::IAADICIONAL;
using ::testing::ElementsAre;

namespace {

// Tests either step time, to check when turns fall, or call PiensaToque directly, to check only
// what a turn chooses. Arm needs the director built by the constructor, and the home base must
// exist before Arm runs, as it is claimed inside it.
class ComputerPlayerTest : public BattleFixture {
 protected:
  ComputerPlayerTest() {
    director = &scene.CreateObject("GameManager");
    director->SetActive(false);  // only its match state is read
    director->AddComponent<game::GameManager>();
  }

  // Red (or a fresh team) becomes a computer player with `home` as its first base.
  IAADICIONAL& Arm(GameObject& home, float think = 2.0f, GameObject* team = nullptr) {
    if (team == nullptr) team = red;
    auto& player = team->AddComponent<IAADICIONAL>();
    player.BaseInicial = home;
    player.TimeThink = think;
    player.GM = *director;
    player.Phisics = scene.CreateObject(team->name() + "Hud");
    // The zero-length frame leaves Timer at 0, so the first HalfSeconds(1) afterwards reads 0.5.
    scene.Frame(0);  // claims its first base
    return player;
  }
  GameObject& NewTeam(const std::string& name) {
    return content::BuildTeam(
        scene, level, {.name = name, .color = {1, 0, 0, 1}, .sprite = {}, .emblem = {}}, art);
  }
  // Frames of half a second of game time.
  void HalfSeconds(int count) {
    // 0.25 s per frame at scale 2 gives 0.5 s, which floats add up exactly, so timers can be
    // compared for equality. The scale stays at 2 after the call.
    scene.time().SetTimeScale(2);
    for (int i = 0; i < count; ++i) scene.Frame(0.25f);
  }

  GameObject* director;
};

}  // namespace

TEST_F(ComputerPlayerTest, TurnsComeWhenTheTimerExceedsTimeThinkAndAMoveTakesTwo) {
  GameObject& home = AddBase("home", {0, 0}, 100);
  GameObject& prey = AddBase("prey", {4, 0}, 20, nullptr, "ATAQUE");
  IAADICIONAL& player = Arm(home);
  EXPECT_EQ(B(home).DuenioBase1(), red);
  std::vector<float> timers;
  for (int frame = 0; frame < 5; ++frame) {
    HalfSeconds(1);
    timers.push_back(player.Timer());
  }
  // A turn needs Timer strictly above TimeThink, checked before the frame's time is added: 2.0
  // after the fourth frame is not above 2, and 2.5 is only reached at the end of the fifth, so the
  // sixth takes the turn.
  EXPECT_THAT(timers, ElementsAre(0.5f, 1.0f, 1.5f, 2.0f, 2.5f));
  EXPECT_EQ(player.PuntoOrigen(), nullptr);
  HalfSeconds(1);  // the sixth frame takes the turn and adds nothing
  EXPECT_EQ(player.Timer(), 0);
  EXPECT_EQ(player.PuntoOrigen(), &home) << "a thinking turn selects the origin";
  EXPECT_EQ(player.MejorDestino(), &prey);
  EXPECT_TRUE(B(home).OrigenParticle->isPlaying());
  EXPECT_EQ(B(home).OrigenParticle->settings().look.color.WithAlpha(1), S(*red).ColorEquipo())
      << "its selection shows in its own colour";
  // The troops change between the two turns to show which count is used: 14 / 5 truncates to 2,
  // whereas the 20 present while thinking would give 4.
  B(prey).Ntropas1(14);
  HalfSeconds(5);
  EXPECT_EQ(B(home).ContadorLanzamientoVigente(), 0) << "not yet";
  HalfSeconds(1);
  EXPECT_EQ(player.ValueLaunch, 2) << "a fifth of the target's troops at the execution turn";
  EXPECT_EQ(B(home).Destinoc1(), &prey);
  EXPECT_EQ(B(prey).DestinoParticle->settings().look.color.WithAlpha(1), S(*red).ColorEquipo());
  EXPECT_EQ(player.PuntoOrigen(), nullptr);
  EXPECT_EQ(player.MejorDestino(), nullptr);
}

// Frame 1 finds Timer at 0, which is not above 0, and adds 0.5; frame 2 finds 0.5, thinks and
// resets it. Frames 3 and 4 repeat this for the launch, which sends 20 / 5 = 4.
TEST_F(ComputerPlayerTest, WithTimeThinkZeroEverySecondFrameIsATurn) {
  GameObject& home = AddBase("home", {0, 0}, 100);
  GameObject& prey = AddBase("prey", {4, 0}, 20, nullptr, "ATAQUE");
  IAADICIONAL& player = Arm(home, 0.0f);
  HalfSeconds(1);
  EXPECT_EQ(player.Timer(), 0.5f);
  EXPECT_EQ(player.PuntoOrigen(), nullptr);
  HalfSeconds(1);
  EXPECT_EQ(player.Timer(), 0);
  EXPECT_EQ(player.MejorDestino(), &prey) << "the second frame thinks";
  HalfSeconds(1);
  EXPECT_EQ(B(home).Destinoc1(), nullptr);
  HalfSeconds(1);
  EXPECT_EQ(B(home).Destinoc1(), &prey) << "the fourth launches";
  EXPECT_EQ(player.ValueLaunch, 4);
}

// With 40 against 40 the earlier base wins. With 10 against 90 B is stronger, but it counts only
// while it has a target outside its own team: once U belongs to the team, A is chosen in spite of
// its 10 troops.
TEST_F(ComputerPlayerTest, OriginIsTheStrongestCandidateEarliestOnTies) {
  struct Case {
    int a, b;
    bool bReachesOnlyOwn;
    const char* origin;
  };
  int round = 0;
  for (Case c : {Case{40, 40, false, "A"}, {10, 90, true, "A"}, {10, 90, false, "B"}}) {
    std::string tag = std::to_string(round);
    // Rounds start 40 apart and the two pairs within a round 20 apart, against 4 from origin to
    // target. The second case relies on B not reaching T.
    float y = 40.0f * round++;
    GameObject& team = NewTeam("Player" + tag);
    GameObject& a = AddBase("A", {0, y}, c.a);
    GameObject& b = AddBase("B", {0, y + 20}, c.b);
    AddBase("T", {4, y}, 5, nullptr, "ATAQUE");
    GameObject& other = AddBase("U", {4, y + 20}, 5, nullptr, "ATAQUE");
    IAADICIONAL& player = Arm(a, 0, &team);
    // Given after Arm has claimed A, so A comes first both in creation and in ownership, whichever
    // order decides the tie.
    B(b).DuenioBase1(team);
    if (c.bReachesOnlyOwn) B(other).DuenioBase1(team);
    player.PiensaToque();
    ASSERT_NE(player.PuntoOrigen(), nullptr);
    EXPECT_EQ(player.PuntoOrigen()->name(), c.origin) << c.a << " " << c.b;
  }
}

// The cases fit a limit of origin troops times attack, limit included: 30 x 1 takes 30 but not 31,
// and 30 x 2 takes 60 but not 61.
TEST_F(ComputerPlayerTest, StrengthRuleAtItsLimit) {
  struct Case {
    int attack, enemy;
    bool taken;
  };
  int round = 0;
  for (Case c : {Case{1, 30, true}, {1, 31, false}, {2, 60, true}, {2, 61, false}}) {
    std::string tag = std::to_string(round);
    float y = 20.0f * round++;
    GameObject& team = NewTeam("Player" + tag);
    GameObject& home = AddBase("home" + tag, {0, y}, 30);
    GameObject& enemy = AddBase("enemy" + tag, {4, y}, c.enemy, blue, "ATAQUE");
    IAADICIONAL& player = Arm(home, 0, &team);
    S(team).Ataque(c.attack);
    player.PiensaToque();
    EXPECT_EQ(player.MejorDestino() == &enemy, c.taken) << c.attack << " vs " << c.enemy;
  }
}

TEST_F(ComputerPlayerTest, TargetsArePreferredByTypeThenQueryOrder) {
  struct Case {
    std::vector<std::pair<const char*, int>> targets;  // type, troops; in query order
    int chosen;
  };
  // In the first case GENERACION beats the earlier ATAQUE, and of the two GENERACION bases the
  // first wins although it holds 29 troops against 3. In the last, 500 troops are too many for an
  // origin of 100 and type "none" is not picked either, so there is no target.
  const Case cases[] = {
      {{{"ATAQUE", 5}, {"GENERACION", 29}, {"GENERACION", 3}}, 1},
      {{{"DEFENSA", 5}, {"VELOCIDAD", 5}}, 1},
      {{{"ATAQUE", 5}, {"ATAQUE", 5}}, 0},
      {{{"ATAQUE", 500}, {"none", 5}}, -1},
  };
  int round = 0;
  for (const Case& c : cases) {
    std::string tag = std::to_string(round);
    float y = 30.0f * round++;
    GameObject& team = NewTeam("Player" + tag);
    GameObject& home = AddBase("home" + tag, {0, y}, 100);
    std::vector<GameObject*> targets;
    for (size_t i = 0; i < c.targets.size(); ++i)
      targets.push_back(&AddBase("t" + tag + "_" + std::to_string(i), {3.0f, y + 2.5f * float(i)},
                                 c.targets[i].second, nullptr, c.targets[i].first));
    IAADICIONAL& player = Arm(home, 0, &team);
    player.PiensaToque();
    GameObject* expected = c.chosen >= 0 ? targets[size_t(c.chosen)] : nullptr;
    EXPECT_EQ(player.MejorDestino(), expected) << tag;
    EXPECT_EQ(player.PuntoOrigen(), expected != nullptr ? &home : nullptr) << tag;
  }
}

// With TimeThink 1 every fourth frame is a turn: Timer reads 0.5, 1.0, 1.5, then the turn resets
// it. The single frame after the owners change and the three that follow make up one such cycle.
TEST_F(ComputerPlayerTest, LostOriginDropsTheStoredTargetAndThinksAgain) {
  GameObject& home = AddBase("home", {0, 0}, 100);
  GameObject& prey = AddBase("prey", {4, 0}, 20, nullptr, "ATAQUE");
  GameObject& beyond = AddBase("beyond", {8, 0}, 20, nullptr, "ATAQUE");
  IAADICIONAL& player = Arm(home, 1.0f);
  HalfSeconds(4);  // thinks: home selected, prey stored
  ASSERT_EQ(player.PuntoOrigen(), &home);
  ASSERT_EQ(player.MejorDestino(), &prey);
  B(home).DuenioBase1(*blue);  // the origin is lost...
  B(prey).DuenioBase1(*red);   // ...and the target has become red's own
  HalfSeconds(1);
  EXPECT_EQ(player.PuntoOrigen(), nullptr) << "the clean-up drops the lost origin";
  HalfSeconds(3);  // the execution turn
  EXPECT_EQ(player.MejorDestino(), nullptr);
  EXPECT_EQ(player.PuntoOrigen(), nullptr) << "the target is not taken for an origin";
  HalfSeconds(4);  // the next due turn thinks again, from what red owns now
  EXPECT_EQ(player.PuntoOrigen(), &prey);
  EXPECT_EQ(player.MejorDestino(), &beyond) << "the player is not frozen";
}

TEST_F(ComputerPlayerTest, LosingTheLastBaseDefeatsItOnce) {
  GameObject& home = AddBase("home", {0, 0}, 100);
  IAADICIONAL& player = Arm(home);
  B(home).DuenioBase1(*blue);
  // More frames than the defeat itself needs, so a farewell logged on each frame would show in the
  // count below.
  Frames(3);
  EXPECT_TRUE(player.vencido);
  EXPECT_FALSE(player.playing());
  EXPECT_FALSE(player.Phisics->activeSelf());
  int lines = 0;
  for (const std::string& line : scene.log().lines())
    lines += line == "Bien jugado, he perdido - Red";
  EXPECT_EQ(lines, 1);
}

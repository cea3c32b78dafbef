// The first battle's packets and captures: damage is the packet's value whoever owns the
// base, never a critical roll, and a captured base keeps what the hit left.
#include "TutorialFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "tutorial/TropasTutorial1.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// Every draw would multiply damage by ten, were the packets to roll for a critical hit.
class CriticalEveryTime : public engine::RandomSource {
 public:
  float Range(float, float) override { return 10; }
  int32_t Below(int32_t) override { return 0; }
};

class TutorialPackets : public TutorialRun {
 public:
  TutorialPackets() {
    scene.random().SetSource(std::make_unique<CriticalEveryTime>());
    StartFirst();
    for (const char* name : {"BaseAliada", "BaseNeutral", "BaseEnemiga"})
      B(name).secondsToCount = 1e6f;  // counts stay put
  }

  // Launches one packet of `value` from `from` to `to`, as a tutorial base does, and lets it
  // land; the frame of the hit is the last one run.
  void Shoot(const std::string& from, const std::string& to, int value, int attack = 1) {
    GameObject& origin = Object(from);
    GameObject& packet = scene.Instantiate(B(from).Tropa->gameObject(), origin.position());
    packet.SetActive(true);
    auto& tropas = *packet.GetComponent<game::TropasTutorial1>();
    tropas.Duenio(&origin);
    tropas.Ataque(attack);
    tropas.Valor(value);
    packet.GetComponent<engine::Rigidbody2D>()->SetVelocity(Object(to).position() -
                                                            origin.position());
    engine::Ref<GameObject> alive(packet);
    for (int i = 0; i < 100 && alive; ++i) Frames(1);
    ASSERT_FALSE(alive) << "the packet never landed";
  }
  std::string Owner(const std::string& base) {
    GameObject* owner = B(base).DuenioBase1();
    return owner != nullptr ? owner->name() : "none";
  }
};

}  // namespace

TEST(TutorialPacket, HitsForItsValueAndCapturesAtOrBelowIt) {
  const struct {
    const char* target;
    int troops, value, attack;
    int after;
    const char* owner;
  } cases[] = {
      {"BaseEnemiga", 25, 10, 1, 15, "IA1"},       // no defence takes the attack away
      {"BaseNeutral", 300, 10, 1, 290, "none"},    // no critical multiplies it
      {"BaseNeutral", 30, 10, 2, 10, "Jugador1"},  // value times attack, captured at 10
      {"BaseNeutral", 1, 0, 1, 1, "none"},         // an empty packet damages nothing
      {"BaseNeutral", 0, 0, 1, 0, "Jugador1"},     // ... and captures only a base at 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " " << c.troops << " hit by " << c.value);
    TutorialPackets t;
    t.B(c.target).Ntropas1(c.troops);
    t.Shoot("BaseAliada", c.target, c.value, c.attack);
    EXPECT_EQ(t.B(c.target).Ntropas1(), c.after) << "nothing added after a capture";
    EXPECT_EQ(t.Owner(c.target), c.owner);
  }
}

TEST(TutorialPacket, AnEnemyBasePushedBelowZeroShowsItOnceThenStartsAtZero) {
  TutorialPackets t;
  t.B("BaseEnemiga").Ntropas1(8);
  t.Shoot("BaseAliada", "BaseEnemiga", 10);
  EXPECT_EQ(t.Owner("BaseEnemiga"), "Jugador1");
  EXPECT_EQ(t.Object("BaseEnemiga").GetComponentInChildren<engine::Text>()->text(), "-2");
  EXPECT_EQ(t.B("BaseEnemiga").Ntropas1(), 0) << "reset in the same step";
  EXPECT_TRUE(t.director().Equipo2.empty());
}

TEST(TutorialPacket, AnOwnBaseAtZeroIsReinforcedAndCapturedAgain) {
  TutorialPackets t;
  game::GameManagerTutorial1& d = t.director();
  t.B("BaseNeutral").DuenioBase1(t.Team("Jugador1"));
  ASSERT_THAT(t.Names(d.Equipo1), ElementsAre("BaseAliada", "BaseNeutral"));
  d.event_TouchBase = false;  // the chain waits for a capture
  d.event_Conquista = true;
  t.B("BaseAliada").Ntropas1(0);
  auto& sound = *t.Object("BaseAliada").GetComponent<engine::AudioSource>();
  sound.Stop();
  t.Shoot("BaseNeutral", "BaseAliada", 10);
  EXPECT_EQ(t.B("BaseAliada").Ntropas1(), 10) << "not 20: nothing is added after a capture";
  EXPECT_EQ(t.Owner("BaseAliada"), "Jugador1");
  EXPECT_THAT(t.Names(d.Equipo1), ElementsAre("BaseNeutral", "BaseAliada"))
      << "moved to the end of its list";
  EXPECT_TRUE(sound.isPlaying()) << "a capture like any other";
  EXPECT_EQ(d.PendingStep(), 4);
}

TEST(TutorialPacket, AReinforcementAboveItsValueOnlyAdds) {
  TutorialPackets t;
  t.B("BaseAliada").Ntropas1(0);
  t.B("BaseNeutral").DuenioBase1(t.Team("Jugador1"));
  t.B("BaseNeutral").Ntropas1(30);
  t.Shoot("BaseAliada", "BaseNeutral", 10);
  EXPECT_EQ(t.B("BaseNeutral").Ntropas1(), 40);
  EXPECT_THAT(t.Names(t.director().Equipo1), ElementsAre("BaseAliada", "BaseNeutral"));
}

TEST(TutorialPacket, TroopCountsStopAtTheLimitsOfTheirRange) {
  TutorialPackets t;
  t.B("BaseNeutral").DuenioBase1(t.Team("Jugador1"));
  t.B("BaseNeutral").Ntropas1(std::numeric_limits<int32_t>::max() - 3);
  t.Shoot("BaseAliada", "BaseNeutral", 10);
  EXPECT_EQ(t.B("BaseNeutral").Ntropas1(), std::numeric_limits<int32_t>::max());
  t.B("BaseEnemiga").Ntropas1(std::numeric_limits<int32_t>::min() + 5);
  t.Shoot("BaseAliada", "BaseEnemiga", 10, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(t.Owner("BaseEnemiga"), "Jugador1") << "the hit stops at the lowest count";
}

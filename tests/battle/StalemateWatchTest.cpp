// The stalemate notice: shown after a minute in which no packet could hurt anyone, gone as
// soon as one could.
#include "BattleFixture.h"
#include "battle/StalemateWatch.h"

using engine::GameObject;

namespace {

class StalemateTest : public BattleFixture {
 protected:
  StalemateTest() {
    GameObject& holder = scene.CreateObject("Watch", level);
    notice = &scene.CreateObject("Notice", &holder);
    notice->SetActive(false);
    watch = &holder.AddComponent<game::StalemateWatch>();
    watch->notice = *notice;
  }
  // Game time in whole seconds, at the fixture's frame.
  void Seconds(int seconds) { Frames(seconds * 32); }

  GameObject* notice;
  game::StalemateWatch* watch;
};

}  // namespace

TEST_F(StalemateTest, AMinuteWithNoHitThatCouldHurtShowsTheNoticeUntilOneCould) {
  AddBase("blue", {0, 0}, 300, blue);
  AddBase("red", {3, 0}, 300, red);  // attack 1 against defence 1 both ways
  Seconds(59);
  EXPECT_FALSE(watch->stalemate());
  Frames(32);
  EXPECT_TRUE(watch->stalemate());
  EXPECT_TRUE(notice->activeSelf());
  S(*red).Ataque(2);  // red could hurt blue now
  Frames(1);
  EXPECT_FALSE(watch->stalemate());
  EXPECT_FALSE(notice->activeSelf());
  S(*red).Ataque(1);
  Seconds(30);
  EXPECT_FALSE(watch->stalemate()) << "the minute starts again";
  Seconds(31);
  EXPECT_TRUE(watch->stalemate());
}

// Who counts: a neutral base can be hurt by any team with some attack, whatever the
// defences; a team without bases launches nothing and has nothing to hurt.
TEST_F(StalemateTest, NeutralBasesAndTeamsWithoutBases) {
  struct Case {
    const char* what;
    bool neutral;
    int blueAttack, redDefence;
    bool greenOwns;
    bool stalemate;
  };
  for (Case c : {Case{"a neutral base left", true, 1, 1, false, false},
                 Case{"a neutral base, no attack anywhere", true, 0, 1, false, true},
                 Case{"blue's attack above red's defence", false, 2, 1, false, false},
                 Case{"blue's attack at red's defence", false, 2, 2, false, true},
                 Case{"green with a base, hurt by blue", false, 2, 2, true, false}}) {
    SCOPED_TRACE(c.what);
    std::vector<GameObject*> bases = {&AddBase("blue", {0, 0}, 300, blue),
                                      &AddBase("red", {3, 0}, 300, red)};
    if (c.neutral) bases.push_back(&AddBase("neutral", {0, 3}, 300));
    if (c.greenOwns) bases.push_back(&AddBase("green", {3, 3}, 300, green));
    S(*blue).Ataque(c.blueAttack);
    S(*red).Defensa(c.redDefence);
    S(*red).Ataque(c.neutral && c.blueAttack == 0 ? 0 : 1);
    GameObject& holder = scene.CreateObject("Watch", level);
    auto& fresh = holder.AddComponent<game::StalemateWatch>();
    Seconds(61);
    EXPECT_EQ(fresh.stalemate(), c.stalemate);
    scene.Destroy(holder);
    for (GameObject* base : bases) {
      for (GameObject* team : {blue, red, green}) S(*team).BasesConquistadas().Remove(*base);
      scene.Destroy(*base);
    }
    for (GameObject* team : {blue, red, green}) {
      S(*team).Ataque(1);
      S(*team).Defensa(1);
    }
    Frames(1);
  }
}

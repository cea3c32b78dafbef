// What a packet does when it lands: reinforce, damage, capture.
#include "BattleFixture.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RichText.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

using TropasTest = BattleFixture;

}  // namespace

// The rolls stand on both sides of each step in the table: 4 and 5, 8 and 9, 10 and 11. Low rolls
// are the critical ones; from 11 up the multiplier is 1 and the damage stays as it is.
TEST(Critical, RollTable) {
  struct Case {
    int k, multiplier;
  };
  for (Case c : {Case{0, 2}, {4, 2}, {5, 5}, {8, 5}, {9, 10}, {10, 10}, {11, 1}, {50, 1}, {100, 1}})
    EXPECT_EQ(game::CriticalForRoll(c.k), c.multiplier) << c.k;
}

// Against an owned base the damage is value x (attack - defence) x critical, never below 0: 10 x
// (3 - 1) x 10 takes 1000 to 800. A neutral base subtracts no defence: 10 x 2 x 5 leaves 900,
// although red's defence is 7 in that case. The base changes hands when what remains does not
// exceed the packet's value, which is then added: 15 - 10 = 5 is taken and ends at 5 + 10 = 15,
// while an unhurt 15 against 10 stays red.
TEST_F(TropasTest, DamageArithmeticOfTheThreeContactCases) {
  struct Case {
    const char* what;
    int value, attack;
    int targetTroops;
    bool targetOwned;  // by red, else neutral
    int defence;
    float roll;
    int expectedTroops;
    bool captured;
  };
  // The rolls with a fraction show that it is dropped before the table is read: 4.9 counts as 4
  // and doubles, 8.99 counts as 8 and gives 5. A roll of 50 keeps the critical out of the sum. The
  // overshoot is 5 - 10 x (4 - 1) = -25, and the 10 added on capture make it -15.
  const Case cases[] = {
      {"attack over defence captures and keeps what is left", 10, 2, 15, true, 1, 50, 15, true},
      {"attack equal to defence deals nothing", 10, 1, 15, true, 1, 50, 15, false},
      {"a weak base is taken without damage", 10, 1, 8, true, 1, 50, 18, true},
      {"a neutral base takes value x attack", 10, 1, 300, false, 1, 50, 290, false},
      {"critical 10 on attack 3 against defence 1", 10, 3, 1000, true, 1, 9.5f, 800, false},
      {"critical 2", 10, 2, 1000, true, 1, 4.9f, 980, false},
      {"critical 5 on a neutral base", 10, 2, 1000, false, 7, 8.99f, 900, false},
      {"defence above attack never heals", 10, 1, 100, true, 5, 50, 100, false},
      {"an empty packet captures only an empty base", 0, 3, 0, true, 1, 50, 0, true},
      {"an overshoot stays negative after a capture", 10, 4, 5, true, 1, 50, -15, true},
  };
  int round = 0;
  for (const Case& c : cases) {
    ++round;
    rolls = {c.roll};
    // Each round has its own row, 10 units from the last, so no base of an earlier round lies in
    // the packet's way.
    GameObject& from = AddBase("from" + std::to_string(round), {0, 10.0f * round}, 50, blue);
    GameObject& target = AddBase("target" + std::to_string(round), {3, 10.0f * round},
                                 c.targetTroops, c.targetOwned ? red : nullptr);
    S(*red).Defensa(c.defence);
    Shoot(from, target, c.value, c.attack);
    // The base's frame step follows the contact in the same frame: it shows the count,
    // then clears a negative one.
    EXPECT_EQ(TroopLabel(target), std::to_string(c.expectedTroops)) << c.what;
    EXPECT_EQ(B(target).Ntropas1(), std::max(0, c.expectedTroops)) << c.what;
    EXPECT_EQ(B(target).DuenioBase1() == blue, c.captured) << c.what;
    scene.Destroy(from);
    scene.Destroy(target);
    // This relies on a destroyed object still answering until the next frame: the owner is read
    // and changed here, and the frame below carries the destruction out.
    if (B(target).DuenioBase1() == blue) B(target).DuenioBase1(*green);  // out of blue's list
    Frames(1);
  }
}

// A hit the defence stops shows why: the shield mark for a moment and its "- 0" in a muted
// colour. Only the defence blocks: an empty packet on a neutral base deals 0 unblocked.
TEST_F(TropasTest, AHitTheDefenceStopsShowsTheShieldAndAMutedZero) {
  struct Case {
    const char* what;
    int value, attack;
    bool targetOwned;
    bool blocked, muted;
  };
  // Red's defence is 1 here, so attacks of 1 and 0 are stopped and 2 gets through. The empty
  // packet tells the two flags apart: its zero is muted, yet no defence stopped it, so no shield
  // shows.
  for (Case c : {Case{"attack equal to defence", 10, 1, true, true, true},
                 Case{"attack below defence", 10, 0, true, true, true},
                 Case{"attack above defence", 10, 2, true, false, false},
                 Case{"an empty packet on a neutral base", 0, 1, false, false, true},
                 Case{"a neutral base", 10, 1, false, false, false}}) {
    SCOPED_TRACE(c.what);
    GameObject& from = AddBase("from", {0, 0}, 50, blue);
    GameObject& target = AddBase("target", {3, 0}, 300, c.targetOwned ? red : nullptr);
    Shoot(from, target, c.value, c.attack);
    // The hit puts its own label beside TextoDamage under the same parent, which makes two
    // children and leaves child 1 as the one to read.
    GameObject& labels = *B(target).TextoDamage->gameObject().parent();
    ASSERT_EQ(labels.childCount(), 2u);
    auto& text = *labels.child(1).GetComponent<engine::RichText>();
    EXPECT_EQ(text.text() == "- 0", c.muted);
    EXPECT_EQ(text.color() == B(target).noDamageColor, c.muted);
    EXPECT_EQ(text.color() == B(target).TextoDamage->color(), !c.muted);
    EXPECT_EQ(B(target).blocked(), c.blocked);
    EXPECT_EQ(B(target).blockedMark->activeSelf(), c.blocked);
    Frames(18);  // 0.59 s since the hit
    EXPECT_EQ(B(target).blockedMark->activeSelf(), c.blocked);
    // At 32 frames a second this one brings the time since the hit to about 0.62 s, so the mark
    // has to end between 0.59 and 0.62 s.
    Frames(1);
    EXPECT_FALSE(B(target).blocked());
    EXPECT_FALSE(B(target).blockedMark->activeSelf()) << "shown a moment only";
    scene.Destroy(from);
    scene.Destroy(target);
    // Without this the teams' lists would carry destroyed bases into the next case. Each base is
    // removed from both teams, so removing one that a list does not hold must do nothing.
    for (engine::GameObject* team : {blue, red})
      for (GameObject* base : {&from, &target}) S(*team).BasesConquistadas().Remove(*base);
    Frames(1);
  }
}

// The packet's 4 counts twice on an empty own base, giving 8, while the base with 20 troops simply
// adds 10. The recapture takes home out of blue's list and appends it, which moves it from second
// place to last.
TEST_F(TropasTest, ReinforcingAnEmptyOwnBaseRecapturesIt) {
  GameObject& from = AddBase("from", {0, 0}, 50, blue, "ATAQUE");
  GameObject& home = AddBase("home", {3, 0}, 0, blue, "ATAQUE");
  AddBase("other", {6, 0}, 50, blue);
  GameObject& full = AddBase("full", {0, 3}, 20, blue);
  Shoot(from, home, 4, 1);
  EXPECT_EQ(B(home).Ntropas1(), 8);
  std::vector<std::string> order;
  for (const auto& base : S(*blue).BasesConquistadas()) order.push_back(base->name());
  EXPECT_THAT(order, ElementsAre("from", "other", "full", "home"));
  // A starting attack of 1 and two ATAQUE bases make 3. Adding home again without removing it
  // first would count its bonus twice.
  EXPECT_EQ(S(*blue).Ataque(), 3) << "removed and added again";
  Shoot(from, full, 10, 1);
  EXPECT_EQ(B(full).Ntropas1(), 30) << "a plain reinforcement";
}

TEST_F(TropasTest, PacketFightsForTheOriginsOwnerAtContact) {
  GameObject& from = AddBase("from", {0, 0}, 50, blue);
  GameObject& target = AddBase("target", {6, 0}, 5, red);
  engine::GameObject& packet = scene.Instantiate(packetTemplate->gameObject(), from.position());
  packet.SetActive(true);
  auto& tropas = *packet.GetComponent<game::Tropas>();
  tropas.Duenio(&from);
  tropas.Valor(10);
  tropas.Ataque(1);
  packet.GetComponent<engine::Rigidbody2D>()->SetVelocity({6, 0});
  Frames(8);
  B(from).DuenioBase1(*red);  // the origin changes hands in flight
  Frames(40);
  EXPECT_EQ(B(target).Ntropas1(), 15) << "a red packet reinforcing a red base";
  // The owner is what tells the two outcomes apart. A packet still fighting for blue would deal 0,
  // take the 5 troops as a weak base and also end at 5 + 10 = 15.
  EXPECT_EQ(B(target).DuenioBase1(), red);
}

TEST_F(TropasTest, PacketsIgnoreWhatIsNotABaseAndNeverTheirOrigin) {
  GameObject& from = AddBase("from", {0, 0}, 50, blue);
  GameObject& target = AddBase("target", {6, 0}, 100);
  GameObject& wall = scene.CreateObject("wall");
  wall.SetLocalPosition({3, 0});
  wall.AddComponent<engine::Collider2D>().SetCircle(0.5f);
  // Two packets of 10 leave the origin, 50 - 20 = 30. They start on top of their own base and
  // cross the wall's circle halfway, so a contact with either that counted would keep them from
  // the target.
  B(from).LanzarTropas(target, 2, false);
  Frames(100);
  EXPECT_EQ(B(target).Ntropas1(), 80) << "both packets passed the wall and landed";
  EXPECT_EQ(B(from).Ntropas1(), 30);
  EXPECT_TRUE(Packets().empty());
}

// The two packets meet halfway. Each base pays 10 for its own packet and loses 10 x (2 - 1) to the
// other; if the packets stopped each other, both would stay at 90.
TEST_F(TropasTest, PacketsCrossingEachOtherBothFlyOn) {
  GameObject& west = AddBase("west", {0, 0}, 100, blue);
  GameObject& east = AddBase("east", {5, 0}, 100, red);
  S(*blue).Ataque(2);
  S(*red).Ataque(2);
  B(west).LanzarTropas(east, 1, false);
  B(east).LanzarTropas(west, 1, false);
  Frames(60);
  EXPECT_EQ(B(west).Ntropas1(), 80) << "sent 10, took 10 damage";
  EXPECT_EQ(B(east).Ntropas1(), 80);
}

TEST_F(TropasTest, PacketLandingOnTwoOverlappingBasesCountsOnce) {
  GameObject& from = AddBase("from", {0, 0}, 50, blue);
  GameObject& a = AddBase("a", {3, 0}, 100);
  GameObject& b = AddBase("b", {3.2f, 0}, 100);
  Shoot(from, a, 10, 1);
  // The sum is checked because either base may take the hit: 200 - 10 = 190, where landing on both
  // would leave 180.
  EXPECT_EQ(B(a).Ntropas1() + B(b).Ntropas1(), 190);
}

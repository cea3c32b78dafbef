// Generation, launching, damage labels, the capture sequence and ability icons of a base.
#include <cmath>

#include "BattleFixture.h"
#include "battle/InfiniteLauncher.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// A launcher that only counts its disarms. Added to a team's object, it shows which orders from
// that team's bases reach DesactivateInfinite.
class CountingLauncher : public engine::ComponentOf<CountingLauncher>,
                         public game::InfiniteLauncher {
 public:
  int disarmed = 0;
  void DesactivateInfinite() override { ++disarmed; }
};

using BaseTest = BattleFixture;

// Keeps the list's own order, so the ElementsAre checks on it also pin the order in which a team
// holds its bases.
std::vector<std::string> Names(const game::TeamList& list) {
  std::vector<std::string> names;
  for (const auto& base : list) names.push_back(base->name());
  return names;
}

}  // namespace

TEST_F(BaseTest, LaunchTickTakesUpToTenTroopsAndNeverTheLast) {
  struct Case {
    int troops, value, left;
    float counterAfter;
  };
  // A tick takes the smaller of ten and all but one: of 12 troops ten leave and two stay, of 10
  // only nine leave. With 1 or 0 troops a packet still flies, worth 0, and the counter of this
  // single-packet order ends at -1 instead of 0.
  const Case cases[] = {{12, 10, 2, 0}, {11, 10, 1, 0}, {10, 9, 1, 0}, {5, 4, 1, 0},
                        {2, 1, 1, 0},   {1, 0, 1, -1},  {0, 0, 0, -1}};
  for (const Case& c : cases) {
    GameObject& from = AddBase("from" + std::to_string(c.troops), {0, 0}, c.troops, blue);
    GameObject& to = AddBase("to" + std::to_string(c.troops), {4, 0}, 300);
    B(from).LanzarTropas(to, 1, false);
    Frames(4);  // one launch tick
    auto packets = Packets();
    ASSERT_EQ(packets.size(), 1u) << c.troops;
    EXPECT_EQ(packets[0]->GetComponent<game::Tropas>()->Valor(), c.value) << c.troops;
    EXPECT_EQ(B(from).Ntropas1(), c.left) << c.troops;
    EXPECT_EQ(B(from).ContadorLanzamientoVigente(), c.counterAfter) << c.troops;
    // A flight takes 32 frames and a case only five, so a packet left here would still be in the
    // air and break the next case's check for exactly one.
    scene.Destroy(*packets[0]);
    scene.Destroy(from);
    scene.Destroy(to);
    Frames(1);
  }
}

TEST_F(BaseTest, FiniteUnlimitedAndReplacedOrders) {
  GameObject& from = AddBase("from", {0, 0}, 1000, blue);
  GameObject& east = AddBase("east", {40, 0}, 300);
  GameObject& north = AddBase("north", {0, 40}, 300);
  // Troops gone from the base stand for troops launched. This holds because generation is off in
  // the fixture and nothing hits this base.
  auto launched = [&] { return 1000 - B(from).Ntropas1(); };

  B(from).LanzarTropas(east, 3, false);
  Frames(4);
  EXPECT_EQ(launched(), 10) << "one packet per launch period";
  // Forty frames are ten more launch periods, but only two packets of the order are left: 10 + 2 *
  // 10 = 30.
  Frames(40);
  EXPECT_EQ(launched(), 30) << "exactly three packets";
  EXPECT_EQ(B(from).ContadorLanzamientoVigente(), 0);

  // The flag makes the order unlimited whatever the count, here 0. Six periods in 24 frames add 60
  // to the 30 already sent.
  B(from).LanzarTropas(east, 0, true);
  Frames(24);
  EXPECT_EQ(launched(), 90);
  EXPECT_TRUE(std::isinf(B(from).ContadorLanzamientoVigente()));

  Frames(2);  // halfway to the next packet
  B(from).LanzarTropas(north, 3, false);
  Frames(2);  // the launch timer kept its time: the first of the three leaves now
  EXPECT_EQ(launched(), 100);
  // Five periods pass but only two packets remain of the three, so 100 becomes 120 and no more.
  Frames(20);
  EXPECT_EQ(launched(), 120) << "the unlimited launch became three more packets";
  // Every packet lands after a second whatever the distance: the last five still fly.
  auto packets = Packets();
  ASSERT_EQ(packets.size(), 5u);
  for (size_t i = 0; i < packets.size(); ++i) {
    // Counted from the unlimited order, packets left at frames 4 to 24 going east and at 28, 32
    // and 36 going north. It is now frame 48 and a flight lasts 32, so those from 20 and 24 still
    // fly east and all three fly north. The check relies on Packets() listing them in launch
    // order.
    engine::Vec2 heading = i < 2 ? engine::Vec2(40, 0) : engine::Vec2(0, 40);
    EXPECT_EQ(packets[i]->GetComponent<engine::Rigidbody2D>()->velocity(), heading) << i;
  }
}

TEST_F(BaseTest, PacketsFlyAtTheOwnersSpeedInTheOwnersColours) {
  GameObject& from = AddBase("from", {0, 0}, 300, blue);
  GameObject& to = AddBase("to", {3, 4}, 300);
  // Set before the launch, since the packet takes its speed and attack from the owner's stats. Its
  // velocity is the offset between the bases times the speed: (3, 4) * 2 = (6, 8).
  S(*blue).Velocidad(2);
  S(*blue).Ataque(4);
  B(from).LanzarTropas(to, 1, false);
  Frames(4);
  ASSERT_EQ(Packets().size(), 1u);
  GameObject& packet = *Packets()[0];
  EXPECT_EQ(packet.GetComponent<engine::Rigidbody2D>()->velocity(), engine::Vec2(6, 8));
  EXPECT_EQ(packet.GetComponent<game::Tropas>()->Ataque(), 4);
  EXPECT_EQ(packet.GetComponent<game::Tropas>()->Duenio(), &from);
  EXPECT_EQ(packet.GetComponent<engine::SpriteRenderer>()->color(), S(*blue).ColorEquipo());
  EXPECT_EQ(packet.parent(), nullptr) << "packets live at the top level";
  // The label is read one frame later than the values above, which the packet has from the launch
  // itself.
  Frames(1);
  EXPECT_EQ(packet.GetComponent<game::Tropas>()->Texto->text(), "10");
}

TEST_F(BaseTest, UnlimitedOrderDisarmsTheOwnersLauncherIfItHasOne) {
  auto& launcher = blue->AddComponent<CountingLauncher>();
  GameObject& from = AddBase("from", {0, 0}, 300, blue);
  GameObject& mine = AddBase("mine", {0, 0}, 300, red);
  GameObject& to = AddBase("to", {4, 0}, 300);
  // Started by hand so that the checks below can see the unlimited order stop the effect and
  // switch off its image.
  B(from).RangoParticle->Play();
  B(from).LanzarTropas(to, 5, true);
  // A finite order must leave the launcher alone, which is why the count below stays at one after
  // two orders from this base.
  B(from).LanzarTropas(to, 5, false);
  B(mine).LanzarTropas(to, 5, true);  // red has no launcher: the launch goes on
  EXPECT_EQ(launcher.disarmed, 1);
  EXPECT_FALSE(B(from).RangoParticle->isPlaying());
  EXPECT_FALSE(
      B(from).RangoParticle->gameObject().GetComponentInChildren<engine::Image>()->enabled());
  // The order also passed a count of 5; the unlimited flag wins and the counter is infinite. The
  // empty log then shows that a team without a launcher is an ordinary case, not an error.
  EXPECT_TRUE(std::isinf(B(mine).ContadorLanzamientoVigente()));
  EXPECT_TRUE(scene.log().lines().empty());
}

TEST_F(BaseTest, GenerationTicksUpToTheCapAndDrainsBackToIt) {
  // The type makes this base gain three per tick. Starting at 4999, its first tick therefore jumps
  // over the cap of 5000 instead of landing on it.
  GameObject& gen = AddBase("gen", {0, 0}, 4999, blue, "GENERACION");
  GameObject& full = AddBase("full", {3, 0}, 5100, blue);
  GameObject& neutral = AddBase("neutral", {6, 0}, 5100);
  // Four frames exactly: a tick is due when the timer reaches the period, not only past it.
  for (GameObject* base : {&gen, &full, &neutral}) B(*base).secondsToCount = 4 * kFrame;
  std::vector<int> gens, fulls;
  for (int tick = 0; tick < 5; ++tick) {
    Frames(4);
    gens.push_back(B(gen).Ntropas1());
    fulls.push_back(B(full).Ntropas1());
  }
  // 4999 + 3 = 5002: the step is not cut at the cap. Above it a base loses one per tick whatever
  // its type, and at exactly 5000 it rests. The other owned base, from 5100, is still draining
  // after five ticks.
  EXPECT_THAT(gens, ElementsAre(5002, 5001, 5000, 5000, 5000));
  EXPECT_THAT(fulls, ElementsAre(5099, 5098, 5097, 5096, 5095));
  EXPECT_EQ(B(neutral).Ntropas1(), 5100) << "neutral bases neither grow nor drain";
  // Fifty frames would hold twelve ticks at normal speed, enough to show in the draining base.
  scene.time().SetTimeScale(0);
  Frames(50);
  EXPECT_EQ(B(gen).Ntropas1(), 5000);
  EXPECT_EQ(B(full).Ntropas1(), 5095) << "nothing ticks while time stands still";
}

namespace {

// The damage labels a base shows now: text, font size and whether in the no-damage colour.
struct ShownLabel {
  std::string text;
  float size;
  bool muted;
  bool operator==(const ShownLabel&) const = default;
};

// Child 0 of the labels' parent is the template and the ones after it are the labels made for
// hits. Each call also checks that the template is still hidden, so a test that shows it by
// mistake fails here.
std::vector<ShownLabel> DamageLabels(game::Base& base) {
  GameObject& labels = *base.TextoDamage->gameObject().parent();
  EXPECT_FALSE(labels.child(0).activeSelf()) << "the template stays, hidden";
  std::vector<ShownLabel> shown;
  for (size_t i = 1; i < labels.childCount(); ++i) {
    // A label that is switched off can't be seen, so it does not count as shown.
    if (!labels.child(i).activeSelf()) continue;
    auto* text = labels.child(i).GetComponent<engine::RichText>();
    shown.push_back({text->text(), text->fontSize(), text->color() == base.noDamageColor});
  }
  return shown;
}

}  // namespace

TEST_F(BaseTest, DamageLabelsShowTheHitAndGoAfterHalfASecond) {
  GameObject& base = AddBase("base", {0, 0}, 300);
  struct Case {
    int damage;
    ShownLabel shown;
  };
  // The font size is the damage itself but never under 36: 36 and 37 fall on either side of that
  // limit, and 0 still gets 36. Only the hit of 0 uses the no-damage colour.
  for (const Case& c : {Case{36, {"- 36", 36, false}}, Case{37, {"- 37", 37, false}},
                        Case{0, {"- 0", 36, true}}, Case{200, {"- 200", 200, false}}}) {
    SCOPED_TRACE(c.damage);
    B(base).RecibeDamage(c.damage);
    EXPECT_THAT(DamageLabels(B(base)), ElementsAre(c.shown));
    // Fifteen frames are 0.469 s, just short of the half second, so the label must still be there.
    // The next frame reaches exactly 0.5 s.
    Frames(15);
    EXPECT_EQ(DamageLabels(B(base)).size(), 1u);
    Frames(1);  // 0.5 s
    EXPECT_THAT(DamageLabels(B(base)), ElementsAre());
  }
  EXPECT_EQ(B(base).Ntropas1(), 300 - 273);
}

// Hits in quick succession read as one number: the label adds each hit within its half
// second and starts its fade again, so a stream of packets never piles labels up.
TEST_F(BaseTest, HitsWithinHalfASecondShareOneLabelShowingTheirSum) {
  GameObject& base = AddBase("base", {0, 0}, 300);
  GameObject& other = AddBase("other", {3, 0}, 300);
  B(base).RecibeDamage(0);
  B(base).RecibeDamage(0);
  EXPECT_THAT(DamageLabels(B(base)), ElementsAre(ShownLabel{"- 0", 36, true}));
  // The first hit that hurts takes over the label of the two empty ones and turns it from the
  // no-damage colour to the normal one.
  B(base).RecibeDamage(20);
  EXPECT_THAT(DamageLabels(B(base)), ElementsAre(ShownLabel{"- 20", 36, false}));
  Frames(10);
  B(base).RecibeDamage(30);
  B(other).RecibeDamage(7);  // a label of its own
  EXPECT_THAT(DamageLabels(B(base)), ElementsAre(ShownLabel{"- 50", 36, false}))
      << "the size of its biggest hit, not of the sum";
  EXPECT_THAT(DamageLabels(B(other)), ElementsAre(ShownLabel{"- 7", 36, false}));
  B(base).RecibeDamage(40);
  B(base).RecibeDamage(10);
  EXPECT_THAT(DamageLabels(B(base)), ElementsAre(ShownLabel{"- 100", 40, false}));
  // The label is now 25 frames old. It would have gone at 16 if the hits made at frame 10 had not
  // restarted its time.
  Frames(15);
  EXPECT_THAT(DamageLabels(B(base)), ElementsAre(ShownLabel{"- 100", 40, false}))
      << "the last hit restarted the half second";
  Frames(1);
  EXPECT_THAT(DamageLabels(B(base)), ElementsAre());
  B(base).RecibeDamage(5);
  EXPECT_THAT(DamageLabels(B(base)), ElementsAre(ShownLabel{"- 5", 36, false}))
      << "a hit after the label went starts a new sum";
  EXPECT_EQ(B(base).Ntropas1(), 300 - 105);
}

TEST_F(BaseTest, NegativeCountIsShownOnceThenReset) {
  GameObject& base = AddBase("base", {0, 0}, 5, blue);
  // Damage is not cut at zero: 5 - 20 = -15. The next frame writes that number on the label and
  // sets the count to 0, so the label catches up one frame later.
  B(base).RecibeDamage(20);
  Frames(1);
  EXPECT_EQ(TroopLabel(base), "-15");
  EXPECT_EQ(B(base).Ntropas1(), 0);
  Frames(1);
  EXPECT_EQ(TroopLabel(base), "0");
}

TEST_F(BaseTest, CaptureMovesTheBaseTheEffectAndTheSound) {
  GameObject& first = AddBase("first", {0, 0}, 50, blue, "ATAQUE");
  auto& sound = *first.GetComponent<engine::AudioSource>();
  EXPECT_FALSE(sound.isPlaying()) << "a team's very first base arrives silently";
  EXPECT_EQ(S(*blue).Ataque(), 2);
  GameObject& second = AddBase("second", {3, 0}, 50, blue);
  EXPECT_TRUE(second.GetComponent<engine::AudioSource>()->isPlaying());

  // The capture takes the type's effect from the old owner and gives it to the new one, so blue
  // falls back to 1 and red rises to 2.
  B(first).DuenioBase1(*red);
  EXPECT_EQ(S(*blue).Ataque(), 1);
  EXPECT_EQ(S(*red).Ataque(), 2);
  EXPECT_THAT(Names(S(*blue).BasesConquistadas()), ElementsAre("second"));
  EXPECT_THAT(Names(S(*red).BasesConquistadas()), ElementsAre("first"));
  EXPECT_FALSE(sound.isPlaying()) << "red's first base too";
  EXPECT_TRUE(B(first).CapturedParticle->isPlaying());
  EXPECT_EQ(B(first).BackLigth->GetComponent<engine::Image>()->color(), S(*red).ColorEquipo());
  EXPECT_EQ(B(first).imageFill->GetComponent<engine::Image>()->sprite(), S(*red).spriteEquipo);

  // Leaves blue with no base at all. The capture that follows must still sound: silence is for a
  // team that never had a base, not for one whose list is empty now.
  B(second).DuenioBase1(*red);
  EXPECT_TRUE(S(*blue).BasesConquistadas().empty());
  B(first).DuenioBase1(*blue);
  EXPECT_TRUE(sound.isPlaying()) << "a team that lost everything hears its next capture";
  EXPECT_THAT(Names(S(*red).BasesConquistadas()), ElementsAre("second"));
}

TEST_F(BaseTest, WritingTheCurrentOwnerAgainRunsTheWholeSequence) {
  GameObject& a = AddBase("a", {0, 0}, 50, blue, "DEFENSA");
  AddBase("b", {3, 0}, 50, blue, "VELOCIDAD");
  AddBase("c", {6, 0}, 50, blue);
  // Stops what the first capture may have started, so that the checks below can only see what the
  // repeated one starts.
  a.GetComponent<engine::AudioSource>()->Stop();
  B(a).CapturedParticle->Stop();
  B(a).DuenioBase1(*blue);
  // The base leaves the list and joins it again at the end, so it moves from first to last. Its
  // effect is likewise taken off and put back: Defensa stays at 2 and does not climb to 3.
  EXPECT_THAT(Names(S(*blue).BasesConquistadas()), ElementsAre("b", "c", "a"));
  EXPECT_EQ(S(*blue).Defensa(), 2);
  EXPECT_EQ(S(*blue).Velocidad(), 2);
  EXPECT_TRUE(a.GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_TRUE(B(a).CapturedParticle->isPlaying());
}

TEST_F(BaseTest, AbilityIconFollowsExactCodesOnly) {
  GameObject& base = AddBase("base", {0, 0}, 50);
  auto icon = [&] { return B(base).IdentifiedType->GetComponent<engine::Image>()->sprite(); };
  B(base).Tipo("VELOCIDAD");
  EXPECT_EQ(icon(), art.abilityIcons[2]);
  // The code is stored as given, but neither the icon nor the owner's stats know it in lower case.
  B(base).Tipo("ataque");
  EXPECT_EQ(B(base).Tipo(), "ataque");
  EXPECT_EQ(icon(), art.abilityIcons[2]) << "a code in another case leaves the icon";
  B(base).DuenioBase1(*green);
  EXPECT_EQ(S(*green).Ataque(), 1) << "and adds no effect";
  B(base).Tipo("GENERACION");
  EXPECT_EQ(icon(), art.abilityIcons[3]);
}

TEST_F(BaseTest, BaseCapturedWhileLaunchingLaunchesForItsNewOwner) {
  GameObject& from = AddBase("from", {0, 0}, 500, blue);
  GameObject& to = AddBase("to", {0, 4}, 300);
  // The base has no type, so its capture does not change this number and the second packet must
  // carry exactly 7.
  S(*red).Ataque(7);
  B(from).LanzarTropas(to, 0, true);
  Frames(4);
  B(from).DuenioBase1(*red);
  // The order outlives the capture, and the next packet reads the stats and colour of whoever owns
  // the base at that tick. Both packets are still in flight, the older one first in the list.
  Frames(4);
  auto packets = Packets();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1]->GetComponent<game::Tropas>()->Ataque(), 7);
  EXPECT_EQ(packets[1]->GetComponent<engine::SpriteRenderer>()->color(), S(*red).ColorEquipo());
}

// Counts at the edges of the 32-bit range stop there instead of wrapping around.
#include <limits>

#include "BattleFixture.h"
#include "battle/Int32.h"
#include "platform/ui/RichText.h"

using engine::GameObject;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

using TroopLimitsTest = BattleFixture;

}  // namespace

// The mixed cases matter most. The largest plus the smallest value is -1, which fits and must not
// be clamped. Negating the smallest gives 2147483648, one too many. 46341 times 46340 still fits,
// while 46341 squared would not.
TEST(SaturatingArithmetic, StopsAtTheLimits) {
  struct Case {
    int32_t (*operation)(int32_t, int32_t);
    int32_t a, b, expected;
  };
  const Case cases[] = {
      {game::SaturatingAdd, kMax, 10, kMax},
      {game::SaturatingAdd, kMin, -1, kMin},
      {game::SaturatingAdd, kMax, kMin, -1},
      {game::SaturatingSub, kMin, 10, kMin},
      {game::SaturatingSub, kMax, -1, kMax},
      {game::SaturatingSub, 0, kMin, kMax},
      {game::SaturatingMul, kMax, 2, kMax},
      {game::SaturatingMul, kMax, -2, kMin},
      {game::SaturatingMul, kMin, -1, kMax},
      {game::SaturatingMul, -70000, 70000, kMin},
      {game::SaturatingMul, 46341, 46340, 2147441940},
  };
  for (const Case& c : cases) EXPECT_EQ(c.operation(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

// A wrapped sum of the largest count and 10 would be negative, and a base below zero counts as
// emptied: it would be captured again and then reset to 0.
TEST_F(TroopLimitsTest, ReinforcingAFullBaseKeepsItAndItsTroops) {
  GameObject& from = AddBase("from", {0, 0}, 50, blue);
  GameObject& top = AddBase("top", {3, 0}, kMax, blue);
  Shoot(from, top, 10, 1);
  EXPECT_EQ(B(top).Ntropas1(), kMax);
  EXPECT_EQ(B(top).DuenioBase1(), blue) << "not re-captured as if it were empty";
  Frames(2);
  EXPECT_EQ(B(top).Ntropas1(), kMax) << "nor reset to 0 by the next frame";
}

TEST_F(TroopLimitsTest, HugeHitsStopAtTheLimit) {
  rolls = {9.5f};  // critical 10
  GameObject& from = AddBase("from", {0, 0}, 50, blue);
  GameObject& target = AddBase("target", {3, 0}, kMax, red);
  // Both steps of the damage pass the limit: attack minus defence stops at the largest value, and
  // the critical factor of 10 must leave it there.
  S(*red).Defensa(kMin);  // attack minus defence is past the top of the range
  Shoot(from, target, 10, kMax);
  GameObject& labels = *B(target).TextoDamage->gameObject().parent();
  EXPECT_EQ(labels.child(labels.childCount() - 1).GetComponent<engine::RichText>()->text(),
            "- 2147483647");
  EXPECT_EQ(B(target).DuenioBase1(), blue) << "the hit took everything";
  // The hit removes exactly the full count, and the 10 troops of the packet then move in.
  EXPECT_EQ(B(target).Ntropas1(), 10);
}

TEST_F(TroopLimitsTest, GenerationStopsAtTheTopOfTheRange) {
  GameObject& gen = AddBase("gen", {0, 0}, kMax - 1, blue, "GENERACION");
  // With the usual cap of 5000 this base would drain instead of growing. One below the top, an
  // increment of 3 would pass the range, and the later ticks must hold the limit.
  B(gen).MaxTropas = kMax;
  B(gen).secondsToCount = kFrame;
  Frames(3);
  EXPECT_EQ(B(gen).Ntropas1(), kMax);
}

TEST_F(TroopLimitsTest, HudTotalsStopAtTheTopOfTheRange) {
  AddBase("a", {0, 0}, kMax, blue);
  AddBase("b", {3, 0}, kMax, blue);
  Frames(1);
  // Wrapped 32-bit addition of the two counts would show -2.
  EXPECT_EQ(Label(S(*blue).HUDCantidadTotalAliado), "2147483647");
}

// Team statistics, ability effects and the HUD.
#include "BattleFixture.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;

namespace {

using TeamTest = BattleFixture;

// One value for the whole display, so a single comparison checks all five labels together.
struct Hud {
  std::string attack, defence, generation, speed, total;
  bool operator==(const Hud&) const = default;
};

// Takes the texts on the labels, not the statistics, so it shows what the last update wrote and
// needs a frame or an Update call first.
Hud Read(const game::PlayerStats& stats) {
  return {Label(stats.HUDATAQUE), Label(stats.HUDDEFENSA), Label(stats.HUDGENERACION),
          Label(stats.HUDVELOCIDAD), Label(stats.HUDCantidadTotalAliado)};
}

// Lets a failed check print the values in field order, such as 1/1/5/1/60.
std::ostream& operator<<(std::ostream& out, const Hud& hud) {
  return out << hud.attack << "/" << hud.defence << "/" << hud.generation << "/" << hud.speed << "/"
             << hud.total;
}

}  // namespace

TEST_F(TeamTest, HudShowsCountersGenerationAndTotal) {
  Frames(1);
  EXPECT_EQ(Read(S(*blue)), (Hud{"1", "1", "0", "1", "0"})) << "a new team";
  AddBase("gen", {0, 0}, 40, blue, "GENERACION");
  AddBase("a", {3, 0}, 10, blue);
  AddBase("b", {6, 0}, 10, blue);
  Frames(1);
  // The generation base gives 3 and the two plain ones 1 each, hence 5; the total is 40 + 10 + 10.
  EXPECT_EQ(Read(S(*blue)), (Hud{"1", "1", "5", "1", "60"}));
  GameObject& atk = AddBase("atk", {0, 3}, 0, blue, "ATAQUE");
  AddBase("def", {3, 3}, 0, blue, "DEFENSA");
  AddBase("spd", {6, 3}, 0, blue, "VELOCIDAD");
  B(atk).Ntropas1(-7);
  // Called directly because a full frame would also let the base reset its -7 to 0. The total is
  // 60 - 7 = 53.
  S(*blue).Update();
  EXPECT_EQ(Read(S(*blue)), (Hud{"2", "2", "8", "2", "53"})) << "a negative count before its reset";
}

TEST_F(TeamTest, CapturesMoveEffectsBetweenTeams) {
  GameObject& atk = AddBase("atk", {0, 0}, 10, blue, "ATAQUE");
  GameObject& gen = AddBase("gen", {3, 0}, 10, blue, "GENERACION");
  AddBase("red", {6, 0}, 10, red);
  B(atk).DuenioBase1(*red);
  EXPECT_EQ(S(*blue).Ataque(), 1);
  EXPECT_EQ(S(*red).Ataque(), 2);
  EXPECT_EQ(S(*blue).Generacion(S(*blue).BasesConquistadas()), 3);
  B(gen).DuenioBase1(*red);
  EXPECT_EQ(B(gen).Incremento(), 3) << "a generation base keeps its 3 for the new owner";
  // Red now holds three bases: 1 for the attack base, 1 for its own and 3 for the generation base.
  EXPECT_EQ(S(*red).Generacion(S(*red).BasesConquistadas()), 5);
  Frames(1);
  EXPECT_EQ(Read(S(*blue)), (Hud{"1", "1", "0", "1", "0"})) << "lost everything: back to 1";
}

TEST_F(TeamTest, AvatarTakesTheTeamSpriteAndColour) {
  Frames(1);
  auto* avatar = S(*red).mAvatar->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(avatar->sprite(), S(*red).spriteEquipo);
  EXPECT_EQ(avatar->color(), S(*red).colorEquipo);
}

TEST_F(TeamTest, TeamListRemembersHavingHeldABase) {
  // The reference stays valid through the captures below. An empty list alone cannot tell a new
  // team from one that lost everything, so the list keeps a flag that survives the loss.
  game::TeamList& list = S(*green).BasesConquistadas();
  EXPECT_FALSE(list.hasEverHeld());
  GameObject& base = AddBase("g", {0, 0}, 10, green);
  EXPECT_TRUE(list.hasEverHeld());
  B(base).DuenioBase1(*red);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.hasEverHeld());
}

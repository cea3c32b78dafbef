// A battle frame allocates nothing for the packets in flight, nor for those launched and
// landed in it.
#include <gtest/gtest.h>

#include "alloc/AllocationCounter.h"
#include "battle/Base.h"
#include "battle/Tropas.h"
#include "content/Art.h"
#include "content/BasePrefab.h"
#include "content/Layers.h"
#include "content/PacketPrefab.h"
#include "content/TeamPrefab.h"
#include "platform/Scene.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// A level object with the packet template and four bases in a row, 4 units apart, one frame
// in; teams are added by each test.
struct BattleScene {
  explicit BattleScene(int32_t troops = 300, int32_t cap = 5000) {
    scene.log().SetEcho(false);
    content::ConfigureLayers(scene.physics());
    for (int i = 0; i < 4; ++i) {
      content::LevelBase record{.name = "B" + std::to_string(i),
                                .position = {i * 4.0f, 0},
                                .Ntropas = troops,
                                .MaxTropas = cap};
      bases.push_back(
          content::BuildBase(scene, &level, record, art, packet).GetComponent<game::Base>());
    }
    backend.RunFrames(1);
  }
  engine::GameObject& Team(const std::string& name, engine::Color color) {
    return content::BuildTeam(scene, &level,
                              {.name = name, .color = color, .sprite = {}, .emblem = {}}, art);
  }

  engine::Scene scene;
  content::Art art = content::MakeArt();
  engine::GameObject& level = scene.CreateObject("Level");
  engine::Rigidbody2D& packet = content::BuildPacketTemplate(scene, &level, art);
  std::vector<game::Base*> bases;
  engine::HeadlessBackend backend{scene};
};

}  // namespace

TEST(BattleAllocation, PacketsInFlightCostNoAllocationPerFrame) {
  BattleScene battle;
  engine::Scene& scene = battle.scene;
  engine::HeadlessBackend& backend = battle.backend;
  auto& packet = battle.packet;
  engine::GameObject& team = battle.Team("Blue", {0, 0, 1, 1});
  for (game::Base* base : battle.bases) base->DuenioBase1(team);
  const std::vector<game::Base*>& bases = battle.bases;
  // Twenty packets leave B1 at different speeds and land on B2 from 1 s to 3 s, both
  // before and while the frames are counted; the rest fly far from everything.
  for (int i = 0; i < 2000; ++i) {
    bool lands = i < 20;
    engine::GameObject& flyer = scene.Instantiate(
        packet.gameObject(), lands ? engine::Vec2(4, 0) : engine::Vec2(0.01f * i, 40));
    flyer.SetActive(true);
    flyer.GetComponent<game::Tropas>()->Duenio(&bases[1]->gameObject());
    flyer.GetComponent<engine::Rigidbody2D>()->SetVelocity({lands ? 1 + 0.1f * i : 0.5f, 0});
  }
  backend.RunFrames(120);  // contacts, landings and every buffer reach their steady size
  const size_t flyingBefore = scene.FindGameObjectsWithTag("Trop").size();

  uint64_t before = Allocations();
  backend.RunFrames(60);
  EXPECT_EQ(Allocations() - before, 0u);
  EXPECT_LT(scene.FindGameObjectsWithTag("Trop").size(), flyingBefore) << "some landed meanwhile";
}

// Bases launching at each other, so that packets are created and land every frame and the
// landings on enemy bases show damage labels: once the match has reached its most packets
// and labels at once, a frame allocates nothing for them.
TEST(BattleAllocation, LaunchesLandingsAndDamageLabelsCostNoAllocationPerFrame) {
  BattleScene battle(1000000, 2000000);
  engine::HeadlessBackend& backend = battle.backend;
  engine::GameObject* teams[] = {&battle.Team("Blue", {0, 0, 1, 1}),
                                 &battle.Team("Red", {1, 0, 0, 1})};
  const std::vector<game::Base*>& bases = battle.bases;
  // B0 reinforces B1 of its own team; B2 attacks B1 and B1 attacks B3 of the other team.
  const int owners[] = {0, 0, 1, 1};
  for (size_t i = 0; i < bases.size(); ++i) bases[i]->DuenioBase1(*teams[owners[i]]);
  bases[0]->LanzarTropas(bases[1]->gameObject(), 0, true);
  bases[2]->LanzarTropas(bases[1]->gameObject(), 0, true);
  bases[1]->LanzarTropas(bases[3]->gameObject(), 0, true);
  backend.RunFrames(180);  // packets and labels in flight reach their steady number

  const int32_t troops = bases[1]->Ntropas1();
  uint64_t before = Allocations();
  backend.RunFrames(60);
  EXPECT_EQ(Allocations() - before, 0u) << "over 60 frames";
  EXPECT_NE(bases[1]->Ntropas1(), troops) << "packets landed meanwhile";
}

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

TEST(BattleAllocation, PacketsInFlightCostNoAllocationPerFrame) {
  engine::Scene scene;
  scene.log().SetEcho(false);
  content::ConfigureLayers(scene.physics());
  content::Art art = content::MakeArt();
  engine::GameObject& level = scene.CreateObject("Level");
  auto& packet = content::BuildPacketTemplate(scene, &level, art);
  engine::GameObject& team = content::BuildTeam(
      scene, &level, {.name = "Blue", .color = {0, 0, 1, 1}, .sprite = {}, .emblem = {}}, art);
  std::vector<engine::GameObject*> bases;
  for (int i = 0; i < 4; ++i) {
    content::LevelBase record{.name = "B" + std::to_string(i), .position = {i * 4.0f, 0}};
    bases.push_back(&content::BuildBase(scene, &level, record, art, packet));
  }
  engine::HeadlessBackend backend(scene);
  backend.RunFrames(1);
  for (engine::GameObject* base : bases) base->GetComponent<game::Base>()->DuenioBase1(team);
  // Twenty packets leave B1 at different speeds and land on B2 from 1 s to 3 s, both
  // before and while the frames are counted; the rest fly far from everything.
  for (int i = 0; i < 2000; ++i) {
    bool lands = i < 20;
    engine::GameObject& flyer = scene.Instantiate(
        packet.gameObject(), lands ? engine::Vec2(4, 0) : engine::Vec2(0.01f * i, 40));
    flyer.SetActive(true);
    flyer.GetComponent<game::Tropas>()->Duenio(bases[1]);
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
  engine::Scene scene;
  scene.log().SetEcho(false);
  content::ConfigureLayers(scene.physics());
  content::Art art = content::MakeArt();
  engine::GameObject& level = scene.CreateObject("Level");
  auto& packet = content::BuildPacketTemplate(scene, &level, art);
  engine::GameObject* teams[] = {
      &content::BuildTeam(scene, &level,
                          {.name = "Blue", .color = {0, 0, 1, 1}, .sprite = {}, .emblem = {}}, art),
      &content::BuildTeam(scene, &level,
                          {.name = "Red", .color = {1, 0, 0, 1}, .sprite = {}, .emblem = {}}, art)};
  std::vector<game::Base*> bases;
  for (int i = 0; i < 4; ++i) {
    content::LevelBase record{.name = "B" + std::to_string(i),
                              .position = {i * 4.0f, 0},
                              .Ntropas = 1000000,
                              .MaxTropas = 2000000};
    bases.push_back(
        content::BuildBase(scene, &level, record, art, packet).GetComponent<game::Base>());
  }
  engine::HeadlessBackend backend(scene);
  backend.RunFrames(1);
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

// A battle frame allocates nothing for the packets already in flight.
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

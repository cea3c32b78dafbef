// The music and its visual allocate nothing per frame: the songs are sequenced into the
// source's block, the spectrum fills the visual's own buffer.
#include <gtest/gtest.h>

#include "alloc/AllocationCounter.h"
#include "content/Art.h"
#include "content/MusicBuilder.h"
#include "platform/Scene.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "presentation/ReactsMusic.h"

TEST(MusicAllocation, ASongAndItsPulseCostNoAllocationPerFrame) {
  engine::Scene scene;
  scene.log().SetEcho(false);
  content::Art art = content::MakeArt();
  engine::GameObject& menu = scene.CreateObject("Menu");
  content::AddMenuMusic(scene, menu, art);
  auto& music = *menu.GetComponentInChildren<game::ReactsMusic>();
  engine::HeadlessBackend backend(scene);
  backend.RunFrames(10);
  ASSERT_GE(music.chosenSong(), 0);
  engine::GameObject& hexagon = *music.Affected;

  uint64_t before = Allocations();
  backend.RunFrames(300);
  EXPECT_EQ(Allocations() - before, 0u);
  EXPECT_NE(hexagon.localScale().x, 1.0f) << "it was pulsing meanwhile";
}

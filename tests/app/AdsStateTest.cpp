// The state line's adverts: what the manager has shown and requested.
#include <gtest/gtest.h>

#include "app/StateLine.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "presentation/AdManager.h"

using nlohmann::ordered_json;

// Follows the adverts entry of the state line from a scene with no manager, through the manager's
// first frame, to two shows.
TEST(AdsState, CountsTheShowsAndTheRequests) {
  TempDir folder;
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetDataDirectory(folder.path());
  engine::GameObject& holder = scene.CreateObject("TheManager");
  EXPECT_EQ(app::StateLine(scene, 0, nullptr, {})["ads"], nullptr) << "no manager yet";
  auto& adverts = holder.AddComponent<game::AdManager>();
  scene.Frame(1.0f / 60);
  EXPECT_EQ(app::StateLine(scene, 1, nullptr, {})["ads"],
            ordered_json({{"shown", 0}, {"requests", 1}}));
  // Each show also adds one request, so the counts go from 0 and 1 to 2 and 3.
  adverts.ShowAd();
  adverts.ShowAd();
  EXPECT_EQ(app::StateLine(scene, 1, nullptr, {})["ads"],
            ordered_json({{"shown", 2}, {"requests", 3}}));
}

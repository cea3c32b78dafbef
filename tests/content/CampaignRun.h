#pragma once

#include <vector>

#include "content/Art.h"
#include "content/LevelData.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/Vec2.h"

// The campaign's levels built into a scene of its own, on a scratch data folder, for a
// screen of `size` pixels at `density` pixels per CSS pixel; `quitAvailable` as in a window.
struct CampaignRun {
  CampaignRun(const content::Art& art, const std::vector<content::LevelData>& levels,
              engine::Vec2 size = {1920, 1080}, float density = 1, bool quitAvailable = false) {
    scene.log().SetEcho(false);
    scene.SetQuitAvailable(quitAvailable);
    scene.screen().SetSize(int(size.x), int(size.y));
    scene.screen().SetDensity(density);
    scene.storage().SetDataDirectory(data.path());
    run = content::BuildRun(scene, art, levels);
  }

  engine::Scene scene;
  TempDir data;
  content::Run run;
};

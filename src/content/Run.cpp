/*
 * Assembles a whole run and starts levels from it. `BuildRun` creates the manager first, because
 * its click source is handed to the menu, the level templates and the tutorials, and then the
 * menu, which the templates take as their way back. The resulting `Run` holds plain pointers to
 * these objects. `AddCustomLevel` and `StartLevel` read the manager and menu from it, so both need
 * a `Run` that has been built.
 */
#include "content/Run.h"

#include "battle/GameManager.h"
#include "campaign/LevelRecords.h"
#include "campaign/LevelStart.h"
#include "campaign/ResetLevel.h"
#include "campaign/TheManager.h"
#include "content/Adverts.h"
#include "content/Art.h"
#include "content/Layers.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/MenuBuilder.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace content {

using engine::GameObject;

// Campaign levels are searched first, so on a shared name they win over the tutorial, and the
// earliest of them wins over later ones. Null when nothing matches; a template from
// `AddCustomLevel` is not found, since it is not added to `levels`.
GameObject* Run::FindLevel(const std::string& name) const {
  for (GameObject* level : levels) {
    if (level->name() == name) return level;
  }
  if (tutorials.third != nullptr && tutorials.third->name() == name) return tutorials.third;
  return nullptr;
}

Run BuildRun(engine::Scene& scene, const Art& art, const std::vector<LevelData>& levels) {
  ConfigureLayers(scene.physics());
  Run run;
  run.manager = &scene.CreateObject("TheManager");
  auto& manager = run.manager->AddComponent<game::TheManager>();
  run.manager->AddComponent<game::LevelRecords>();
  // Chooses the language as it is created: before any label asks for a text.
  run.manager->AddComponent<game::Traducciones>();
  // Button clicks play here: the screen whose button was clicked is often gone next frame.
  auto& clicks = run.manager->AddComponent<engine::AudioSource>();
  clicks.SetClip(art.clickSound);
  clicks.SetPlayOnAwake(false);
  clicks.SetOutputGroup(engine::AudioGroup::Effects);

  std::vector<std::string> names;
  for (const LevelData& level : levels) names.push_back(level.name);
  run.menu = &BuildMenu(scene, art, names, &clicks);
  manager._MenuInicial = run.menu;

  // Each level but the last leads on to the one after it, as the level selection orders them.
  for (size_t i = 0; i < levels.size(); ++i) {
    // With three levels this is true for indexes 0 and 1 and false for 2.
    bool next = i + 1 < levels.size();
    run.levels.push_back(&BuildLevelTemplate(scene, levels[i], art, run.menu, &clicks, next));
  }
  // A second pass, since a link needs both templates to exist. Writing `i + 1 < size` also keeps
  // an empty list out of the loop, where `size - 1` would wrap round to a huge number.
  for (size_t i = 0; i + 1 < run.levels.size(); ++i)
    ConnectNextLevel(*run.levels[i], *run.levels[i + 1]);
  // The first level after the tutorials tells how to zoom.
  if (!run.levels.empty()) AddZoomHint(scene, *run.levels.front(), art);
  ConnectLevels(*run.menu, run.levels);
  run.tutorials = BuildTutorials(scene, art, run.menu, &clicks);
  manager.BtnTutorial = TutorialButton(*run.menu);
  manager._Tutorial1 = run.tutorials.first;
  AddAdverts(run);
  return run;
}

GameObject& AddCustomLevel(engine::Scene& scene, const Art& art, const Run& run,
                           const LevelData& level, GameObject* returnTo) {
  // `LockedClick` can put a second `AudioSource` on the object that holds the clicks, so this
  // lookup by type relies on the click source, added first, being the one found.
  auto* clicks = run.manager->GetComponent<engine::AudioSource>();
  GameObject& back = returnTo != nullptr ? *returnTo : *run.menu;
  GameObject& levelTemplate = BuildLevelTemplate(scene, level, art, &back, clicks, false);
  engine::Require(levelTemplate.GetComponentInChildren<game::GameManager>(true), "GameManager")
      .customLevel = true;
  // The builder already got `back`; the `ResetLevel` components are pointed at `returnTo`
  // separately, and keep what the builder gave them when there is none.
  if (returnTo != nullptr) {
    std::vector<game::ResetLevel*> ways;
    levelTemplate.GetComponentsInChildren(ways, true);
    for (game::ResetLevel* way : ways) way->returnTo = *returnTo;
  }
  return levelTemplate;
}

GameObject& StartLevel(const Run& run, GameObject& levelTemplate) {
  auto& manager = engine::Require(run.manager->GetComponent<game::TheManager>(), "TheManager");
  return game::StartLevel(manager, *run.menu, levelTemplate);
}

}  // namespace content

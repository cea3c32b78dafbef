#include "content/Run.h"

#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/Layers.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

GameObject* Run::FindLevel(const std::string& name) const {
  for (GameObject* level : levels) {
    if (level->name() == name) return level;
  }
  return nullptr;
}

Run BuildRun(engine::Scene& scene, const Art& art, const std::vector<LevelData>& levels) {
  ConfigureLayers(scene.physics());
  Run run;
  run.manager = &scene.CreateObject("TheManager");
  auto& manager = run.manager->AddComponent<game::TheManager>();
  // Button clicks play here: the screen whose button was clicked is often gone next frame.
  auto& clicks = run.manager->AddComponent<engine::AudioSource>();
  clicks.SetClip(art.clickSound);
  clicks.SetPlayOnAwake(false);
  clicks.SetOutputGroup(engine::AudioGroup::Effects);

  // A plain menu root for now: its panels and buttons come with the menus.
  run.menu = &scene.CreateObject("MenuInicial");
  run.menu->AddComponent<engine::Canvas>();
  if (art.logo != nullptr) {
    GameObject& logo = AddWidget(scene, *run.menu, "Logo", {0.5f, 0.5f}, art.logo->size * 1.6f);
    auto& image = logo.AddComponent<engine::Image>();
    image.SetSprite(art.logo);
    image.raycastTarget = false;
  } else {
    GameObject& title = AddWidget(scene, *run.menu, "Title", {0.5f, 0.5f}, {1600, 300});
    auto& text = title.AddComponent<engine::Text>();
    text.SetText("Conquista");
    text.SetFontSize(160);
    text.fontStyle = engine::FontStyle::Bold;
    text.raycastTarget = false;
  }
  manager._MenuInicial = run.menu;

  for (const LevelData& level : levels)
    run.levels.push_back(&BuildLevelTemplate(scene, level, art, run.menu, &clicks));
  return run;
}

GameObject& StartLevel(const Run& run, GameObject& levelTemplate) {
  engine::Scene& scene = levelTemplate.scene();
  engine::Require(run.manager->GetComponent<game::TheManager>(), "TheManager")
      .LevelLoaded(&levelTemplate);
  run.menu->SetActive(false);
  GameObject& instance = scene.Instantiate(levelTemplate);
  instance.SetActive(true);
  return instance;
}

}  // namespace content

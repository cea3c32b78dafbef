/*
 * Creates the inactive editor root and its session, then passes that session or root to the
 * builders of the custom page, the map and the panels. The session is given its menu, level store
 * and play callback first, so the builders receive it filled in.
 */
#include "editor/EditorBuilder.h"

#include <exception>
#include <memory>

#include "content/Run.h"
#include "editor/CustomLevels.h"
#include "editor/CustomPageBuilder.h"
#include "editor/EditorMapBuilder.h"
#include "editor/EditorPanelsBuilder.h"
#include "editor/EditorSession.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"

namespace editor {

namespace {

// None when the data folder cannot be known (no home): the editor then only plays.
std::shared_ptr<CustomLevels> OpenCustomLevels(engine::Scene& scene) {
  try {
    return std::make_shared<CustomLevels>(scene.log(), scene.storage().dataDirectory());
  } catch (const std::exception& error) {
    // A failure here is logged and becomes a null store, so building the editor goes on.
    scene.log().Write(std::string("custom levels unavailable: ") + error.what());
    return nullptr;
  }
}

}  // namespace

engine::GameObject& BuildEditor(engine::Scene& scene, const content::Art& art,
                                const content::Run& run) {
  engine::GameObject& root = scene.CreateObject(EditorSession::kRootName);
  root.SetActive(false);
  auto& session = root.AddComponent<EditorSession>();
  session.menu = *run.menu;
  session.customLevels = OpenCustomLevels(scene);
  // The callback outlives this call, so it copies `run`; `scene` and `art` are held by reference
  // and must live as long as the session.
  session.playLevel = [&scene, &art, run](const content::LevelData& level,
                                          engine::GameObject& back) -> engine::GameObject& {
    engine::GameObject& levelTemplate = content::AddCustomLevel(scene, art, run, level, &back);
    content::StartLevel(run, levelTemplate);
    return levelTemplate;
  };
  AddCustomLevelsPage(scene, art, run, session);
  AddEditorMap(scene, root, art);
  AddEditorPanels(scene, root, art, run.manager->GetComponent<engine::AudioSource>());
  return root;
}

}  // namespace editor

/*
 * Turns the level editor's live objects into one JSON value. EditorState looks for the session
 * among the scene's roots, then takes the level's data from its document and whatever depends on
 * the view from the map below it. Small helpers round the numbers and write absent values as null,
 * so an open editor gives the same keys with or without a selection, a map or a camera.
 */
#include "app/EditorState.h"

#include <cmath>
#include <optional>

#include "editor/EditorMap.h"
#include "editor/EditorSession.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// Keeps four decimals. Widening to double first matters: 0.1f would otherwise print with its float
// error as 0.10000000149, while here it scales to about 1000, rounds and comes back as 0.1.
double Rounded(float value) {
  return std::round(static_cast<double>(value) * 1e4) / 1e4;
}

ordered_json Point(engine::Vec2 at) {
  return {Rounded(at.x), Rounded(at.y)};
}

// Whole pixels, with halves rounded away from zero: 10.5 becomes 11. No point gives null.
ordered_json Pixel(std::optional<engine::Vec2> at) {
  if (!at) return nullptr;
  return {std::lround(at->x), std::lround(at->y)};
}

editor::EditorSession* FindSession(engine::Scene& scene) {
  for (size_t i = 0; i < scene.rootCount(); ++i) {
    engine::GameObject& root = scene.root(i);
    // A root that has the name but no session does not end the search; the next roots are still
    // tried.
    if (root.name() != editor::EditorSession::kRootName) continue;
    if (auto* session = root.GetComponent<editor::EditorSession>()) return session;
  }
  return nullptr;
}

// `map` may be null: every base then has a null "screen" and its other fields as usual.
ordered_json Bases(const editor::EditorSession& session, const editor::EditorMap* map) {
  const editor::EditorDocument& document = session.document();
  const content::LevelData& level = document.Level();
  ordered_json bases = ordered_json::array();
  for (size_t index = 0; index < level.bases.size(); ++index) {
    const content::LevelBase& base = level.bases[index];
    const std::optional<size_t> owner = document.OwnerOf(index);
    bases.push_back(
        {{"name", base.name},
         {"owner", owner ? ordered_json(level.teams[*owner].name) : ordered_json(nullptr)},
         {"troops", base.Ntropas},
         {"cap", base.MaxTropas},
         {"ability", base.ability.empty() ? ordered_json(nullptr) : ordered_json(base.ability)},
         {"position", Point(base.position)},
         {"screen", Pixel(map != nullptr ? map->ScreenPoint(index) : std::nullopt)}});
  }
  return bases;
}

ordered_json Check(const editor::EditorDocument& document) {
  ordered_json lines = ordered_json::array();
  for (const editor::CheckLine& line : document.Check().lines) {
    ordered_json named = ordered_json::array();
    // Indices past the level's bases are dropped, so a check line can keep its text with fewer
    // names, or with an empty array.
    for (size_t index : line.bases)
      if (index < document.Level().bases.size())
        named.push_back(document.Level().bases[index].name);
    lines.push_back({{"error", line.error}, {"text", line.text}, {"bases", named}});
  }
  return lines;
}

}  // namespace

ordered_json EditorState(engine::Scene& scene) {
  editor::EditorSession* session = FindSession(scene);
  // Closed, it says nothing: a run plays the same whether or not it built an editor.
  if (session == nullptr || !session->gameObject().activeInHierarchy()) return nullptr;
  const editor::EditorDocument& document = session->document();
  const auto* map = session->gameObject().GetComponentInChildren<editor::EditorMap>(true);
  const std::optional<size_t> selected = session->selected();
  ordered_json state;
  state["open"] = true;
  state["name"] = document.Level().name;
  state["bases"] = Bases(*session, map);
  // Relies on selected() being an index into the level's present bases; it is used here as it
  // comes.
  state["selected"] =
      selected ? ordered_json(document.Level().bases[*selected].name) : ordered_json(nullptr);
  state["grid"] = Rounded(document.Grid());
  state["canUndo"] = document.CanUndo();
  state["canRedo"] = document.CanRedo();
  if (map != nullptr && map->camera) {
    state["camera"] = {{"position", Point(map->camera->gameObject().position())},
                       {"size", Rounded(map->camera->orthographicSize())}};
  } else {
    state["camera"] = nullptr;
  }
  state["check"] = Check(document);
  return state;
}

}  // namespace app

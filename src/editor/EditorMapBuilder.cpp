/*
 * Builds the map's objects under the editor's root and hands EditorMap a reference to each part it
 * works with. The camera is a sibling of the map object; the backdrop holder, the grid, the
 * selection, the bases and their template are its children. The session is looked up on the root,
 * so it has to be there before the map is added. Nothing is drawn from the level here: the holders
 * start empty, for the map to fill.
 */
#include "editor/EditorMapBuilder.h"

#include "content/Art.h"
#include "content/Backdrop.h"
#include "content/BasePrefab.h"
#include "content/Widgets.h"
#include "editor/EditorMap.h"
#include "editor/EditorSession.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace editor {

using engine::GameObject;
using engine::Vec2;

namespace {

// Under the bases, over the backdrop's own faint grid.
constexpr int kGridOrder = -5;
constexpr int kHighlightOrder = -1;
// The check's mark: a ring round the base, this much wider than it.
constexpr float kCheckMarkAcross = 1.7f;

// A base as a level draws it, with the check's mark round it; inactive, to be cloned.
GameObject& AddBaseTemplate(engine::Scene& scene, GameObject& parent, const content::Art& art) {
  GameObject& figure =
      content::BuildBaseFigure(scene, &parent, {.name = "BaseTemplate", .position = {0, 0}}, art);
  // Switched off so that the template itself does not stand on the map as a base.
  figure.SetActive(false);
  GameObject& canvas = engine::Require(figure.FindChild("Canvas"), "the figure's canvas");
  GameObject& mark = content::AddWidget(
      scene, canvas, "CheckMark", {0.5f, 0.5f},
      Vec2{kCheckMarkAcross, kCheckMarkAcross} * content::kCanvasUnitsPerWorldUnit);
  // A finger that comes down on a widget is kept from the map, so a mark that took raycasts would
  // stop its base from being tapped or dragged.
  content::AddPicture(mark, art.ring, engine::Color::White()).raycastTarget = false;
  return figure;
}

// The highlight under the selected base and its reach circle.
GameObject& AddSelection(engine::Scene& scene, GameObject& parent, const content::Art& art) {
  GameObject& selection = scene.CreateObject("Selection", &parent);
  selection.SetActive(false);
  GameObject& highlight = scene.CreateObject("Highlight", &selection);
  auto& glow = highlight.AddComponent<engine::SpriteRenderer>();
  glow.SetSprite(art.glow);
  glow.SetColor({1, 1, 1, 0.8f});
  glow.SetSortingOrder(kHighlightOrder);
  // The circle's diameter in world units: the ring is stretched over a square canvas this wide, so
  // its rim lies at the reach radius.
  constexpr float kAcross = 2 * content::kReachRadius;
  GameObject& reach = content::AddWorldCanvas(scene, selection, "Reach", {kAcross, kAcross});
  GameObject& ring = content::AddStretchedWidget(scene, reach, "Ring");
  content::AddPicture(ring, art.ring, {1, 1, 1, 0.45f}).raycastTarget = false;
  return selection;
}

}  // namespace

EditorMap& AddEditorMap(engine::Scene& scene, GameObject& editorRoot, const content::Art& art) {
  GameObject& eye = scene.CreateObject("Main Camera", &editorRoot);
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(content::LevelCamera{}.size);

  GameObject& object = scene.CreateObject("EditorMap", &editorRoot);
  auto& map = object.AddComponent<EditorMap>();
  map.session = engine::Require(editorRoot.GetComponent<EditorSession>(), "the editor's session");
  map.camera = camera;
  map.backdrop = scene.CreateObject("Ground", &object);
  // Holds the scene and the art by reference, so both must last as long as the map may call it.
  map.buildBackdrop = [&scene, &art](GameObject& holder, const content::LevelData& level) {
    content::AddBackdrop(scene, holder, level, art);
  };
  GameObject& grid = content::AddWorldCanvas(scene, object, "GridLines", {1, 1});
  grid.GetComponent<engine::Canvas>()->sortingOrder = kGridOrder;
  map.gridLines = grid;
  map.selection = AddSelection(scene, object, art);
  map.bases = scene.CreateObject("Bases", &object);
  map.baseTemplate = AddBaseTemplate(scene, object, art);
  map.look = {
      .pentagon = art.pentagon, .teamShapes = art.teamShapes, .abilityIcons = art.abilityIcons};
  return map;
}

}  // namespace editor

#pragma once

// The editor's map: the level being edited drawn as a level draws it, and the fingers and
// mouse that edit it. A tap on a base selects it; a tap on empty ground adds a base there
// when nothing is selected and drops the selection when something is; dragging a base
// moves it (one undo step); one finger on empty ground pans, two pinch, the wheel zooms.
// A finger that came down on a widget never acts on the map. A second finger ends a drag
// where it is; a drag whose touch is cancelled (the window lost it) puts the base back
// where it was, with no undo step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "content/LevelData.h"
#include "content/TeamShapes.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/render/Sprite.h"

namespace engine {
class Camera;
class GameObject;
struct Touch;
}  // namespace engine

namespace editor {

class EditorSession;

// The sprites the map paints its bases with.
struct EditorMapLook {
  engine::SpritePtr pentagon;
  std::array<engine::SpritePtr, content::kTeamShapeCount> teamShapes;
  std::array<engine::SpritePtr, 4> abilityIcons;  // in the order of content::kAbilityCodes
};

class EditorMap final : public engine::ComponentOf<EditorMap> {
 public:
  // The view's half height, world units: from a few bases up to the widest map there is.
  static constexpr float kZoomMin = 1;
  static constexpr float kZoomMax = 1000;
  // Each notch of the wheel, or press of + and -, scales the view by this much.
  static constexpr float kWheelZoomStep = 1.2f;
  // A finger that travels less than this, in CSS pixels, taps; further, it drags or pans.
  static constexpr float kTapSlop = 10;
  // Grid lines closer than this on the screen, in CSS pixels, or more than this many
  // across, are thinned to every second line, and again.
  static constexpr float kGridMinSpacing = 12;
  static constexpr int kMostGridLines = 96;

  engine::Ref<EditorSession> session;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> baseTemplate;  // inactive; cloned under `bases` as needed
  engine::Ref<engine::GameObject> bases;
  engine::Ref<engine::GameObject> selection;  // its highlight and reach circle
  engine::Ref<engine::GameObject> gridLines;  // a world canvas; its children are the lines
  engine::Ref<engine::GameObject> backdrop;   // its child is the level's backdrop
  EditorMapLook look;
  // Builds the backdrop for a level under the holder, replacing none: set by the builder.
  std::function<void(engine::GameObject& holder, const content::LevelData& level)> buildBackdrop;

  // The view as a level's starting camera, its zoom range holding it.
  content::LevelCamera View() const;
  // Every base in sight, below the panels' top bar and left of their column: what the editor
  // opens on, whatever start camera the level gives its play.
  void FrameAll();
  // Where the base at `index` is on the screen, in pixels; none for no such base.
  std::optional<engine::Vec2> ScreenPoint(size_t index) const;
  // The base objects built so far, shown or resting.
  size_t poolSize() const { return views_.size(); }

  void Update() override;
  void OnDisable() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(session)(camera)(baseTemplate)(bases)(selection)(gridLines)(backdrop)(views_)(lines_);
  }

 private:
  struct Finger {
    int id = 0;
    bool onInterface = false;
    engine::Vec2 downAt;
    std::optional<size_t> base;  // the base it came down on
    engine::Vec2 grab;           // from the finger's point on the map to that base's centre
    bool travelled = false;      // past the tap slop
    bool pinched = false;        // was one of two: no tap, no drag
  };

  void Redraw();
  void DrawBase(engine::GameObject& view, size_t index) const;
  void PlaceSelection();
  void DrawGrid();
  void RebuildBackdropIfOutgrown(bool always);

  void FollowFingers();
  Finger& Track(const engine::Touch& touch);
  void OneFinger(const engine::Touch& touch, Finger& finger);
  void Pinch(const engine::Touch& first, const engine::Touch& second);
  void Tap(const Finger& finger);
  void EndDrag(bool cancelled);
  void ZoomFromDesktop();
  void ZoomAbout(engine::Vec2 screen, float size);
  std::optional<size_t> BaseAt(engine::Vec2 screen) const;
  float CssPixels() const;

  std::vector<engine::Ref<engine::GameObject>> views_;
  std::vector<engine::Ref<engine::GameObject>> lines_;
  std::vector<Finger> fingers_;
  bool dragging_ = false;
  uint64_t drawnRevision_ = UINT64_MAX;
  uint64_t framedOpening_ = 0;
  // What the grid was last drawn for: the view's corners and the grid's step.
  engine::Vec2 gridLow_, gridHigh_;
  float gridStep_ = -1;
  // The box of bases the backdrop was last built around.
  engine::Vec2 backdropLow_, backdropHigh_;
};

}  // namespace editor

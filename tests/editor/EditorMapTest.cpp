// The editor's map driven by fingers in a whole run: taps add and select bases, drags move
// them in one undo step, pinches and the wheel zoom, widgets keep their fingers, and the
// drawing follows the level without growing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/Run.h"
#include "content/Widgets.h"
#include "control/SelectionEffects.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorMap.h"
#include "editor/EditorSession.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Built on first use and kept until the process ends, so all the runs share one set of art.
const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

constexpr float kFrame = 1.0f / 60;

// A whole scene with a run and the editor built into it, driven frame by frame through its touch
// input. Tests act through the helpers and then read the document, the map or the camera.
struct MapRun {
  explicit MapRun(const content::LevelData& level = editor::EditorDocument::NewLevel(),
                  Vec2 screen = {1920, 1080}, engine::ScreenInsets insets = {}) {
    scene.log().SetEcho(false);
    // Screen size and insets are set before anything is built or opened, because the opening view
    // is fitted to them.
    scene.screen().SetSize(int(screen.x), int(screen.y));
    scene.screen().SetSafeInsets(insets);
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(), {Duel("Galicia")});
    root = &editor::BuildEditor(scene, SharedArt(), run);
    session = root->GetComponent<editor::EditorSession>();
    map = root->GetComponentInChildren<editor::EditorMap>(true);
    scene.Frame(0);
    session->Open(level, "");
    // One frame without fingers after opening lets the map draw the level before a test reads
    // positions from it.
    Input({});
  }

  // Runs exactly one frame with these touches. The input is cleared afterwards so that a later
  // bare Frame call does not see the same fingers or wheel again.
  void Input(const std::vector<engine::Touch>& touches, float wheel = 0) {
    scene.input().SetFrame(touches, wheel);
    scene.Frame(kFrame);
    scene.input().SetFrame({}, 0);
  }
  // The answer holds for the view at the moment of the call. After a zoom or a pan the point has
  // to be asked for again.
  Vec2 Screen(Vec2 world) const { return map->camera->WorldToScreenPoint(world); }
  // A tap takes two frames, one with the finger coming down and one with it lifting at the same
  // spot.
  void TapAt(Vec2 screen) {
    Input({{0, screen, {}, TouchPhase::Began}});
    Input({{0, screen, {}, TouchPhase::Ended}});
  }
  // One finger from `from` to `to` in even steps; it ends in `last`.
  void Slide(Vec2 from, Vec2 to, TouchPhase last = TouchPhase::Ended, int steps = 8) {
    Input({{0, from, {}, TouchPhase::Began}});
    Vec2 at = from;
    for (int step = 1; step <= steps; ++step) {
      // Computed from the starting point each time, not added up, so rounding does not build up.
      // With eight steps a slide of 300 pixels moves 37.5 a frame, and each touch carries its own
      // difference as the delta.
      const Vec2 next = from + (to - from) * (float(step) / float(steps));
      Input({{0, next, next - at, TouchPhase::Moved}});
      at = next;
    }
    Input({{0, at, {}, last}});
  }
  const content::LevelData& Level() const { return session->document().Level(); }
  // The map keeps drawn bases it does not need as inactive children, so childCount alone could
  // exceed the number of bases shown.
  size_t ShownBases() const {
    size_t shown = 0;
    for (size_t i = 0; i < map->bases->childCount(); ++i)
      shown += map->bases->child(i).activeSelf() ? 1 : 0;
    return shown;
  }

  // Members are destroyed in reverse order, so the scene, whose storage points into this folder,
  // goes before the folder does.
  TempDir folder;
  engine::Scene scene;
  content::Run run;
  GameObject* root = nullptr;
  editor::EditorSession* session = nullptr;
  editor::EditorMap* map = nullptr;
};

TEST(EditorMap, TapsOnEmptyGroundAddBasesAtSnappedPointsAndTapsOnBasesSelectThem) {
  MapRun editing;
  ASSERT_EQ(editing.Level().bases.size(), 1u);
  // Screen points on the map, clear of the top bar, the side column and the check panel.
  const std::vector<Vec2> taps = {{900, 700}, {500, 650}, {1100, 500}};
  // A new level comes with one base, so the list of expected positions starts with it.
  std::vector<Vec2> expected = {editing.Level().bases[0].position};
  for (Vec2 tap : taps) {
    const Vec2 world = editing.map->camera->ScreenToWorldPoint(tap);
    // With nothing selected, a tap on empty ground adds a base and selects it. With a selection it
    // only drops that, so the loop needs the second tap before it can add again.
    editing.TapAt(tap);
    expected.push_back(editing.session->document().Snap(world));
    // Bases are appended, so the newest index is one less than the count of expected positions.
    EXPECT_EQ(editing.session->selected(), expected.size() - 1) << "a new base is selected";
    // Empty ground again, clear of the panels: drops the selection.
    editing.TapAt({700, 830});
    EXPECT_FALSE(editing.session->selected());
  }
  // This also shows that the taps that dropped the selection added nothing: three taps on new
  // ground plus the first base make four.
  ASSERT_EQ(editing.Level().bases.size(), expected.size());
  ASSERT_EQ(editing.ShownBases(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(editing.Level().bases[i].position, expected[i]) << i;
    EXPECT_EQ(editing.map->bases->child(i).position(), expected[i]) << "drawn where it is " << i;
  }

  // Zoomed out, a tap beside a small base, within a finger's slop but off its body, still
  // means the base.
  editing.map->camera->SetOrthographicSize(40);
  const content::LevelBase second = editing.Level().bases[2];
  // World radius divided by world units per pixel gives the radius on screen, which shrinks as the
  // view zooms out.
  const float pixels = second.radius / editing.map->camera->WorldUnitsPerPixel();
  // The tap lands 6 pixels outside the body. If that were beyond the slop, the test would be
  // asking for a new base instead of a selection.
  ASSERT_LT(pixels + 6, game::kFingerSlop);
  editing.TapAt(editing.Screen(second.position) - Vec2{pixels + 6, 0});  // away from the others
  EXPECT_EQ(editing.session->selected(), 2u);
  EXPECT_EQ(editing.Level().bases.size(), expected.size()) << "no base added beside it";
  EXPECT_TRUE(editing.map->selection->activeSelf());
  EXPECT_EQ(editing.map->selection->position(), second.position) << "its reach circle shows";
}

TEST(EditorMap, ADragMovesABaseSnappedInOneUndoStepAndACancelledOnePutsItBack) {
  struct Case {
    TouchPhase last;
    bool kept;
  };
  // The same slide runs twice and differs in the last phase alone: a lifted finger keeps the move,
  // a cancelled one restores the start and leaves no step.
  for (const Case& drag : {Case{TouchPhase::Ended, true}, Case{TouchPhase::Canceled, false}}) {
    MapRun editing;
    const Vec2 start = editing.Level().bases[0].position;
    const Vec2 target{4.3f, -2.2f};
    editing.Slide(editing.Screen(start), editing.Screen(target), drag.last);
    const Vec2 snapped = editing.session->document().Snap(target);
    EXPECT_FALSE(editing.session->document().Dragging());
    EXPECT_EQ(editing.Level().bases[0].position, drag.kept ? snapped : start);
    EXPECT_EQ(editing.map->bases->child(0).position(), editing.Level().bases[0].position);
    EXPECT_EQ(editing.Level().bases.size(), 1u) << "a drag adds nothing";
    EXPECT_EQ(editing.session->document().CanUndo(), drag.kept);
    // A cancelled drag has nothing to undo, so the rest applies to the kept one.
    if (!drag.kept) continue;
    ASSERT_TRUE(editing.session->Edit([](editor::EditorDocument& d) { return d.Undo(); }));
    EXPECT_EQ(editing.Level().bases[0].position, start) << "one undo takes the whole drag back";
    EXPECT_FALSE(editing.session->document().CanUndo());
    // One more frame gives the map its chance to draw the undone level before the drawn position
    // is read.
    editing.scene.Frame(kFrame);
    EXPECT_EQ(editing.map->bases->child(0).position(), start);
  }
}

TEST(EditorMap, ASecondFingerEndsADragWhereItIsAndPinchesFromThere) {
  MapRun editing;
  const Vec2 from = editing.Screen(editing.Level().bases[0].position);
  const Vec2 to = editing.Screen({3, 2});
  editing.Input({{0, from, {}, TouchPhase::Began}});
  // A single large move is enough to turn the touch into a drag; no series of small steps is
  // needed.
  editing.Input({{0, to, to - from, TouchPhase::Moved}});
  ASSERT_TRUE(editing.session->document().Dragging());
  const Vec2 moved = editing.Level().bases[0].position;
  EXPECT_EQ(moved, editing.session->document().Snap({3, 2}));
  const Vec2 second{700, 450};  // on the map, clear of the panels
  // The first finger stays where it is while the second comes down. That alone must close the
  // drag, leaving the base at its last snapped point.
  editing.Input({{0, to, {}, TouchPhase::Stationary}, {1, second, {}, TouchPhase::Began}});
  EXPECT_FALSE(editing.session->document().Dragging());
  // One finger moves 200 pixels while the other rests. If the drag were still open, the base would
  // follow it.
  editing.Input({{0, to + Vec2{200, 0}, {200, 0}, TouchPhase::Moved},
                 {1, second, {}, TouchPhase::Stationary}});
  editing.Input(
      {{0, to + Vec2{200, 0}, {}, TouchPhase::Ended}, {1, second, {}, TouchPhase::Ended}});
  EXPECT_EQ(editing.Level().bases[0].position, moved) << "the pinch moves the view, not the base";
  // Closing the drag early must still record it as a step, so one undo returns the base to the
  // origin where it began.
  ASSERT_TRUE(editing.session->Edit([](editor::EditorDocument& d) { return d.Undo(); }));
  EXPECT_EQ(editing.Level().bases[0].position, Vec2(0, 0));
  EXPECT_FALSE(editing.session->document().CanUndo()) << "the drag was one step";
}

TEST(EditorMap, OneFingerOnEmptyGroundPansAndMovesNoBase) {
  MapRun editing;
  // The position and scale are read before the slide, since the expected shift is measured from
  // them.
  const Vec2 eye = editing.map->camera->gameObject().position();
  const float perPixel = editing.map->camera->WorldUnitsPerPixel();
  editing.Slide(editing.Screen({-6, 3}), editing.Screen({-6, 3}) + Vec2{300, 0});
  // The ground follows the finger: 300 pixels to the right moves the camera left by as many
  // pixels' worth of world units.
  EXPECT_NEAR(editing.map->camera->gameObject().position().x, eye.x - 300 * perPixel, 1e-3);
  EXPECT_EQ(editing.Level().bases.size(), 1u) << "a pan adds no base";
  EXPECT_EQ(editing.Level().bases[0].position, Vec2(0, 0));
  EXPECT_FALSE(editing.session->document().CanUndo());
}

TEST(EditorMap, TwoFingersPinchAboutThePointBetweenThem) {
  struct Case {
    float from, to;  // the fingers' distance apart, pixels
  };
  // Spreading from 200 to 400 pixels halves the view size, closing from 400 to 200 doubles it, and
  // 300 to 330 divides it by 1.1.
  for (const Case pinch : {Case{200, 400}, Case{400, 200}, Case{300, 330}}) {
    MapRun editing;
    engine::Camera& camera = *editing.map->camera;
    const float size = camera.orthographicSize();
    // Away from the middle of the 1920 by 1080 screen on purpose: a zoom that changed the size
    // without moving the camera would shift the point held here.
    const Vec2 middle{1100, 500};
    const Vec2 held = camera.ScreenToWorldPoint(middle);
    // Both fingers take an equal share. From 200 to 400 half is 100 and grown is 100; from 400 to
    // 200 grown is -100, so the same expressions move the fingers together.
    const Vec2 half{pinch.from / 2, 0}, grown{(pinch.to - pinch.from) / 2, 0};
    editing.Input(
        {{0, middle - half, {}, TouchPhase::Began}, {1, middle + half, {}, TouchPhase::Began}});
    // Both move in one frame with opposite deltas, which keeps their midpoint fixed.
    editing.Input({{0, middle - half - grown, -grown, TouchPhase::Moved},
                   {1, middle + half + grown, grown, TouchPhase::Moved}});
    editing.Input({{0, middle - half - grown, {}, TouchPhase::Ended},
                   {1, middle + half + grown, {}, TouchPhase::Ended}});
    EXPECT_NEAR(camera.orthographicSize(), size * pinch.from / pinch.to, 1e-3) << pinch.to;
    EXPECT_NEAR(camera.ScreenToWorldPoint(middle).x, held.x, 1e-3);
    EXPECT_NEAR(camera.ScreenToWorldPoint(middle).y, held.y, 1e-3);
    EXPECT_EQ(editing.Level().bases.size(), 1u) << "a pinch taps nothing";
  }
}

TEST(EditorMap, TheWheelZoomsWithOrWithoutCtrl) {
  MapRun editing;
  engine::Camera& camera = *editing.map->camera;
  const float size = camera.orthographicSize();
  editing.Input({}, 1);
  // One notch up divides the view size by the step, which zooms in.
  EXPECT_NEAR(camera.orthographicSize(), size / editor::EditorMap::kWheelZoomStep, 1e-4);
  // Set directly because the helper has no parameter for the final flag, the held Ctrl key. Two
  // notches back after one forward leave a net notch out, hence the size times the step.
  editing.scene.input().SetFrame({}, -2, {}, {}, true);
  editing.scene.Frame(kFrame);
  EXPECT_NEAR(camera.orthographicSize(), size * editor::EditorMap::kWheelZoomStep, 1e-4);
}

TEST(EditorMap, AFingerThatCameDownOnAWidgetNeverActsOnTheMap) {
  MapRun editing;
  GameObject& canvas = content::AddScreenCanvas(editing.scene, *editing.root, "Panels", 1);
  // The bar is anchored at the top middle with its centre 75 below the edge, so on this screen it
  // covers heights 930 to 1080 and the touch at 1040 lies on it.
  GameObject& bar =
      content::AddWidget(editing.scene, canvas, "Bar", {0.5f, 1}, {1920, 150}, {0, -75});
  // Being a raycast target is what lets the picture take fingers; without it the touches would go
  // through to the map.
  content::AddPicture(bar, nullptr, engine::Color::White()).raycastTarget = true;
  editing.Input({});
  const Vec2 onBar{900, 1040};
  const Vec2 eye = editing.map->camera->gameObject().position();
  editing.TapAt(onBar);
  EXPECT_EQ(editing.Level().bases.size(), 1u) << "no base under the bar";
  // The finger ends 600 pixels lower, over open map. What counts is where it came down, so the map
  // must ignore the whole slide.
  editing.Slide(onBar, onBar - Vec2{0, 600});
  EXPECT_EQ(editing.map->camera->gameObject().position(), eye) << "no pan from the bar";
  EXPECT_EQ(editing.Level().bases.size(), 1u);
  EXPECT_FALSE(editing.session->document().CanUndo());
  // A finger already down as the editor opens came down on whatever opened it.
  editing.session->OpenNew();
  // The finger appears without a Began phase, as one does that was pressed before the editor
  // opened. Its lift must not be read as a tap.
  editing.Input({{0, {900, 400}, {}, TouchPhase::Stationary}});
  editing.Input({{0, {900, 400}, {}, TouchPhase::Ended}});
  EXPECT_EQ(editing.Level().bases.size(), 1u) << "the lift that opened the editor adds nothing";
}

TEST(EditorMap, BasesTheCheckNamesAreMarkedErrorsRedWarningsAmber) {
  struct Case {
    const char* what;
    float radius;  // of the second base
    float x;       // where it stands
    bool error;
  };
  // One fault of each kind: a negative radius makes an error line, and a base 40 units away makes
  // a warning.
  for (const Case mark : {Case{"a radius the reader refuses", -1, 4, true},
                          Case{"out of every base's reach", 0.8f, 40, false}}) {
    content::LevelData level = Duel("Marked");
    level.bases[1].radius = mark.radius;
    level.bases[1].position = {mark.x, 0};
    MapRun editing(level);
    const editor::LevelCheck& check = editing.session->document().Check();
    // Confirms that the check names base 1 at all, since otherwise the marks below would have
    // nothing to show.
    ASSERT_FALSE(check.LinesNaming(1).empty()) << mark.what;
    // The drawn bases stand in the order of the level's bases, so child 1 is the second base, and
    // its ring sits under its own canvas.
    GameObject& ring = *editing.map->bases->child(1).FindChild("Canvas")->FindChild("CheckMark");
    EXPECT_TRUE(ring.activeSelf()) << mark.what;
    const engine::Color colour = ring.GetComponent<engine::Image>()->color();
    // Red and amber both have strong red, so the share of green tells them apart: red must exceed
    // twice the green for an error and must not for a warning.
    EXPECT_EQ(colour.r > colour.g * 2, mark.error) << mark.what << ": red for an error";
    EXPECT_FALSE(
        editing.map->bases->child(0).FindChild("Canvas")->FindChild("CheckMark")->activeSelf())
        << "the base no line names";
  }
}

TEST(EditorMap, GridLinesLieOnTheGridAcrossTheViewThinnedWhenTheyWouldCrowd) {
  struct Case {
    float grid;
    float size;  // of the view
  };
  // The first two views have room for every line, the third would crowd thousands of them
  // together, and grid 0 must hide the lines altogether.
  for (const Case view : {Case{0.5f, 6}, Case{0.25f, 3}, Case{0.1f, 1000}, Case{0, 6}}) {
    MapRun editing;
    editing.session->Edit([&](editor::EditorDocument& d) {
      d.SetGrid(view.grid);
      return true;
    });
    engine::Camera& camera = *editing.map->camera;
    // Set after opening, because opening frames the level and picks a size of its own. The empty
    // frame that follows lets the map lay the lines out for the new view.
    camera.SetOrthographicSize(view.size);
    editing.Input({});
    GameObject& lines = *editing.map->gridLines;
    EXPECT_EQ(lines.activeSelf(), view.grid > 0) << view.grid;
    if (view.grid == 0) continue;
    // The two opposite screen corners bound the visible world; no active line may lie outside
    // them.
    const Vec2 low = camera.ScreenToWorldPoint({0, 0});
    const Vec2 high = camera.ScreenToWorldPoint(editing.scene.screen().size());
    std::vector<float> columns;
    for (size_t i = 0; i < lines.childCount(); ++i) {
      GameObject& line = lines.child(i);
      // Lines not needed for this view stay in the parent as inactive children and are not
      // measured.
      if (!line.activeSelf()) continue;
      // Lines are thin rectangles, so the longer side tells their direction: taller than wide
      // means a column, placed by its x.
      const bool upright = line.GetComponent<engine::RectTransform>()->sizeDelta.y >
                           line.GetComponent<engine::RectTransform>()->sizeDelta.x;
      const float at = upright ? line.position().x : line.position().y;
      // The tolerance grows with the coordinate because floats get coarser: at 1000 it is about
      // 0.0011, near zero 0.0001.
      EXPECT_NEAR(at, std::round(at / view.grid) * view.grid, 1e-4f + 1e-6f * std::abs(at))
          << "on the grid";
      EXPECT_GE(at, (upright ? low.x : low.y) - 1e-3f);
      EXPECT_LE(at, (upright ? high.x : high.y) + 1e-3f);
      // The spacing is taken from the first two entries without sorting, so it relies on the
      // columns being laid out from left to right.
      if (upright) columns.push_back(at);
    }
    ASSERT_GE(columns.size(), 2u) << view.size;
    EXPECT_LE(columns.size(), size_t(editor::EditorMap::kMostGridLines));
    // The gap in world units becomes pixels, the unit of the minimum spacing. The far view must
    // reach it by leaving grid lines out.
    const float apart = (columns[1] - columns[0]) / camera.WorldUnitsPerPixel();
    EXPECT_GE(apart, editor::EditorMap::kGridMinSpacing - 1e-3f) << view.size;
    if (view.size <= 6) {
      EXPECT_NEAR(columns[1] - columns[0], view.grid, 1e-4) << "every line while they are apart";
    }
  }
}

TEST(EditorMap, OpeningFramesEveryBaseBelowTheTopBarAndLeftOfTheColumn) {
  // The bases lie far apart and off centre, so a view that fitted the full screen and ignored the
  // panels would be likely to put one under them.
  content::LevelData spread = Duel("Spread");
  spread.bases[0].position = {-30, -10};
  spread.bases[1].position = {25, 12};
  spread.bases[2].position = {0, 40};
  spread.camera = {};  // the game frames it
  struct Screen {
    Vec2 size;
    engine::ScreenInsets insets;
  };
  // A desktop screen, a small wide one, a wide one with insets on three sides and a tall one. In
  // the tall case the side column takes up much of the width.
  for (const Screen& shape : {Screen{{1920, 1080}, {}}, Screen{{844, 390}, {}},
                              Screen{{2532, 1170}, {.left = 141, .right = 141, .bottom = 63}},
                              Screen{{1170, 2532}, {.top = 141, .bottom = 102}}}) {
    MapRun framed(spread, shape.size, shape.insets);
    const engine::Rect safe = framed.scene.screen().safeArea();
    // The bar and column sizes are in canvas units, and the scale factor turns them into pixels of
    // this screen.
    const float bar = 150 * engine::Canvas::ScaleFactor(framed.scene.screen());
    const float column = 560 * engine::Canvas::ScaleFactor(framed.scene.screen());
    for (size_t i = 0; i < spread.bases.size(); ++i) {
      const Vec2 at = *framed.map->ScreenPoint(i);
      // The body counts as well as the centre: the position plus or minus this radius has to stay
      // inside the free area.
      const float radius = spread.bases[i].radius / framed.map->camera->WorldUnitsPerPixel();
      EXPECT_GE(at.x - radius, safe.min.x) << shape.size.x << ": base " << i;
      EXPECT_LE(at.x + radius, safe.max.x - column) << shape.size.x << ": base " << i;
      EXPECT_GE(at.y - radius, safe.min.y) << shape.size.x << ": base " << i;
      EXPECT_LE(at.y + radius, safe.max.y - bar)
          << shape.size.x << ": base " << i << " under the bar";
    }
  }

  // A level's own start camera is the play's, not the editor's: the editor still shows it all.
  content::LevelData own = spread;
  own.camera = {.center = {3, 4}, .size = 9, .zoomOutMin = 2, .zoomOutMax = 12};
  MapRun kept(own);
  EXPECT_GT(kept.map->camera->orthographicSize(), 9) << "every base in view";
  // Framing moves the camera alone. The start camera stored in the level must come through opening
  // untouched.
  EXPECT_EQ(kept.Level().camera, own.camera);
  kept.map->camera->SetOrthographicSize(9);
  kept.Input({}, 3);  // zoomed in past the level's least size
  // View() describes what is on screen now as a level camera: centre and size come from the live
  // camera, the zoom limits from the level.
  const content::LevelCamera view = kept.map->View();
  EXPECT_EQ(view.center, kept.map->camera->gameObject().position());
  EXPECT_EQ(view.size, kept.map->camera->orthographicSize());
  // After zooming in, the level's least size could lie above the current one, so it may not exceed
  // the size. The upper limit of 12 is not in the way and stays.
  EXPECT_LE(view.zoomOutMin, view.size);
  EXPECT_EQ(view.zoomOutMax, 12);
}

TEST(EditorMap, ThePoolKeepsTheObjectCountFlatOverManyEdits) {
  MapRun editing;
  for (engine::Vec2 at : {engine::Vec2{3, 0}, engine::Vec2{-8, -4}, engine::Vec2{-3, 2}})
    editing.session->Edit([at](editor::EditorDocument& d) { return d.AddBase(at).has_value(); });
  ASSERT_EQ(editing.Level().bases.size(), 4u);
  editing.Input({});
  // Counted once all four bases have been drawn, so the pool has already grown to what the level
  // needs.
  const size_t live = editing.scene.handles().LiveCount();
  const size_t pool = editing.map->poolSize();
  for (int round = 0; round < 20; ++round) {
    editing.session->Edit(
        [round](editor::EditorDocument& d) { return d.SetTroops(1, 10 + round); });
    // In the first round this takes back the troops and then the third added base, so a drawn base
    // falls out of use until the redo. In later rounds the second undo takes back the previous
    // round's drag.
    editing.session->Edit([](editor::EditorDocument& d) { return d.Undo() && d.Undo(); });
    editing.Input({});
    editing.session->Edit([](editor::EditorDocument& d) { return d.Redo() && d.Redo(); });
    // The target's x runs through 0 to 4 and starts over, so the base has somewhere new to go in
    // every round and the drag adds a step.
    editing.Slide(editing.Screen(editing.Level().bases[2].position),
                  editing.Screen({float(round % 5), 3}));
    // One notch in, then one out, so the view does not drift over the twenty rounds and the grid
    // needs no more lines at the end than at the start.
    editing.Input({}, round % 2 == 0 ? 1 : -1);
  }
  // The pool and the live handles must match exactly: more would mean objects created per edit,
  // fewer would mean pooled ones destroyed.
  EXPECT_EQ(editing.map->poolSize(), pool);
  EXPECT_EQ(editing.scene.handles().LiveCount(), live);
}

}  // namespace

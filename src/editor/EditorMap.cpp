/*
 * Draws the edited level as a map and turns touches, wheel and keys into edits, selections and
 * camera moves. Update first resets and frames the map for a new opening, then follows the fingers
 * and the zoom, redraws the bases if the session's revision has changed, and lays the grid last
 * over the final view. One finger taps, drags a base or pans; two pinch. Edits go through the
 * session to its document, and the drawing reads back from there. Base views and grid lines are
 * pooled: they are made when needed and hidden when spare.
 */
#include "editor/EditorMap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "content/BasePrefab.h"
#include "content/Widgets.h"
#include "control/SelectionEffects.h"
#include "editor/EditorSession.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace editor {

using content::LevelBase;
using content::LevelData;
using engine::GameObject;
using engine::Require;
using engine::Vec2;

namespace {

constexpr engine::Color kErrorMark{0.95f, 0.26f, 0.21f, 1};
constexpr engine::Color kWarningMark{1, 0.72f, 0.15f, 1};
constexpr engine::Color kGridLine{0.75f, 0.82f, 1, 0.14f};
// The panels' top bar, canvas units tall: a framing keeps the bases below it.
constexpr float kTopBarUnits = 150;
// The panels' right column, canvas units wide with its margin: always shown (the base's
// sidePanel, or the level's panel), so a framing keeps the bases left of it.
constexpr float kSideColumnUnits = 560;
// Around the framed bases, world units, and the least view a framing takes.
constexpr float kFramingPad = 1.5f;
// A base this far past the box the backdrop was built for, world units, has it built again.
constexpr float kBackdropSlack = 10;
// The backdrop reaches as far past the bases as a view this wide needs.
constexpr float kBackdropReach = 20;

// A cancelled touch counts as lifted too, so its finger is forgotten in the same frame.
bool Lifted(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

template <class T>
T& Part(const GameObject& object, std::initializer_list<std::string_view> path) {
  // Goes down one child per name, so {"Canvas", "Fill"} finds Canvas under the object, then Fill
  // under Canvas, and takes the component from the last one.
  const GameObject* at = &object;
  for (std::string_view name : path) at = &engine::Require(at->FindChild(name), "a base's part");
  return engine::Require(at->GetComponent<T>(), "a base part's component");
}

// The teams in the order their shapes go: the human team first.
size_t ShapeOrder(const LevelData& level, size_t team) {
  // The result does not depend on where the human team is listed. For computer, human, computer
  // the orders are 1, 0 and 2: the last counts one computer team before it and skips the human
  // one.
  if (level.teams[team].human) return 0;
  size_t order = 1;
  for (size_t other = 0; other < team; ++other) order += level.teams[other].human ? 0 : 1;
  return order;
}

void BasesBox(const LevelData& level, Vec2& low, Vec2& high) {
  // Starts at the first base rather than at zero, so the origin is not drawn into the box of a map
  // far from it. A level with no bases gives a single point, its camera's centre. A base at (3, 0)
  // with radius 1 spans (2, -1) to (4, 1).
  low = high = level.bases.empty() ? level.camera.center : level.bases.front().position;
  for (const LevelBase& base : level.bases) {
    low = {std::min(low.x, base.position.x - base.radius),
           std::min(low.y, base.position.y - base.radius)};
    high = {std::max(high.x, base.position.x + base.radius),
            std::max(high.y, base.position.y + base.radius)};
  }
}

}  // namespace

// Takes the stored camera and puts the live centre and size in it. The zoom limits are widened
// where needed to contain that size: with a minimum of 5 and a view of 3, the minimum becomes 3.
content::LevelCamera EditorMap::View() const {
  content::LevelCamera view = session->document().Level().camera;
  view.center = camera->gameObject().position();
  view.size = camera->orthographicSize();
  view.zoomOutMin = std::min(view.zoomOutMin, view.size);
  view.zoomOutMax = std::max(view.zoomOutMax, view.size);
  return view;
}

void EditorMap::FrameAll() {
  Vec2 low, high;
  BasesBox(session->document().Level(), low, high);
  low -= Vec2{kFramingPad, kFramingPad};
  high += Vec2{kFramingPad, kFramingPad};
  // Inside the safe area, below the panels' top bar and left of their column.
  const engine::Screen& screen = scene().screen();
  const engine::Rect safe = screen.safeArea();
  const float scale = engine::Canvas::ScaleFactor(screen);
  const float bar = kTopBarUnits * scale, column = kSideColumnUnits * scale;
  const Vec2 room{safe.size().x - column, safe.size().y - bar};
  // Written as a negation so that NaN is caught as well as a room with no width or height. The
  // camera then stays where it was.
  if (!(room.x > 0 && room.y > 0)) return;
  const Vec2 box = high - low;
  // The larger ratio makes both sides fit. A 20 by 10 box in a room of 1000 by 800 pixels needs
  // 0.02 units per pixel, from its width. The orthographic size is half the view's height, so a
  // screen 1000 pixels high gets a size of 10.
  const float perPixel = std::max(box.x / room.x, box.y / room.y);
  camera->SetOrthographicSize(std::clamp(perPixel * screen.size().y / 2, kZoomMin, kZoomMax));
  // The column takes space on the right and the bar at the top, so the middle of what is left lies
  // half a column further left and half a bar lower.
  const Vec2 roomCentre{(safe.min.x + safe.max.x - column) / 2,
                        (safe.min.y + safe.max.y - bar) / 2};
  // Moves the camera against the room's offset from the screen's centre, so that the box appears
  // in the middle of the room. WorldUnitsPerPixel is read only after the size has been set,
  // because it depends on the size.
  Vec2 centre =
      (low + high) * 0.5f - (roomCentre - screen.size() * 0.5f) * camera->WorldUnitsPerPixel();
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) centre = {0, 0};
  camera->gameObject().SetPosition(centre);
}

std::optional<Vec2> EditorMap::ScreenPoint(size_t index) const {
  const LevelData& level = session->document().Level();
  if (index >= level.bases.size()) return std::nullopt;
  return camera->WorldToScreenPoint(level.bases[index].position);
}

void EditorMap::Update() {
  if (!session || !camera) return;
  // Fingers and drags from the last opening mean nothing in this one, so they are dropped before
  // any touch is read. The backdrop is built again whatever its bounds, as the level may be
  // another one.
  if (session->openings() != framedOpening_) {
    framedOpening_ = session->openings();
    fingers_.clear();
    dragging_ = false;
    RebuildBackdropIfOutgrown(true);
    FrameAll();
  }
  // Input comes before drawing, so an edit can show in the same frame. The grid is brought up to
  // date every frame because panning and zooming need not change the revision.
  FollowFingers();
  ZoomFromDesktop();
  if (session->revision() != drawnRevision_) Redraw();
  DrawGrid();
}

// A drag the editor's closing interrupts is kept, as a lifted finger would keep it.
void EditorMap::OnDisable() {
  if (dragging_) EndDrag(false);
  fingers_.clear();
}

// --- Drawing -------------------------------------------------------------------------

void EditorMap::Redraw() {
  // Each view shows the base with the same index. When a level goes from five bases to three, the
  // last two views are hidden and kept for later bases.
  drawnRevision_ = session->revision();
  const LevelData& level = session->document().Level();
  GameObject& holder = *bases;
  while (views_.size() < level.bases.size())
    views_.emplace_back(scene().Instantiate(*baseTemplate, holder));
  for (size_t index = 0; index < views_.size(); ++index) {
    GameObject& view = *views_[index];
    const bool shown = index < level.bases.size();
    if (shown) DrawBase(view, index);
    if (view.activeSelf() != shown) view.SetActive(shown);
  }
  PlaceSelection();
  RebuildBackdropIfOutgrown(false);
}

void EditorMap::DrawBase(GameObject& view, size_t index) const {
  const EditorDocument& document = session->document();
  const LevelData& level = document.Level();
  const LevelBase& base = level.bases[index];
  view.SetName(base.name);
  view.SetLocalPosition(base.position);
  // The scale is the base's diameter, so a larger radius enlarges the whole view, its canvas
  // included.
  view.SetLocalScale({2 * base.radius, 2 * base.radius});

  // These are the neutral base's looks, replaced below when a team holds it. The same sprite goes
  // to the body and to its fill, so the two outlines match.
  engine::SpritePtr sprite = look.pentagon;
  engine::Color colour = content::kNeutralBaseColor;
  engine::Color backLight = colour.WithAlpha(0.6f);
  if (std::optional<size_t> owner = document.OwnerOf(index)) {
    sprite = look.teamShapes[size_t(content::TeamShapeAt(ShapeOrder(level, *owner)))];
    colour = backLight = level.teams[*owner].color;
  }
  Require(view.GetComponent<engine::SpriteRenderer>(), "a base's sprite").SetSprite(sprite);
  auto& fill = Part<engine::Image>(view, {"Canvas", "Fill"});
  fill.SetSprite(sprite);
  fill.SetColor(colour);
  // 15 troops under a cap of 60 fill a quarter. Troops above the cap still show as full, and a cap
  // of 0 counts as full instead of dividing by zero.
  fill.SetFillAmount(
      base.MaxTropas > 0 ? std::min(1.0f, float(base.Ntropas) / float(base.MaxTropas)) : 1.0f);
  Part<engine::Image>(view, {"Canvas", "BackLight"}).SetColor(backLight);
  Part<engine::Text>(view, {"Canvas", "Troops"}).SetText(std::to_string(base.Ntropas));

  const auto& codes = content::kAbilityCodes;
  // The position of the code in kAbilityCodes picks the icon, so abilityIcons must keep the same
  // order. A base whose ability is not in the list shows no badge.
  const auto code = std::find(codes.begin(), codes.end(), base.ability);
  GameObject& canvas = Require(view.FindChild("Canvas"), "a base's canvas");
  GameObject& badge = Require(canvas.FindChild("TypeBadge"), "a base's ability badge");
  const bool fixed = code != codes.end();
  if (fixed)
    Part<engine::Image>(badge, {"Type"}).SetSprite(look.abilityIcons[size_t(code - codes.begin())]);
  if (badge.activeSelf() != fixed) badge.SetActive(fixed);

  GameObject& mark = Require(canvas.FindChild("CheckMark"), "a base's check mark");
  const std::vector<const CheckLine*> lines = document.Check().LinesNaming(index);
  mark.SetActive(!lines.empty());
  if (!lines.empty()) {
    // One error among the lines naming this base is enough for the error colour; warnings alone
    // give the other.
    const bool error =
        std::any_of(lines.begin(), lines.end(), [](const CheckLine* line) { return line->error; });
    Require(mark.GetComponent<engine::Image>(), "the check mark's ring")
        .SetColor(error ? kErrorMark : kWarningMark);
  }
}

void EditorMap::PlaceSelection() {
  GameObject* shown = selection.Get();
  if (shown == nullptr) return;
  // The index is used directly on the level's bases, so the session's selection must name a base
  // that exists.
  const std::optional<size_t> index = session->selected();
  const LevelData& level = session->document().Level();
  shown->SetActive(index.has_value());
  if (!index) return;
  const LevelBase& base = level.bases[*index];
  shown->SetLocalPosition(base.position);
  engine::Color colour = engine::Color::White();
  if (std::optional<size_t> owner = session->document().OwnerOf(*index))
    colour = level.teams[*owner].color;
  GameObject& highlight = Require(shown->FindChild("Highlight"), "the selection's highlight");
  // Four radii across, twice the base's diameter, so the highlight shows around it.
  highlight.SetLocalScale(Vec2{4, 4} * base.radius);
  auto& ring = Part<engine::Image>(*shown, {"Reach", "Ring"});
  // Only the tint follows the owner; the ring keeps the opacity it already has.
  ring.SetColor(colour.WithAlpha(ring.color().a));
}

// Lines at whole multiples of the grid, across the view only, thinned when they would
// crowd: however large the map, they are a few dozen objects.
void EditorMap::DrawGrid() {
  GameObject* canvas = gridLines.Get();
  if (canvas == nullptr) return;
  const float grid = session->document().Grid();
  const Vec2 low = camera->ScreenToWorldPoint({0, 0});
  const Vec2 high = camera->ScreenToWorldPoint(scene().screen().size());
  const float perPixel = camera->WorldUnitsPerPixel();
  // Doubling keeps every drawn line on a multiple of the real grid: with a grid of 0.5 and a least
  // step of 1.5, the step goes to 1 and then 2. A grid of 0 skips the loop and hides the canvas.
  // The finiteness test ends the doubling if the view's width or height is infinite.
  float step = grid;
  const float leastStep = kGridMinSpacing * scene().screen().density() * perPixel;
  while (step > 0 && std::isfinite(step) &&
         (step < leastStep || (high.x - low.x) / step > float(kMostGridLines) ||
          (high.y - low.y) / step > float(kMostGridLines)))
    step *= 2;
  const bool drawn = step > 0 && std::isfinite(step) && std::isfinite(low.x) &&
                     std::isfinite(high.x) && std::isfinite(low.y) && std::isfinite(high.y);
  if (canvas->activeSelf() != drawn) canvas->SetActive(drawn);
  // A still camera and an unchanged step leave the lines as they are, so most of the work is saved
  // while nothing moves.
  if (!drawn || (step == gridStep_ && low == gridLow_ && high == gridHigh_)) return;
  gridStep_ = step;
  gridLow_ = low;
  gridHigh_ = high;

  constexpr float kUnits = content::kCanvasUnitsPerWorldUnit;
  const Vec2 centre = (low + high) * 0.5f, across = high - low;
  // The canvas is centred on the view, which is why the lines below are placed by their offset
  // from that centre.
  canvas->SetPosition(centre);
  Require(canvas->GetComponent<engine::RectTransform>(), "the grid's canvas").sizeDelta =
      across * kUnits;
  // One density-scaled pixel, turned into world units and then canvas units, so the lines look
  // equally thin at any zoom.
  const float thickness = scene().screen().density() * perPixel * kUnits;
  size_t used = 0;
  // Takes the next pooled line, or makes one when the pool has run out. Raycasts are off on the
  // lines, so they do not take touches meant for the map.
  auto line = [&](Vec2 offset, Vec2 size) {
    if (used == lines_.size()) {
      GameObject& made = content::AddWidget(scene(), *canvas, "Line", {0.5f, 0.5f}, {});
      content::AddPicture(made, nullptr, kGridLine).raycastTarget = false;
      lines_.emplace_back(made);
    }
    GameObject& drawnLine = *lines_[used++];
    drawnLine.SetActive(true);
    drawnLine.SetLocalPosition(offset * kUnits);
    Require(drawnLine.GetComponent<engine::RectTransform>(), "a grid line").sizeDelta = size;
  };
  // Counts whole multiples instead of adding up steps, which avoids accumulated rounding. A view
  // from -1.2 to 2.3 with a step of 1 gets lines at -1, 0, 1 and 2.
  for (float x = std::ceil(low.x / step); x <= std::floor(high.x / step); ++x)
    line({x * step - centre.x, 0}, {thickness, across.y * kUnits});
  for (float y = std::ceil(low.y / step); y <= std::floor(high.y / step); ++y)
    line({0, y * step - centre.y}, {across.x * kUnits, thickness});
  // Lines left over from a view that needed more of them are hidden.
  for (size_t rest = used; rest < lines_.size(); ++rest)
    if (GameObject* spare = lines_[rest].Get(); spare != nullptr && spare->activeSelf())
      spare->SetActive(false);
}

void EditorMap::RebuildBackdropIfOutgrown(bool always) {
  GameObject* holder = backdrop.Get();
  if (holder == nullptr || !buildBackdrop) return;
  // A copy, because the camera's widest zoom is raised below for the builder alone and the
  // document must not change.
  LevelData level = session->document().Level();
  Vec2 low, high;
  BasesBox(level, low, high);
  // Compares the bases' present box with the widened one kept at the last build. Bases spanning -5
  // to 5 leave bounds of -15 to 15, so small moves cost nothing and one reaching 16 triggers a
  // rebuild. A box that shrinks stays inside and triggers none.
  const bool inside = low.x >= backdropLow_.x && low.y >= backdropLow_.y &&
                      high.x <= backdropHigh_.x && high.y <= backdropHigh_.y;
  if (!always && inside) return;
  for (size_t i = 0; i < holder->childCount(); ++i) scene().Destroy(holder->child(i));
  level.camera.zoomOutMax = std::max(level.camera.zoomOutMax, kBackdropReach);
  buildBackdrop(*holder, level);
  backdropLow_ = low - Vec2{kBackdropSlack, kBackdropSlack};
  backdropHigh_ = high + Vec2{kBackdropSlack, kBackdropSlack};
}

// --- Fingers -------------------------------------------------------------------------

float EditorMap::CssPixels() const {
  return scene().screen().density();
}

std::optional<size_t> EditorMap::BaseAt(Vec2 screen) const {
  // As a level judges a tap: the base under the finger, else the nearest within its slop.
  const LevelData& level = session->document().Level();
  const Vec2 at = camera->ScreenToWorldPoint(screen);
  // Where bases overlap, the one with the lower index is taken.
  for (size_t index = 0; index < level.bases.size(); ++index)
    if (engine::Distance(level.bases[index].position, at) <= level.bases[index].radius)
      return index;
  std::optional<size_t> nearest;
  // Measured in screen pixels rather than world units, so a finger has the same tolerance at any
  // zoom.
  float nearestPixels = game::kFingerSlop * CssPixels();
  for (size_t index = 0; index < level.bases.size(); ++index) {
    const float pixels =
        engine::Distance(camera->WorldToScreenPoint(level.bases[index].position), screen);
    if (pixels < nearestPixels) {
      nearest = index;
      nearestPixels = pixels;
    }
  }
  return nearest;
}

EditorMap::Finger& EditorMap::Track(const engine::Touch& touch) {
  auto known = std::find_if(fingers_.begin(), fingers_.end(),
                            [&](const Finger& finger) { return finger.id == touch.fingerId; });
  // A known finger keeps its state through the gesture. One that begins again under the same id is
  // a new touch, and its old state is replaced.
  if (known != fingers_.end() && touch.phase != engine::TouchPhase::Began) return *known;
  if (known == fingers_.end()) known = fingers_.insert(fingers_.end(), Finger{});
  // A finger already down when the map first sees it came down on something else (the
  // button that opened the editor): it is left alone.
  const bool began = touch.phase == engine::TouchPhase::Began;
  *known = Finger{};
  known->id = touch.fingerId;
  known->onInterface = !began || scene().ui().IsPointerOverGameObject(touch.fingerId);
  known->downAt = touch.position;
  if (known->onInterface) return *known;
  known->base = BaseAt(touch.position);
  // Remembers where on the base the finger landed, so the base does not jump to centre itself
  // under it. A base at x = 2 touched at 2.3 has a grab of -0.3, and a finger moved to 5.3 puts it
  // at 5 before snapping.
  if (known->base)
    known->grab = session->document().Level().bases[*known->base].position -
                  camera->ScreenToWorldPoint(touch.position);
  // A second finger on the map makes a pinch of both: neither taps nor drags any more.
  const auto onMap = std::count_if(fingers_.begin(), fingers_.end(),
                                   [](const Finger& finger) { return !finger.onInterface; });
  if (onMap >= 2) {
    // The move made so far is kept as an undo step. The pinched mark outlasts the second finger,
    // so the one left behind can pan but cannot tap.
    if (dragging_) EndDrag(false);
    for (Finger& finger : fingers_) finger.pinched = true;
  }
  return *known;
}

void EditorMap::FollowFingers() {
  const std::vector<engine::Touch>& touches = scene().input().touches();
  // Drops fingers the input no longer reports, in case their lifting was never seen here.
  std::erase_if(fingers_, [&](const Finger& finger) {
    return std::none_of(touches.begin(), touches.end(),
                        [&](const engine::Touch& t) { return t.fingerId == finger.id; });
  });
  // Room first: the fingers are tracked by address while new ones join.
  fingers_.reserve(fingers_.size() + touches.size());
  std::vector<Finger*> tracked;
  for (const engine::Touch& touch : touches) tracked.push_back(&Track(touch));
  // Collected only after every touch has been tracked, since a finger joining late in the list can
  // still mark the earlier ones as pinched. With three or more on the map, no gesture is followed.
  std::vector<size_t> onMap;
  for (size_t i = 0; i < touches.size(); ++i)
    if (!tracked[i]->onInterface) onMap.push_back(i);
  if (onMap.size() == 1) {
    const engine::Touch& touch = touches[onMap[0]];
    OneFinger(touch, *tracked[onMap[0]]);
  } else if (onMap.size() == 2) {
    Pinch(touches[onMap[0]], touches[onMap[1]]);
  }
  // Lifted fingers are forgotten last, because OneFinger needs their state to finish a tap or a
  // drag. The erasing invalidates the tracked pointers, so they must not be used from here on.
  for (size_t i = 0; i < touches.size(); ++i) {
    if (!Lifted(touches[i])) continue;
    const int id = touches[i].fingerId;
    std::erase_if(fingers_, [&](const Finger& finger) { return finger.id == id; });
  }
}

void EditorMap::OneFinger(const engine::Touch& touch, Finger& finger) {
  if (touch.phase == engine::TouchPhase::Canceled) {
    // A touch taken away by the system is not a decision to drop the base, so the base goes back
    // to where it was.
    if (dragging_ && !finger.pinched) EndDrag(true);
    return;
  }
  // Once past the slop, the finger stays marked as travelled even if it returns, so it can no
  // longer count as a tap.
  if (!finger.travelled &&
      engine::Distance(touch.position, finger.downAt) > kTapSlop * CssPixels()) {
    finger.travelled = true;
    if (finger.base && !finger.pinched) {
      const size_t base = *finger.base;
      session->Select(base);
      session->Edit([base](EditorDocument& document) {
        document.BeginDrag(base);
        return false;  // nothing has moved yet
      });
      // Asks the document instead of assuming success, as BeginDrag refuses a base that does not
      // exist.
      dragging_ = session->document().Dragging();
    }
  }
  const bool dragsBase = dragging_ && finger.base && !finger.pinched;
  if (touch.phase == engine::TouchPhase::Moved && finger.travelled) {
    if (dragsBase) {
      const Vec2 to = camera->ScreenToWorldPoint(touch.position) + finger.grab;
      session->Edit([to](EditorDocument& document) { return document.DragTo(to); });
    } else if (!finger.base || finger.pinched) {
      GameObject& eye = camera->gameObject();
      // Moving the camera against the finger makes the map move with it.
      eye.SetPosition(eye.position() - touch.deltaPosition * camera->WorldUnitsPerPixel());
    }
  }
  if (touch.phase == engine::TouchPhase::Ended) {
    if (dragsBase)
      EndDrag(false);
    else if (!finger.travelled && !finger.pinched)
      Tap(finger);
  }
}

void EditorMap::EndDrag(bool cancelled) {
  dragging_ = false;
  session->Edit([cancelled](EditorDocument& document) {
    // Another edit may already have ended the drag inside the document, in which case there is
    // nothing left to report.
    if (!document.Dragging()) return false;
    if (cancelled)
      document.CancelDrag();
    else
      document.EndDrag();
    return true;
  });
}

// An empty spot adds a base only when nothing is selected; with a selection, the first tap just
// clears it. The new base goes where the finger came down, not where it lifted.
void EditorMap::Tap(const Finger& finger) {
  if (finger.base) {
    session->Select(*finger.base);
    return;
  }
  if (session->selected()) {
    session->Select(std::nullopt);
    return;
  }
  const Vec2 at = camera->ScreenToWorldPoint(finger.downAt);
  std::optional<size_t> added;
  session->Edit([&](EditorDocument& document) {
    added = document.AddBase(at);
    return added.has_value();
  });
  // A full level refuses the base, and the selection then stays empty.
  if (added) session->Select(*added);
}

// The map under the fingers follows them: the point between them stays put as they
// spread or close, and moves as they slide together.
void EditorMap::Pinch(const engine::Touch& first, const engine::Touch& second) {
  const Vec2 firstBefore = first.position - first.deltaPosition;
  const Vec2 secondBefore = second.position - second.deltaPosition;
  const float before = engine::Distance(firstBefore, secondBefore);
  const float now = engine::Distance(first.position, second.position);
  const Vec2 middleBefore = (firstBefore + secondBefore) * 0.5f;
  const Vec2 middleNow = (first.position + second.position) * 0.5f;
  const Vec2 held = camera->ScreenToWorldPoint(middleBefore);
  // Fingers going from 100 to 200 pixels apart halve the size, which doubles the map on screen.
  // When either distance is zero the ratio has no meaning, so only the sliding below applies.
  if (before > 0 && now > 0) ZoomAbout(middleBefore, camera->orthographicSize() * before / now);
  GameObject& eye = camera->gameObject();
  // Brings the world point that was under the old middle to the new one, which adds the pan to the
  // zoom.
  eye.SetPosition(eye.position() + held - camera->ScreenToWorldPoint(middleNow));
}

void EditorMap::ZoomAbout(Vec2 screen, float size) {
  // The point is read before the size changes and again after it; shifting the camera by the
  // difference puts it back under the same pixel. This holds for a clamped size too.
  const Vec2 held = camera->ScreenToWorldPoint(screen);
  camera->SetOrthographicSize(std::clamp(size, kZoomMin, kZoomMax));
  GameObject& eye = camera->gameObject();
  eye.SetPosition(eye.position() + held - camera->ScreenToWorldPoint(screen));
}

// No launch slider here: the wheel zooms, with Ctrl or without, about the screen's centre.
void EditorMap::ZoomFromDesktop() {
  const engine::Input& input = scene().input();
  float steps = input.GetAxis("Mouse ScrollWheel");
  if (input.GetKeyDown(engine::Key::Plus)) ++steps;
  if (input.GetKeyDown(engine::Key::Minus)) --steps;
  if (steps == 0 || !std::isfinite(steps)) return;
  constexpr float kMostSteps = 10;
  steps = std::clamp(steps, -kMostSteps, kMostSteps);
  // Each step divides the size by the same factor, so equal turns feel equal at any zoom, and a
  // step back undoes a step forward unless a limit was met. The cap of 10 steps keeps one large
  // wheel reading from crossing the whole range.
  ZoomAbout(scene().screen().size() * 0.5f,
            camera->orthographicSize() / std::pow(kWheelZoomStep, steps));
}

}  // namespace editor

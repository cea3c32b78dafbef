/*
 * Lays the shown child rows along the edges of the safe area, each clear of what is already there.
 * LateUpdate compares the screen size, insets and number of shown rows with those of the last
 * placement, and runs Place when one differs. Place takes the rows in child order and asks Spot
 * for a centre; Spot puts its candidates through CoversWidget and CoversBase, and the chosen
 * rectangle joins `placed_` so that later rows avoid it. Spot works in canvas units and the cover
 * tests in screen pixels, the canvas scale factor converting between them.
 */
#include "battle/OpponentRows.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

// Rectangles that merely share an edge count as apart, so a row may sit flush against a widget.
bool Apart(const Rect& a, const Rect& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

// Clamping the centre into the rectangle gives its nearest point. With x from 0 to 10, a centre 3
// to the right and a radius of 3, the squares are both 9: a tangent circle does not touch.
bool Touches(const Rect& rect, Vec2 centre, float radius) {
  Vec2 nearest{std::clamp(centre.x, rect.min.x, rect.max.x),
               std::clamp(centre.y, rect.min.y, rect.max.y)};
  return (nearest - centre).LengthSquared() < radius * radius;
}

}  // namespace

void OpponentRows::LateUpdate() {
  const engine::Screen& screen = scene().screen();
  if (screen.size() != placedFor_ || screen.safeInsets() != placedInsets_ ||
      ShownRows() != placedRows_)
    Place();
}

size_t OpponentRows::ShownRows() const {
  size_t shown = 0;
  for (size_t i = 0; i < gameObject().childCount(); ++i)
    shown += gameObject().child(i).activeSelf() ? 1 : 0;
  return shown;
}

bool OpponentRows::CoversWidget(const Rect& pixels) const {
  for (const auto& widget : keepClear) {
    if (const engine::RectTransform* other = widget.Get(); other != nullptr) {
      if (!Apart(pixels, other->ScreenRect())) return true;
    }
  }
  for (const Rect& row : placed_)
    if (!Apart(pixels, row)) return true;
  const Rect& reserved = scene().screen().reserved();
  return !reserved.IsEmpty() && !Apart(pixels, reserved);
}

bool OpponentRows::CoversBase(const Rect& pixels) const {
  const engine::GameObject* bases = map.Get();
  const engine::Camera* eye = camera.Get();
  if (bases == nullptr || eye == nullptr || eye->orthographicSize() <= 0) return false;
  const Vec2 screen = scene().screen().size();
  // The orthographic size is half the visible height in world units: a 1080-pixel screen at size 5
  // gives 108 pixels per unit, and a base of scale 2 a radius of 108 pixels.
  const float pixelsPerUnit = screen.y / (2 * eye->orthographicSize());
  for (size_t i = 0; i < bases->childCount(); ++i) {
    const engine::GameObject& base = bases->child(i);
    Vec2 at = screen * 0.5f + (base.position() - eye->gameObject().position()) * pixelsPerUnit;
    if (Touches(pixels, at, base.localScale().x * 0.5f * pixelsPerUnit)) return true;
  }
  return false;
}

// This widget spans the canvas' safe area, and each shown row, in order, takes the first
// free spot.
void OpponentRows::Place() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const engine::Screen& screen = scene().screen();
  placedFor_ = screen.size();
  placedInsets_ = screen.safeInsets();
  placedRows_ = ShownRows();
  const float scale = engine::Canvas::ScaleFactor(screen);
  if (scale <= 0) return;
  const Rect area = engine::Canvas::SafeRect(screen);
  rect->Stretch();
  rect->pivot = {0.5f, 0.5f};
  gameObject().SetLocalPosition({0, 0});
  placed_.clear();
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject& row = gameObject().child(i);
    auto* rowRect = row.GetComponent<engine::RectTransform>();
    if (!row.activeSelf() || rowRect == nullptr) continue;
    const Vec2 half = rowRect->sizeDelta * 0.5f;
    const Vec2 at = Spot(area, half, scale);
    // Anchored to the lower left corner with a centred pivot, the row is positioned by its centre
    // as measured from `area.min`.
    rowRect->SetAnchors({0, 0}, {0, 0});
    rowRect->pivot = {0.5f, 0.5f};
    row.SetLocalPosition(at - area.min);
    placed_.push_back({(at - half) * scale, (at + half) * scale});
  }
}

// Tries the top right corner first, then further along the top and down the right edge,
// then the bottom and the left edge; where nothing is clear of the map, the first spot
// clear of the widgets and the other rows; where not even that, the corner. In canvas units,
// within `area`.
Vec2 OpponentRows::Spot(const Rect& area, Vec2 half, float scale) const {
  // Bounds for the row's centre, not its edges: an area from 0 to 800 with margin 16 and a half
  // width of 100 allows x from 116 to 684.
  const Vec2 low = area.min + Vec2{margin, margin} + half;
  const Vec2 high = area.max - Vec2{margin, margin} - half;
  constexpr float kStep = 8;
  const float reach = std::max(area.size().x, area.size().y);
  for (bool clearOfTheMap : {true, false}) {
    // All four edges are tried at one distance before the slide grows, so a row stays near a
    // corner when it can. At 0 the candidates are the top right corner twice, the bottom right and
    // the top left.
    for (float slide = 0; slide <= reach; slide += kStep) {
      const Vec2 candidates[] = {{high.x - slide, high.y},
                                 {high.x, high.y - slide},
                                 {high.x - slide, low.y},
                                 {low.x, high.y - slide}};
      for (Vec2 candidate : candidates) {
        if (candidate.x < low.x || candidate.y < low.y) continue;
        const Rect pixels{(candidate - half) * scale, (candidate + half) * scale};
        if (CoversWidget(pixels) || (clearOfTheMap && CoversBase(pixels))) continue;
        return candidate;
      }
    }
  }
  return high;
}

void OpponentRows::VisitRefs(engine::RefVisitor& visit) {
  visit(camera)(map);
  visit(keepClear);
}

}  // namespace game

/*
 * Chooses the camera's centre and size so that the bases fit in the part of the screen its edge
 * widgets leave free. Frame measures the bases in world units and the free rows in pixels, finds
 * the size that fits both ways, then shifts the centre as little as it can. It records the result,
 * and Update compares the camera with that record to tell whether a resize may frame again.
 */
#include "control/BoardFraming.h"

#include <algorithm>
#include <limits>

#include "control/Controls.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

using engine::Vec2;

namespace {

// Starts inside out, so the first disc replaces both corners and a map without bases still reads
// as empty.
struct Box {
  Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  bool empty() const { return min.x > max.x; }
};

// The bases' discs, in world units.
Box Discs(const engine::GameObject& bases) {
  Box box;
  for (size_t i = 0; i < bases.childCount(); ++i) {
    const engine::GameObject& base = bases.child(i);
    const float radius = base.localScale().x * 0.5f;
    const Vec2 at = base.position();
    box.min = {std::min(box.min.x, at.x - radius), std::min(box.min.y, at.y - radius)};
    box.max = {std::max(box.max.x, at.x + radius), std::max(box.max.y, at.y + radius)};
  }
  return box;
}

// The centre nearest `wanted` that keeps [low, high] on the board, which reaches `below` and
// `above` world units from the centre.
float Clamped(float wanted, float low, float high, float below, float above) {
  // With low -4, high 7 and a reach of 6 both ways, the centre may lie from 1 to 2, so a wanted 0
  // gives 1. If the span is too long, or rounding puts least above most, the middle is used, as
  // std::clamp needs ordered bounds.
  const float least = high - above, most = low + below;
  return least <= most ? std::clamp(wanted, least, most) : (least + most) * 0.5f;
}

}  // namespace

void BoardFraming::Awake() {
  Frame();
}

void BoardFraming::Update() {
  if (scene().screen().size() == framedFor_) return;
  engine::Camera* eye = gameObject().GetComponent<engine::Camera>();
  // Exact comparison works because Frame stores the values read back from the camera, not the ones
  // it asked for.
  const bool untouched = eye != nullptr && eye->orthographicSize() == framedSize_ &&
                         gameObject().position() == framedCenter_;
  if (untouched) Frame();
}

void BoardFraming::Frame() {
  engine::Camera* eye = gameObject().GetComponent<engine::Camera>();
  const engine::GameObject* bases = map.Get();
  if (eye == nullptr || bases == nullptr) return;
  const engine::Screen& screen = scene().screen();
  const Vec2 pixels = screen.size();
  framedFor_ = pixels;
  Vec2 framedCenter = center;
  float framedSize = size;
  const Box discs = Discs(*bases);
  if (!discs.empty()) {
    const auto [bottom, top] = FreeRows(pixels);
    const float edge = margin * engine::Canvas::ScaleFactor(screen);
    const Vec2 board{pixels.x - 2 * edge, top - bottom - 2 * edge};
    // If the widgets and margins leave no room, the level's own framing stands.
    if (board.x > 0 && board.y > 0) {
      const Vec2 span = discs.max - discs.min;
      // The size is half the view's height in world units. Bases spanning 24 units, on a board
      // 1800 pixels wide and a screen 1080 tall, need 24 * 1080 / 3600 = 7.2.
      framedSize =
          std::max({size, span.x * pixels.y / (2 * board.x), span.y * pixels.y / (2 * board.y)});
      const float unitsPerPixel = 2 * framedSize / pixels.y;
      const float side = (pixels.x * 0.5f - edge) * unitsPerPixel;
      framedCenter.x = Clamped(center.x, discs.min.x, discs.max.x, side, side);
      framedCenter.y = Clamped(center.y, discs.min.y, discs.max.y,
                               (pixels.y * 0.5f - edge - bottom) * unitsPerPixel,
                               (top - pixels.y * 0.5f - edge) * unitsPerPixel);
    }
  }
  gameObject().SetPosition(framedCenter);
  eye->SetOrthographicSize(framedSize);
  framedCenter_ = gameObject().position();
  framedSize_ = eye->orthographicSize();
  // Only ever raised; otherwise the first pinch would clamp the view to less than the framing
  // shows.
  if (Controls* hands = controls.Get())
    hands->zoomOutMax = std::max(hands->zoomOutMax, framedSize_);
}

// The board is the screen between the widgets along its bottom and its top: the rows they
// leave free, in pixels from the bottom.
std::pair<float, float> BoardFraming::FreeRows(Vec2 pixels) const {
  float bottom = 0, top = pixels.y;
  for (const auto& widget : edgeWidgets) {
    const engine::RectTransform* rect = widget.Get();
    if (rect == nullptr) continue;
    const engine::Rect at = rect->ScreenRect();
    // A widget belongs to the half its middle lies in. On 1080 rows, one from 0 to 150 lifts the
    // bottom to 150 and one from 960 to 1080 lowers the top to 960.
    if ((at.min.y + at.max.y) * 0.5f < pixels.y * 0.5f)
      bottom = std::max(bottom, at.max.y);
    else
      top = std::min(top, at.min.y);
  }
  return {bottom, top};
}

void BoardFraming::VisitRefs(engine::RefVisitor& visit) {
  visit(map)(controls);
  visit(edgeWidgets);
}

}  // namespace game

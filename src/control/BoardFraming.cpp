/*
 * Places the camera so that the discs of all bases fit in the part of the screen left free by
 * widgets and insets. Frame measures the discs, asks FreeBoard for the free rectangle, zooms out
 * as far as needed and shifts the centre no more than it must, then records the result. Awake
 * frames once; Update frames again when the screen changes, but only while the camera still stands
 * where the last framing left it.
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

// Starts inside out, so the first disc replaces both corners and a box that took in nothing reads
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
  // The view must reach `high` above and `low` below, which bounds the centre on both sides. With
  // low -4, high 6, below 6 and above 7 it may lie from -1 to 2, so a wanted 5 becomes 2. If the
  // bounds cross, their middle shares the overhang, and std::clamp is not called with reversed
  // limits.
  const float least = high - above, most = low + below;
  return least <= most ? std::clamp(wanted, least, most) : (least + most) * 0.5f;
}

}  // namespace

void BoardFraming::Awake() {
  Frame();
}

void BoardFraming::Update() {
  const engine::Screen& screen = scene().screen();
  if (screen.size() == framedFor_ && screen.safeInsets() == framedInsets_) return;
  engine::Camera* eye = gameObject().GetComponent<engine::Camera>();
  // Exact comparison works because Frame stores the values read back from the camera. A player who
  // has moved or zoomed keeps that view.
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
  framedInsets_ = screen.safeInsets();
  Vec2 framedCenter = center;
  float framedSize = size;
  const Box discs = Discs(*bases);
  if (!discs.empty()) {
    const engine::Rect free = FreeBoard(screen);
    const float edge = margin * engine::Canvas::ScaleFactor(screen);
    const Vec2 board = free.size() - Vec2{2 * edge, 2 * edge};
    if (board.x > 0 && board.y > 0) {
      const Vec2 span = discs.max - discs.min;
      // The orthographic size is half the height seen, in world units. A span 30 wide on a board
      // 1500 pixels wide, with a screen 1080 high, needs 30 * 1080 / 3000 = 10.8. `size` is the
      // least used, so few bases do not bring the camera closer.
      framedSize =
          std::max({size, span.x * pixels.y / (2 * board.x), span.y * pixels.y / (2 * board.y)});
      // How far the board reaches from the camera, which looks at the screen's middle.
      const float unitsPerPixel = 2 * framedSize / pixels.y;
      const Vec2 middle = pixels * 0.5f;
      framedCenter.x = Clamped(center.x, discs.min.x, discs.max.x,
                               (middle.x - edge - free.min.x) * unitsPerPixel,
                               (free.max.x - middle.x - edge) * unitsPerPixel);
      framedCenter.y = Clamped(center.y, discs.min.y, discs.max.y,
                               (middle.y - edge - free.min.y) * unitsPerPixel,
                               (free.max.y - middle.y - edge) * unitsPerPixel);
    }
  }
  gameObject().SetPosition(framedCenter);
  eye->SetOrthographicSize(framedSize);
  framedCenter_ = gameObject().position();
  framedSize_ = eye->orthographicSize();
  // The limit is only raised, so the player can always zoom back out to the framed view.
  if (Controls* hands = controls.Get())
    hands->zoomOutMax = std::max(hands->zoomOutMax, framedSize_);
}

// The board is the safe area between the widgets along its bottom and its top and below
// the platform's own controls, in pixels.
engine::Rect BoardFraming::FreeBoard(const engine::Screen& screen) const {
  engine::Rect board = screen.safeArea();
  // The widget's middle decides which edge moves: on a screen 1080 high, one from 0 to 150 lifts
  // the bottom to 150. The whole width of that band is given up, however narrow the widget.
  auto keepOut = [&](const engine::Rect& at) {
    if ((at.min.y + at.max.y) * 0.5f < screen.size().y * 0.5f)
      board.min.y = std::max(board.min.y, at.max.y);
    else
      board.max.y = std::min(board.max.y, at.min.y);
  };
  for (const auto& widget : edgeWidgets) {
    if (const engine::RectTransform* rect = widget.Get(); rect != nullptr)
      keepOut(rect->ScreenRect());
  }
  const engine::Rect& reserved = screen.reserved();
  if (!reserved.IsEmpty()) keepOut(reserved);
  return board;
}

void BoardFraming::VisitRefs(engine::RefVisitor& visit) {
  visit(map)(controls);
  visit(edgeWidgets);
}

}  // namespace game

#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// World units to screen pixels through the camera, as an affine map.
Affine2 WorldToScreen(const Camera& camera) {
  float scale = 1.0f / camera.WorldUnitsPerPixel();
  Vec2 center = camera.scene().screen().size() * 0.5f;
  Vec2 eye = camera.gameObject().position();
  // The translation puts the eye at the screen's centre: at 100 pixels a unit, an eye at x = 3 and
  // a centre at 400 give 400 - 300 = 100, and the eye maps to 3 * 100 + 100 = 400.
  return {scale, 0, 0, scale, center.x - eye.x * scale, center.y - eye.y * scale};
}

// The square root of the area factor: rotation leaves it alone, a uniform scale comes back as it
// is, and a stretch of 2 by 8 gives 4. The absolute value keeps mirrored maps from producing a
// negative root.
float ScaleOf(const Affine2& m) {
  return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

// Maps all four corners rather than two, since a rotated rectangle is no longer aligned with the
// axes. The order is the one DrawQuad expects.
void Corners(const Affine2& m, Vec2 low, Vec2 high, Vec2 out[4]) {
  out[0] = m.Apply(low);
  out[1] = m.Apply({high.x, low.y});
  out[2] = m.Apply(high);
  out[3] = m.Apply({low.x, high.y});
}

// Whether a quad lies wholly outside the screen, so that drawing it would show nothing.
bool OffScreen(const Vec2 corners[4], Vec2 screen) {
  // Compares the box around the corners, so a rotated quad may be kept although it misses the
  // screen, but one that shows is not dropped. Touching an edge counts as on screen.
  Vec2 low = corners[0], high = corners[0];
  for (int i = 1; i < 4; ++i) {
    low = {std::min(low.x, corners[i].x), std::min(low.y, corners[i].y)};
    high = {std::max(high.x, corners[i].x), std::max(high.y, corners[i].y)};
  }
  return high.x < 0 || high.y < 0 || low.x > screen.x || low.y > screen.y;
}

// The sorting order CollectFrom gives every particle effect. Sprites and world canvases with a
// higher order still cover them; at an equal order the hierarchy decides.
constexpr int kEffectOrder = 100;

// The records are read in order but what they point to is all over the heap: asking for
// the object and component a few records ahead lets those loads overlap.
constexpr size_t kLookAhead = 8;

template <class Record>
void Prefetch(const Record& record) {
  __builtin_prefetch(record.object);
  __builtin_prefetch(record.component);
}

// Lines of text shorter than this many pixels cannot be read: a map zoomed far out has
// thousands of packet labels that would only cost time and blur into specks.
constexpr float kSmallestReadable = 5;

// The item for a label when no font is set: layout is left to whoever draws it, so it carries the
// rectangle, the alignment and the scale instead of glyphs.
DrawText LabelText(const TextGraphic& label, const Affine2& toPixels, Rect local,
                   float pixelsPerUnit) {
  DrawText text;
  Corners(toPixels, local.min, local.max, text.corners);
  text.pixelsPerUnit = pixelsPerUnit;
  text.alignment = label.alignment;
  text.outline = label.outline;
  label.DrawnRuns(text.runs);
  return text;
}

}  // namespace

DrawList::DrawList() {
  quads_.reserve(kRoomQuads);
  items_.reserve(kRoomDrawn);
  sortScratch_.reserve(kRoomDrawn);
  dealt_.reserve(kRoomDrawn);
  slots_.reserve(kRoomDrawn);
  orders_.reserve(kRoomOrders);
  starts_.reserve(kRoomOrders + 1);
}

size_t DrawList::batchCount() const {
  return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](const DrawItem& item) {
    return item.kind == DrawItem::Kind::kQuads;
  }));
}

double DrawList::FilledPixels(Vec2 screen) const {
  double filled = 0;
  for (const DrawQuad& quad : quads_) {
    Vec2 low = quad.corners[0], high = quad.corners[0];
    double twiceArea = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec2 a = quad.corners[i], b = quad.corners[(i + 1) % 4];
      low = {std::min(low.x, a.x), std::min(low.y, a.y)};
      high = {std::max(high.x, a.x), std::max(high.y, a.y)};
      twiceArea += double(a.x) * b.y - double(b.x) * a.y;
    }
    // The quad's area, cut by the share of its bounding box the screen keeps.
    const double boxArea = double(high.x - low.x) * (high.y - low.y);
    if (boxArea <= 0) continue;
    const double kept = double(std::max(0.0f, std::min(high.x, screen.x) - std::max(low.x, 0.0f))) *
                        std::max(0.0f, std::min(high.y, screen.y) - std::max(low.y, 0.0f));
    filled += std::abs(twiceArea) * 0.5 * kept / boxArea;
  }
  return filled;
}

void DrawList::AddQuad(const DrawQuad& quad) {
  NextQuad() = quad;
}

DrawQuad& DrawList::NextQuad() {
  if (items_.empty() || items_.back().kind != DrawItem::Kind::kQuads)
    items_.push_back({DrawItem::Kind::kQuads, static_cast<uint32_t>(quads_.size()), 0});
  ++items_.back().count;
  return quads_.emplace_back();
}

void DrawList::SetFont(const Font* font, const Atlas::Region* region, Vec2 atlasSize) {
  font_ = font != nullptr && font->loaded() && region != nullptr ? font : nullptr;
  if (region != nullptr) fontCell_ = {float(region->x), float(region->y)};
  atlasSize_ = atlasSize;
}

void DrawList::AddLabel(const TextGraphic& label, Vec2 origin, Vec2 size, float pixelsPerUnit) {
  const LabelLayout& layout = label.Layout(*font_, size);
  if (layout.tallestLine * pixelsPerUnit < kSmallestReadable) return;
  // Every halo first, so that no halo covers a neighbouring glyph.
  if (label.outline.a > 0) AddGlyphPass(label, layout, origin, pixelsPerUnit, true);
  AddGlyphPass(label, layout, origin, pixelsPerUnit, false);
}

void DrawList::AddGlyphPass(const TextGraphic& label, const LabelLayout& layout, Vec2 origin,
                            float pixelsPerUnit, bool halo) {
  const Color outline = label.outline, labelColor = label.color();
  for (const PlacedGlyph& glyph : layout.glyphs) {
    Color color = layout.RunColor(glyph.run, labelColor);
    if (halo) color = outline.WithAlpha(outline.a * color.a);
    DrawQuad& quad = NextQuad();
    for (int i = 0; i < 4; ++i) quad.corners[i] = origin + glyph.corners[i] * pixelsPerUnit;
    quad.uvMin = {(fontCell_.x + glyph.cellMin.x) / atlasSize_.x,
                  (fontCell_.y + glyph.cellMin.y) / atlasSize_.y};
    quad.uvMax = {(fontCell_.x + glyph.cellMax.x) / atlasSize_.x,
                  (fontCell_.y + glyph.cellMax.y) / atlasSize_.y};
    quad.color = color;
    quad.glyph = true;
    quad.halo = halo;
  }
}

// A label ends the current batch: quads added after it must be painted after it, so they start a
// new one.
void DrawList::AddText(DrawText text) {
  items_.push_back({DrawItem::Kind::kText, static_cast<uint32_t>(texts_.size()), 0});
  texts_.push_back(std::move(text));
}

void DrawList::Clear() {
  quads_.clear();
  texts_.clear();
  items_.clear();
}

void DrawList::Build(Scene& scene, const Camera* camera) {
  Clear();
  const bool world = camera != nullptr && camera->isActiveAndEnabled();
  Collect(scene, world);
  if (world) AddWorld(scene, *camera);
  // A stable insertion sort: a frame holds a handful of canvases, and std::stable_sort
  // would take a buffer from the heap every frame.
  auto lower = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
  for (auto next = canvases_.begin(); next != canvases_.end(); ++next)
    std::rotate(std::upper_bound(canvases_.begin(), next, *next, lower), next, next + 1);
  float scale = Canvas::ScaleFactor(scene.screen());
  for (const Canvas* canvas : canvases_)
    AddCanvas(*canvas, Affine2::FromTrs({}, 1, 0, {scale, scale}), scale);
}

void DrawList::Collect(Scene& scene, bool world) {
  // One pass over the scene's drawables finds both what the camera sees and the screen's
  // canvases.
  sortScratch_.clear();
  canvases_.clear();
  const std::vector<Drawables::Entry>& entries = scene.drawables().Current();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Drawables::Entry& entry = entries[i];
    if (i + kLookAhead < entries.size()) Prefetch(entries[i + kLookAhead]);
    if (entry.component == nullptr) continue;
    switch (entry.kind) {
      case Drawables::Kind::kSprite: {
        auto& sprite = static_cast<const SpriteRenderer&>(*entry.component);
        if (world && sprite.sprite() != nullptr)
          sortScratch_.push_back(
              {sprite.sortingOrder(), entry.kind, entry.object, &sprite, entry.frameOwner});
        break;
      }
      case Drawables::Kind::kCanvas: {
        auto& canvas = static_cast<const Canvas&>(*entry.component);
        if (canvas.renderMode == Canvas::RenderMode::ScreenSpace) {
          if (entry.object->GetComponent<Canvas>() == &canvas) canvases_.push_back(&canvas);
        } else if (world) {
          sortScratch_.push_back(
              {canvas.sortingOrder, entry.kind, entry.object, &canvas, entry.frameOwner});
        }
        break;
      }
      case Drawables::Kind::kEffect: {
        // Sparks sit above the sprites around them: effects mark bases and captures.
        auto& effect = static_cast<const ParticleEffect&>(*entry.component);
        if (world && effect.isPlaying() && effect.settings().look.sprite != nullptr)
          sortScratch_.push_back(
              {kEffectOrder, entry.kind, entry.object, &effect, entry.frameOwner});
        break;
      }
    }
  }
}

void DrawList::AddWorld(Scene& scene, const Camera& camera) {
  SortByOrder();

  const Affine2 toScreen = WorldToScreen(camera);
  const Vec2 screen = scene.screen().size();
  for (size_t i = 0; i < sortScratch_.size(); ++i) {
    const Sorted& entry = sortScratch_[i];
    if (i + kLookAhead < sortScratch_.size()) Prefetch(sortScratch_[i + kLookAhead]);
    Affine2 objectToScreen = toScreen * entry.object->localToWorld();
    if (entry.kind == Drawables::Kind::kCanvas) {
      // Its widgets may reach past its rectangle (badges, labels): a wide margin.
      const auto* rect = entry.object->GetComponent<RectTransform>();
      Rect local;
      if (rect != nullptr) {
        local = rect->LocalRectIn(RectTransform::FrameOf(entry.frameOwner));
        Vec2 margin = local.size();
        Vec2 corners[4];
        Corners(objectToScreen, local.min - margin, local.max + margin, corners);
        if (OffScreen(corners, screen)) continue;
      }
      AddCanvasObject(*entry.object, objectToScreen, ScaleOf(objectToScreen),
                      {{local, Affine2{}}, rect, local});
      continue;
    }
    if (entry.kind == Drawables::Kind::kEffect) {
      AddSparks(static_cast<const ParticleEffect&>(*entry.component), toScreen);
      continue;
    }
    auto& renderer = static_cast<const SpriteRenderer&>(*entry.component);
    const Sprite& sprite = *renderer.sprite();
    Vec2 size = sprite.worldSize();
    Vec2 low{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    DrawQuad quad;
    Corners(objectToScreen, low, low + size, quad.corners);
    quad.uvMin = sprite.uvMin;
    quad.uvMax = sprite.uvMax;
    quad.color = renderer.color();
    quad.sprite = &sprite;
    if (quad.color.a > 0 && !OffScreen(quad.corners, screen)) AddQuad(quad);
  }
}

void DrawList::SortByOrder() {
  // A map holds few distinct sorting orders: dealing the entries out to them, in the order
  // they were met, is a stable sort in linear time.
  orders_.clear();
  for (const Sorted& entry : sortScratch_) {
    if (orders_.empty() || orders_.back() != entry.order) orders_.push_back(entry.order);
  }
  std::sort(orders_.begin(), orders_.end());
  orders_.erase(std::unique(orders_.begin(), orders_.end()), orders_.end());
  if (orders_.size() < 2) return;
  // Each entry's place among the orders, found once; runs of one order are the rule.
  slots_.resize(sortScratch_.size());
  starts_.assign(orders_.size() + 1, 0);
  size_t slot = 0;
  for (size_t i = 0; i < sortScratch_.size(); ++i) {
    const int order = sortScratch_[i].order;
    if (orders_[slot] != order)
      slot = size_t(std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
    slots_[i] = uint32_t(slot);
    ++starts_[slot + 1];
  }
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  dealt_.resize(sortScratch_.size());
  for (size_t i = 0; i < sortScratch_.size(); ++i) dealt_[starts_[slots_[i]]++] = sortScratch_[i];
  sortScratch_.swap(dealt_);
}

void DrawList::AddSparks(const ParticleEffect& effect, const Affine2& toScreen) {
  const ParticleLook& look = effect.settings().look;
  const Sprite& sprite = *look.sprite;
  float t = effect.progress();
  Vec2 centre = effect.gameObject().position();
  float spread = look.radius * t, half = look.sparkSize * 0.5f;
  for (int i = 0; i < look.count; ++i) {
    // Sparks are spread evenly over a full turn, and every other cycle is turned by half a step: 8
    // sparks stand 45 degrees apart, shifted by 22.5 in odd cycles.
    float angle = 6.2831853f * (float(i) + 0.5f * float(effect.cycle() % 2)) / float(look.count);
    Vec2 at = centre + Vec2{std::cos(angle), std::sin(angle)} * spread;
    DrawQuad quad;
    Corners(toScreen, at - Vec2{half, half}, at + Vec2{half, half}, quad.corners);
    quad.uvMin = sprite.uvMin;
    quad.uvMax = sprite.uvMax;
    // Fades out as the ring widens: at t = 0.25 the ring is at a quarter of its radius and three
    // quarters of the alpha remain.
    quad.color = look.color.WithAlpha(look.color.a * (1 - t));
    quad.sprite = &sprite;
    AddQuad(quad);
  }
}

void DrawList::AddImage(const Image& image, const Affine2& toPixels, Rect local) {
  const Sprite* sprite = image.sprite().get();
  // Without a sprite or a border there is nothing to keep unstretched, so the image falls through
  // to a single quad.
  if (image.type == Image::Type::Sliced && sprite != nullptr && sprite->border > 0) {
    AddSliced(image, toPixels, local);
    return;
  }
  DrawQuad quad;
  Vec2 low = local.min, high = local.max;
  quad.uvMin = sprite != nullptr ? sprite->uvMin : Vec2{0, 0};
  quad.uvMax = sprite != nullptr ? sprite->uvMax : Vec2{1, 1};
  if (image.type == Image::Type::Filled && image.fillAmount() < 1) {
    float fill = image.fillAmount();
    if (fill <= 0) return;
    // A gauge fills from the bottom (or the left): the quad and its texture are cut. Texture
    // rows run from the top, so the bottom of the picture is at uvMax.y.
    if (image.fillMethod == Image::FillMethod::Horizontal) {
      high.x = low.x + (high.x - low.x) * fill;
      quad.uvMax.x = quad.uvMin.x + (quad.uvMax.x - quad.uvMin.x) * fill;
    } else {
      // At a fill of 0.25, a gauge 40 high keeps its lowest 10, and a texture range from 0.2 to
      // 0.6 becomes 0.5 to 0.6, so the picture is cut rather than squashed.
      high.y = low.y + (high.y - low.y) * fill;
      quad.uvMin.y = quad.uvMax.y - (quad.uvMax.y - quad.uvMin.y) * fill;
    }
  }
  Corners(toPixels, low, high, quad.corners);
  quad.color = image.color();
  quad.sprite = sprite;
  AddQuad(quad);
}

void DrawList::AddSliced(const Image& image, const Affine2& toPixels, Rect local) {
  // Nine quads: corners kept, edges stretched one way, the middle both ways.
  const Sprite& sprite = *image.sprite();
  Vec2 size = local.max - local.min;
  // At most half the size, so that opposite corners meet instead of overlapping: a border of 8 on
  // a widget 10 wide becomes 5, and the middle column, left without width, is skipped below.
  float border = std::min({sprite.border, size.x * 0.5f, size.y * 0.5f});
  float xs[4] = {local.min.x, local.min.x + border, local.max.x - border, local.max.x};
  float ys[4] = {local.min.y, local.min.y + border, local.max.y - border, local.max.y};
  // The border as a share of the sprite, scaled to its part of the atlas: 8 of 32 pixels in a uv
  // range 0.5 wide is 0.125. It uses the full border even when the widget's was reduced, so
  // corners shrink whole.
  Vec2 inset{(sprite.uvMax.x - sprite.uvMin.x) * sprite.border / sprite.size.x,
             (sprite.uvMax.y - sprite.uvMin.y) * sprite.border / sprite.size.y};
  float us[4] = {sprite.uvMin.x, sprite.uvMin.x + inset.x, sprite.uvMax.x - inset.x,
                 sprite.uvMax.x};
  float vs[4] = {sprite.uvMax.y, sprite.uvMax.y - inset.y, sprite.uvMin.y + inset.y,
                 sprite.uvMin.y};  // from the bottom up, as ys
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      DrawQuad quad;
      Corners(toPixels, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, quad.corners);
      // vs falls as the rows climb, so the upper edge, row + 1, has the smaller v and belongs in
      // uvMin.
      quad.uvMin = {us[column], vs[row + 1]};
      quad.uvMax = {us[column + 1], vs[row]};
      quad.color = image.color();
      quad.sprite = &sprite;
      AddQuad(quad);
    }
  }
}

void DrawList::AddCanvas(const Canvas& canvas, const Affine2& toScreen, float pixelsPerUnit) {
  const GameObject& object = canvas.gameObject();
  const auto* rect = object.GetComponent<RectTransform>();
  // Children of a world canvas lay out in its rectangle, those of a screen canvas in the
  // screen's.
  RectFrame frame = RectTransform::FrameOf(&object);
  AddCanvasObject(object, toScreen, pixelsPerUnit,
                  {frame, rect, rect != nullptr ? rect->LocalRect() : Rect{}});
}

void DrawList::AddCanvasObject(const GameObject& object, const Affine2& toScreen,
                               float pixelsPerUnit, const CanvasRoot& root) {
  // Canvas space is the canvas object's own frame: its own widgets sit there as they are.
  if (root.rect != nullptr) AddWidgets(object, toScreen, Affine2{}, root.local, pixelsPerUnit);
  AddCanvasChildren(object, toScreen, pixelsPerUnit, root.frame);
}

// Draws depth first, a widget before its children, so children cover their parents. toScreen stays
// the same all the way down; only the frame changes.
void DrawList::AddCanvasChildren(const GameObject& object, const Affine2& toScreen,
                                 float pixelsPerUnit, const RectFrame& frame) {
  for (size_t i = 0; i < object.childCount(); ++i) {
    // A child whose canvas is disabled is skipped here too, and as CollectFrom lists only enabled
    // canvases, its own widgets are not drawn at all.
    const GameObject& child = object.child(i);
    // A nested canvas draws in its own pass.
    if (!child.activeInHierarchy() || child.GetComponent<Canvas>() != nullptr) continue;
    const auto* rect = child.GetComponent<RectTransform>();
    if (rect == nullptr) {  // it passes its parent's frame through
      AddCanvasChildren(child, toScreen, pixelsPerUnit, frame);
      continue;
    }
    // The child's rectangle and its map to canvas space, both resolved in the parent's frame,
    // become the frame for the next level.
    RectFrame own{rect->LocalRectIn(frame), rect->ToCanvasIn(frame)};
    AddWidgets(child, toScreen, own.toCanvas, own.rect, pixelsPerUnit);
    AddCanvasChildren(child, toScreen, pixelsPerUnit, own);
  }
}

void DrawList::AddWidgets(const GameObject& object, const Affine2& toScreen,
                          const Affine2& inCanvas, Rect local, float pixelsPerUnit) {
  Affine2 toPixels = toScreen * inCanvas;
  for (size_t i = 0; i < object.componentCount(); ++i) {
    const void* kind = object.componentKey(i);
    const bool image = kind == &detail::kTypeKey<Image>, plain = kind == &detail::kTypeKey<Text>;
    if (!image && !plain && kind != &detail::kTypeKey<RichText>) continue;
    const Component& component = object.component(i);
    if (!component.isActiveAndEnabled()) continue;
    if (image) {
      auto& picture = static_cast<const Image&>(component);
      if (picture.color().a > 0) AddImage(picture, toPixels, local);
      continue;
    }
    const TextGraphic& label =
        plain ? static_cast<const TextGraphic&>(static_cast<const Text&>(component))
              : static_cast<const RichText&>(component);
    if (label.color().a <= 0 || label.text().empty()) continue;
    float labelPixels = pixelsPerUnit * ScaleOf(inCanvas);
    if (font_ == nullptr) {
      AddText(LabelText(label, toPixels, local, labelPixels));
      continue;
    }
    if (plain && label.fontSize() * labelPixels < kSmallestReadable)
      continue;  // the runs of a rich label may be larger: they are checked when laid out
    AddLabel(label, toPixels.Apply(local.min), local.size(), labelPixels);
  }
}

}  // namespace engine

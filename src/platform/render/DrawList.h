#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vec2.h"
#include "platform/render/Atlas.h"
#include "platform/render/Color.h"
#include "platform/render/Drawables.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextGraphic.h"

namespace engine {

class Camera;
class Canvas;
class ParticleEffect;
class GameObject;
class Image;
class Scene;

// One textured quad in screen pixels (origin bottom left), corners counter-clockwise from
// the bottom left, with the part of the atlas it shows.
// What the window shows where nothing is drawn: the board's background.
inline constexpr Color kBackdropColor{0.07f, 0.08f, 0.12f, 1};

struct DrawQuad {
  Vec2 corners[4];
  Vec2 uvMin, uvMax;
  Color color;
  const Sprite* sprite = nullptr;  // null and not a glyph: a plain coloured quad
  bool glyph = false;              // a character of the font, textured from the atlas
  bool halo = false;               // a glyph's outline, from the same field cut wider

  bool textured() const { return sprite != nullptr || glyph; }
};

// A label to lay out and draw: its rectangle's corners in screen pixels and its runs.
struct DrawText {
  Vec2 corners[4];
  float pixelsPerUnit = 1;  // screen pixels per canvas unit, to scale font sizes
  TextAlignment alignment = TextAlignment::MiddleCenter;
  Color outline = Color::Clear();  // the halo under the glyphs; clear for none
  std::vector<TextRun> runs;
};

// One step of drawing: either quads in a row, drawn in one call, or a label.
struct DrawItem {
  enum class Kind : uint8_t { kQuads, kText };
  Kind kind;
  uint32_t first = 0;  // quads: index of the first in quads(); text: index in texts()
  uint32_t count = 0;  // quads in the batch
};

// What a frame shows, in drawing order: the world through the camera (sprites by sorting
// order, then hierarchy order, with world-space canvases among them), then the
// screen-space canvases by sorting order. Consecutive quads go into one batch, since every
// sprite lives in the one atlas: a map full of packets is still one draw call. Built once a
// frame by the renderer; the backend only turns it into draw calls.
class DrawList {
 public:
  // Room for a large battle seen close, taken once, so that frames allocate nothing.
  static constexpr size_t kRoomQuads = 65536, kRoomDrawn = 32768, kRoomOrders = 64;
  DrawList();

  // With a font baked into the atlas region given, labels become glyph quads in the same
  // batches as the sprites; without one they stay DrawText items.
  void SetFont(const Font* font, const Atlas::Region* region, Vec2 atlasSize);
  void Build(Scene& scene, const Camera* camera);
  // Nothing to draw (the backdrop's colour alone).
  void Clear();

  const std::vector<DrawQuad>& quads() const { return quads_; }
  const std::vector<DrawText>& texts() const { return texts_; }
  const std::vector<DrawItem>& items() const { return items_; }
  size_t batchCount() const;
  // The pixels its quads fill within a screen of `screen` pixels, counted once per quad
  // that covers them: divided by the screen's area, the overdraw. Exact for upright quads,
  // close for turned ones.
  double FilledPixels(Vec2 screen) const;

 private:
  void AddQuad(const DrawQuad& quad);
  // A new quad at the end of the current batch, to be filled in.
  DrawQuad& NextQuad();
  void AddText(DrawText text);
  void Collect(Scene& scene, bool world);
  void AddWorld(Scene& scene, const Camera& camera);
  void AddCanvas(const Canvas& canvas, const Affine2& toScreen, float pixelsPerUnit);
  // A canvas object: the frame its children lay out in, its own RectTransform (or null)
  // and that one's rectangle.
  struct CanvasRoot {
    RectFrame frame;
    const RectTransform* rect;
    Rect local;
  };
  void AddCanvasObject(const GameObject& object, const Affine2& toScreen, float pixelsPerUnit,
                       const CanvasRoot& root);
  void AddCanvasChildren(const GameObject& object, const Affine2& toScreen, float pixelsPerUnit,
                         const RectFrame& frame);
  // The images and labels of one widget.
  void AddWidgets(const GameObject& object, const Affine2& toScreen, const Affine2& inCanvas,
                  Rect local, float pixelsPerUnit);

  // A label's glyphs, its layout's origin (the rectangle's bottom left) at `origin`.
  void AddLabel(const TextGraphic& label, Vec2 origin, Vec2 size, float pixelsPerUnit);
  void AddGlyphPass(const TextGraphic& label, const LabelLayout& layout, Vec2 origin,
                    float pixelsPerUnit, bool halo);
  void AddImage(const Image& image, const Affine2& toPixels, Rect local);
  void AddSliced(const Image& image, const Affine2& toPixels, Rect local);
  void AddSparks(const ParticleEffect& effect, const Affine2& toScreen);

  const Font* font_ = nullptr;
  Vec2 fontCell_;  // the font's region in the atlas, in pixels
  Vec2 atlasSize_;
  std::vector<DrawQuad> quads_;
  std::vector<DrawText> texts_;
  std::vector<DrawItem> items_;
  std::vector<const Canvas*> canvases_;
  struct Sorted {
    int order;
    Drawables::Kind kind;
    const GameObject* object;
    const Component* component;
    // Its nearest ancestor with a RectTransform or a canvas, whose frame a canvas lays out
    // in; null for none.
    const GameObject* frameOwner;
  };
  void SortByOrder();
  std::vector<Sorted> sortScratch_, dealt_;
  std::vector<int> orders_;
  std::vector<uint32_t> slots_;
  std::vector<size_t> starts_;
};

}  // namespace engine

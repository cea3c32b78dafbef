// The frame's draw list: placement through the camera and the canvas, order, batching.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Builds draw lists from small scenes and checks where each quad lands in pixels, in what order,
// in how many batches, and what is left out. The fixture fixes a 1000 x 1000 screen with the
// world's origin at pixel (500, 500), and the expected numbers rest on that. Place adds sprites,
// and Build makes a new list from the scene as it stands, so a test can change something and build
// again. LabelDrawing adds a font whose bitmap serves as the atlas, and its Draw hands that font
// to the list before building.
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    scene.screen().SetSize(1000, 1000);
    camera = &scene.CreateObject("Main Camera").AddComponent<Camera>();
    camera->SetOrthographicSize(5);  // 100 pixels per world unit
    sprite = std::make_shared<Sprite>();
    sprite->size = {50, 50};
    sprite->pixelsPerUnit = 50;  // one unit across
  }
  // All renderers share the one sprite, so they can be batched together, and a change to the
  // sprite shows in each of them.
  SpriteRenderer& Place(Vec2 at, int order = 0, const char* name = "s") {
    GameObject& object = scene.CreateObject(name);
    object.SetLocalPosition(at);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
  }
  DrawList Build() {
    DrawList list;
    list.Build(scene, camera);
    return list;
  }

  Scene scene;
  Camera* camera;
  std::shared_ptr<Sprite> sprite;
};

}  // namespace

TEST_F(DrawListTest, SpritesLandWhereTheCameraSeesThemInSortingOrder) {
  Place({2, 1}, 5).SetColor({1, 0, 0, 1});
  Place({0, 0}, 0).SetColor({0, 1, 0, 1});
  Place({0, 0}, 0).SetColor({0, 0, 0, 0});  // invisible: not drawn
  DrawList list = Build();
  ASSERT_EQ(list.quads().size(), 2u);
  EXPECT_EQ(list.quads()[0].color, (Color{0, 1, 0, 1})) << "lower sorting order first";
  const DrawQuad& red = list.quads()[1];
  // The centre (2, 1) falls on pixel (700, 600) and the sprite is 100 pixels across, so it reaches
  // 50 to each side. Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_EQ(red.corners[0], Vec2(650, 550));
  EXPECT_EQ(red.corners[2], Vec2(750, 650));
  EXPECT_EQ(list.batchCount(), 1u);
}

TEST_F(DrawListTest, EqualSortingOrdersKeepHierarchyOrder) {
  const int orders[] = {2, 1, 2, -3, 1, 2};  // drawn: -3, then the 1s, then the 2s
  // The red channel carries the creation index, 0.3 for the fourth sprite, so the drawn order can
  // be read back from the colours.
  for (int i = 0; i < 6; ++i) Place({0, 0}, orders[i]).SetColor({float(i) / 10, 0, 0, 1});
  DrawList list = Build();
  ASSERT_EQ(list.quads().size(), 6u);
  // Creation indices in drawing order: -3 belongs to sprite 3, the 1s to sprites 1 and 4, the 2s
  // to sprites 0, 2 and 5.
  const int expected[] = {3, 1, 4, 0, 2, 5};
  for (int i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(list.quads()[size_t(i)].color.r, float(expected[i]) / 10) << "quad " << i;
}

TEST_F(DrawListTest, ThousandsOfSpritesAreOneBatch) {
  for (int i = 0; i < 2000; ++i) {
    // A grid of 40 columns and 50 rows, from -4 to 3.8 across and -4 to 3.35 up. It stays within
    // the view, so no sprite is dropped and the count can be exact.
    int column = i % 40, row = i / 40;
    Place({float(column) * 0.2f - 4, float(row) * 0.15f - 4});
  }
  DrawList list = Build();
  EXPECT_EQ(list.quads().size(), 2000u);
  EXPECT_EQ(list.batchCount(), 1u);
}

TEST_F(DrawListTest, WhatLiesWhollyOffScreenIsLeftOut) {
  // The view spans -5 to 5 each way; sprites are one unit across.
  Place({0, 0}).SetColor({1, 0, 0, 1});
  Place({5.4f, 0}).SetColor({0, 1, 0, 1});  // half in at the right edge
  // The left edge is at 5.6 - 0.5 = 5.1, just past the view's edge at 5.
  Place({5.6f, 0});
  Place({0, -7});
  GameObject& far = scene.CreateObject("far");
  far.SetLocalPosition({20, 0});
  // Makes the 100 unit canvas one world unit wide. At x = 20 it is far outside the view; moved to
  // x = 4 below, it spans 3.5 to 4.5 and counts as the third quad.
  far.SetLocalScale({0.01f, 0.01f});
  far.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  far.AddComponent<RectTransform>().sizeDelta = {100, 100};
  scene.CreateObject("fill", &far).AddComponent<RectTransform>().Stretch();
  far.child(0).AddComponent<Image>();
  DrawList list = Build();
  ASSERT_EQ(list.quads().size(), 2u);
  EXPECT_EQ(list.quads()[1].color, (Color{0, 1, 0, 1}));

  far.SetLocalPosition({4, 0});
  EXPECT_EQ(Build().quads().size(), 3u) << "the canvas in view draws again";
}

TEST_F(DrawListTest, CanvasesComeAfterTheWorldWithGaugesCutAndLabelsScaled) {
  Place({0, 0});
  GameObject& hud = scene.CreateObject("HUD");
  auto& canvas = hud.AddComponent<Canvas>();
  GameObject& gauge = scene.CreateObject("Gauge", &hud);
  auto& rect = gauge.AddComponent<RectTransform>();
  // With anchors and pivot in the lower left corner, the gauge starts at pixel (0, 0), so corner 2
  // gives its drawn size directly.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.pivot = {0, 0};
  rect.sizeDelta = {400, 200};
  auto& image = gauge.AddComponent<Image>();
  image.type = Image::Type::Filled;
  image.SetFillAmount(0.25f);
  auto& label = scene.CreateObject("Label", &gauge).AddComponent<Text>();
  label.gameObject().AddComponent<RectTransform>().Stretch();
  label.SetText("40");
  label.SetFontSize(36);

  DrawList list = Build();
  ASSERT_EQ(list.items().size(), 2u) << "world and gauge in one batch, then the label";
  const DrawQuad& fill = list.quads()[1];
  // The canvas is 1920 x 1080 units on a 1000 x 1000 screen: 1000 / 1920 pixels per unit.
  float scale = 1000.0f / 1920;
  EXPECT_NEAR(fill.corners[2].x, 400 * scale, 1e-3);
  // A fill of 0.25 cuts the 200 units to 50, about 26 pixels, and leaves the width whole.
  EXPECT_NEAR(fill.corners[2].y, 50 * scale, 1e-3) << "a quarter of the height";
  // Texture rows run from the top: the bottom quarter of the picture fills it.
  EXPECT_NEAR(fill.uvMin.y, 0.75f, 1e-6);
  EXPECT_NEAR(fill.uvMax.y, 1, 1e-6);
  // This list was given no font, so the label is kept as text here, where the LabelDrawing tests
  // get glyph quads.
  ASSERT_EQ(list.texts().size(), 1u);
  EXPECT_NEAR(list.texts()[0].pixelsPerUnit, scale, 1e-5);
  EXPECT_EQ(list.texts()[0].runs[0].text, "40");

  canvas.SetEnabled(false);
  // The gauge and the label go with their canvas, which leaves the sprite.
  EXPECT_EQ(Build().quads().size(), 1u) << "a disabled canvas draws nothing";
}

TEST_F(DrawListTest, WorldSpaceCanvasFollowsItsObject) {
  GameObject& base = scene.CreateObject("base");
  base.SetLocalPosition({1, 0});
  base.SetLocalScale({0.01f, 0.01f});  // 100 canvas units per world unit
  base.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  // At 0.01 the 200 units are two world units, centred on the object at x = 1. That is x from 0 to
  // 2 and y from -1 to 1, so pixels 500 to 700 across and up to 600.
  base.AddComponent<RectTransform>().sizeDelta = {200, 200};
  GameObject& fill = scene.CreateObject("fill", &base);
  fill.AddComponent<RectTransform>().Stretch();
  fill.AddComponent<Image>();
  DrawList list = Build();
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_NEAR(list.quads()[0].corners[0].x, 500, 1e-3) << "from x = 0 ...";
  EXPECT_NEAR(list.quads()[0].corners[2].x, 700, 1e-3) << "... to x = 2 in the world";
  EXPECT_NEAR(list.quads()[0].corners[2].y, 600, 1e-3);
}

TEST_F(DrawListTest, PlayingEffectsDrawTheirSparksAboveTheSprites) {
  Place({0, 0}, 5);
  ParticleEffectSettings settings;
  settings.loop = true;
  settings.look = {sprite, {1, 1, 0, 1}, 2, 6, 0.2f};
  auto& effect = scene.CreateObject("effect").AddComponent<ParticleEffect>(settings);
  EXPECT_EQ(Build().quads().size(), 1u) << "a stopped effect draws nothing";

  effect.Play();
  // Half a second in two steps, so that there are sparks to draw and they have begun to fade.
  scene.Frame(0.25f);
  scene.Frame(0.25f);
  DrawList list = Build();
  // One sprite and six sparks.
  ASSERT_EQ(list.quads().size(), 7u);
  EXPECT_EQ(list.quads()[0].color, Color::White()) << "the sprite first, the sparks over it";
  const DrawQuad& spark = list.quads()[1];
  // The effect's yellow has no blue while the white sprite has, so this quad must be a spark.
  EXPECT_EQ(spark.color.b, 0);
  EXPECT_LT(spark.color.a, 1) << "sparks fade as they spread";
  EXPECT_EQ(list.batchCount(), 1u);
}

TEST_F(DrawListTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<Canvas>();
  GameObject& bar = scene.CreateObject("Bar", &hud);
  auto& rect = bar.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.pivot = {0, 0};
  rect.sizeDelta = {1920, 40};  // 1000 x 20.8 pixels
  // Cuts the sprite into three columns and three rows. The bar's height of 40 is used up by the
  // two borders of 20, so the middle row has no height and 6 of the 9 pieces remain.
  sprite->border = 20;
  auto& image = bar.AddComponent<Image>();
  image.SetSprite(sprite);
  image.type = Image::Type::Sliced;

  DrawList list = Build();
  ASSERT_EQ(list.quads().size(), 6u) << "a bar as tall as its two borders has no middle row";
  EXPECT_EQ(list.batchCount(), 1u);
  float scale = 1000.0f / 1920;
  // Pieces run from the bottom row upwards and from left to right, so quad 0 is the lower left
  // corner and quad 1 the stretched piece beside it.
  const DrawQuad& corner = list.quads()[0];
  EXPECT_NEAR(corner.corners[2].x, 20 * scale, 1e-3) << "the corner keeps its border";
  EXPECT_NEAR(corner.uvMax.x, 20.0f / 50, 1e-6) << "and shows the sprite's border";
  EXPECT_NEAR(corner.uvMax.y, 1, 1e-6) << "bottom row, bottom of the picture";
  const DrawQuad& middle = list.quads()[1];
  EXPECT_NEAR(middle.corners[2].x - middle.corners[0].x, (1920 - 40) * scale, 1e-3);

  // Two borders of 20 do not fit into 20 units, so each shrinks to 10. Nothing is left for a
  // middle in either direction, which leaves the four corners.
  rect.sizeDelta = {20, 20};
  DrawList small = Build();
  ASSERT_EQ(small.quads().size(), 4u) << "shrunk to fit: corners only";
  EXPECT_NEAR(small.quads()[0].corners[2].x, 10 * scale, 1e-3);
}

namespace {

// Labels drawn with DejaVu Sans, regular and bold, whose bitmap is the whole atlas.
class LabelDrawing : public DrawListTest {
 protected:
  // Googletest's ASSERT macros cannot be used in a constructor, so the outcome of loading is kept
  // in loaded and each label test asserts it first. The region needs the bitmap's size and so is
  // filled in after the load.
  LabelDrawing() {
    std::string error;
    const char* folder = "/usr/share/fonts/truetype/dejavu/";
    loaded = font.Load(std::string(folder) + "DejaVuSans.ttf",
                       std::string(folder) + "DejaVuSans-Bold.ttf", 48, error);
    region = {"font", {0, 0}, {1, 1}, 0, 0, font.bitmap().width, font.bitmap().height};
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<Canvas>();
    GameObject& object = scene.CreateObject("Label", &hud);
    object.AddComponent<RectTransform>().Stretch();
    label = &object.AddComponent<RichText>();
  }
  DrawList Draw() {
    DrawList list;
    // Has to come before Build, which needs the font and its place in the atlas to turn labels
    // into glyph quads.
    list.SetFont(&font, &region, {float(region.width), float(region.height)});
    list.Build(scene, camera);
    return list;
  }
  // The glyph a quad shows, back in bitmap pixels.
  Vec2 BitmapCorner(const DrawQuad& quad) const {
    // The region starts at 0 and covers the whole texture, so multiplying the uv by its size gives
    // bitmap pixels that can be compared with a glyph's x0 and y0.
    return {quad.uvMin.x * float(region.width), quad.uvMin.y * float(region.height)};
  }

  Font font;
  bool loaded = false;
  Atlas::Region region;
  RichText* label = nullptr;
};

}  // namespace

TEST_F(LabelDrawing, BoldAndItalicRunsUseTheirFaceAndSlantInOneBatch) {
  ASSERT_TRUE(loaded) << "DejaVu Sans and Sans Bold (fonts-dejavu-core)";
  ASSERT_TRUE(font.hasBold());
  Place({0, 0});
  label->SetText("A<b>A</b><i>A</i>");
  DrawList list = Draw();
  // The sprite is quad 0 and the three letters follow as quads 1 to 3; the tags themselves draw
  // nothing.
  ASSERT_EQ(list.quads().size(), 4u);
  EXPECT_EQ(list.batchCount(), 1u) << "sprites and both faces share the atlas";
  const DrawQuad &regular = list.quads()[1], &bold = list.quads()[2], &italic = list.quads()[3];
  const Font::Glyph &r = font.glyph('A'), &b = font.glyph('A', true);
  EXPECT_NE(r.x0, b.x0);
  EXPECT_EQ(BitmapCorner(regular), Vec2(float(r.x0), float(r.y0)));
  EXPECT_EQ(BitmapCorner(bold), Vec2(float(b.x0), float(b.y0))) << "the bold run, bold glyphs";
  EXPECT_GT(b.advance, r.advance);
  // Corner 3 is the upper left and corner 0 the lower left, so equal x means an upright glyph and
  // a larger x at the top means a slant.
  EXPECT_EQ(regular.corners[3].x, regular.corners[0].x) << "upright";
  EXPECT_GT(italic.corners[3].x, italic.corners[0].x) << "leaning right at the top";
  EXPECT_EQ(BitmapCorner(italic), BitmapCorner(regular)) << "italics slant the regular face";

  label->fontStyle = FontStyle::Bold;
  label->SetText("A");
  EXPECT_EQ(BitmapCorner(Draw().quads()[1]), Vec2(float(b.x0), float(b.y0)))
      << "a bold label is bold throughout";
}

TEST_F(LabelDrawing, OutlinesLayEveryHaloUnderTheGlyphsAndFadeWithTheLabel) {
  ASSERT_TRUE(loaded);
  label->SetText("10");
  label->SetColor({1, 1, 1, 0.5f});
  label->outline = {0, 0, 0, 0.8f};
  DrawList list = Draw();
  ASSERT_EQ(list.quads().size(), 4u) << "a halo for each glyph, then the glyphs";
  for (int i = 0; i < 2; ++i) {
    // Both halos come first, as quads 0 and 1, and the glyphs follow as 2 and 3, so the halo of
    // one digit cannot cover its neighbour.
    const DrawQuad &halo = list.quads()[i], &glyph = list.quads()[i + 2];
    // The outline's alpha is multiplied by the label's: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(halo.color, (Color{0, 0, 0, 0.4f}));
    EXPECT_TRUE(halo.halo && halo.glyph);
    EXPECT_FALSE(glyph.halo);
    // The same field, cut wider: the same place in the bitmap and on the screen.
    Font::Glyph g = font.glyph(i == 0 ? '1' : '0');
    EXPECT_EQ(BitmapCorner(halo), Vec2(float(g.x0), float(g.y0)));
    EXPECT_EQ(halo.corners[0], glyph.corners[0]);
    EXPECT_EQ(halo.corners[2], glyph.corners[2]);
  }
  EXPECT_EQ(list.batchCount(), 1u);
}

TEST_F(LabelDrawing, LabelsTooSmallToReadAreLeftOut) {
  ASSERT_TRUE(loaded);
  // The canvas is 1920 units across a 1000 pixel screen: 0.52 pixels a unit.
  GameObject& object = scene.CreateObject("Plain", &label->gameObject());
  object.AddComponent<RectTransform>().Stretch();
  auto& plain = object.AddComponent<Text>();
  plain.SetText("8");
  label->SetText("8");
  struct Case {
    float plainSize, richSize;
    size_t quads;
  };
  // The limit lies between 4.2 and 5.2 pixels, and each label is judged by its own size. In the
  // second row the rich label, the parent, is left out while its plain child is still drawn.
  const Case cases[] = {
      {8, 8, 0},   // 4.2 pixels each
      {10, 8, 1},  // 5.2 pixels: the plain one reads
      {8, 10, 1},
      {24, 24, 2},
  };
  for (const Case& c : cases) {
    plain.SetFontSize(c.plainSize);
    label->SetFontSize(c.richSize);
    EXPECT_EQ(Draw().quads().size(), c.quads) << c.plainSize << ", " << c.richSize;
  }
}

TEST_F(LabelDrawing, LabelsWiderThanTheirRectangleWrapOrShrinkOnlyWhenAskedInTheSpriteBatch) {
  ASSERT_TRUE(loaded);
  Place({0, 0});
  GameObject& object = scene.CreateObject("Narrow", &label->gameObject());
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.pivot = {0, 0};
  auto& narrow = object.AddComponent<Text>();
  narrow.SetText("aaaa aaaa");
  narrow.SetFontSize(100);
  // Measure works at the font's loaded pixel height, so the result is scaled to the label's size
  // of 100.
  const float width = font.Measure("aaaa aaaa") * 100 / font.pixelHeight();
  // At 70% of the text's width the line does not fit, but one of its two words, less than half of
  // the line, does. So the text either shrinks to 0.7, which is above the floor of 0.5, or breaks
  // into two rows.
  rect.sizeDelta = {width * 0.7f, 250};  // two lines tall
  const float pixels = 1000.0f / 1920;
  const Font::Glyph& a = font.glyph('a');
  const float fullHeight = float(a.y1 - a.y0) * 100 / font.pixelHeight() * pixels;
  struct Case {
    bool wrap;
    float minScale;
    size_t rows;
    float height;  // of a glyph, as a part of its full size
    bool inside;
  };
  // The last row allows both wrapping and shrinking: wrapping alone makes the text fit, so the
  // glyphs keep their full size.
  const Case cases[] = {
      {false, 1, 1, 1, false},  // the default: as it always was, past the right edge
      {false, 0.5f, 1, 0.7f, true},
      {true, 0.5f, 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wrap " << c.wrap << ", floor " << c.minScale);
    narrow.wrap = c.wrap;
    narrow.SetMinFontScale(c.minScale);
    DrawList list = Draw();
    // The space between the words makes no quad.
    ASSERT_EQ(list.quads().size(), 9u) << "the sprite and eight glyphs";
    EXPECT_EQ(list.batchCount(), 1u);
    std::set<float> rows;
    Rect bounds = rect.ScreenRect();
    bool inside = true;
    for (size_t i = 1; i < list.quads().size(); ++i) {
      const DrawQuad& glyph = list.quads()[i];
      // The letters are all the same, so those on one row share a lower edge, and the number of
      // different values is the number of rows.
      rows.insert(glyph.corners[0].y);
      EXPECT_NEAR(glyph.corners[2].y - glyph.corners[0].y, fullHeight * c.height, 0.01f);
      // The quad carries the field around the glyph; its ink starts that far in.
      const float field =
          float(Font::kSpread) * (glyph.corners[2].y - glyph.corners[0].y) / float(a.y1 - a.y0);
      inside = inside && glyph.corners[0].x + field >= bounds.min.x &&
               glyph.corners[2].x - field <= bounds.max.x;
    }
    EXPECT_EQ(rows.size(), c.rows);
    EXPECT_EQ(inside, c.inside);
  }

  narrow.SetColor({1, 1, 1, 0.25f});
  EXPECT_EQ(Draw().quads()[1].color, narrow.color()) << "a fading label fades as it is laid out";
}

TEST_F(LabelDrawing, GlyphsAreDistanceFieldsCutAtTheirEdgeAndTheHaloBeyondIt) {
  ASSERT_TRUE(loaded);
  // Across the middle row of an 'I': far outside, the halo's reach, the outline, the stem.
  const Font::Glyph& g = font.glyph('I');
  const int row = (g.y0 + g.y1) / 2, middle = (g.x0 + g.x1) / 2;
  // The distance field is read from the bitmap's fourth channel, along one row.
  auto field = [&](int x) { return int(font.bitmap().at(x, row)[3]); };
  EXPECT_LT(field(g.x0), 24) << "the field fades out a spread away";
  EXPECT_GT(field(middle), Font::kFillEdge) << "inside the stem";
  // Walks in from the left edge to the first pixel that reaches the fill edge, which is the stem's
  // outline. The ASSERT after it catches a row where the stem was never met.
  int outline = g.x0;
  while (outline < middle && field(outline) < Font::kFillEdge) ++outline;
  ASSERT_LT(outline, middle);
  EXPECT_NEAR(field(outline - Font::kHalo), Font::kHaloEdge, 30) << "the halo's cut";
  // Field values fall with the distance from the glyph, so the lower cut lies further out and
  // makes the halo wider than the letter.
  EXPECT_LT(Font::kHaloEdge, Font::kFillEdge);
}

// The overdraw a frame measures: each quad's area within the screen, however it lies.
TEST_F(DrawListTest, FilledPixelsCountEachQuadWithinTheScreen) {
  struct Case {
    const char* what;
    Vec2 at, scale;
    float degrees;
    double pixels;
  };
  // The second sprite is centred on the right edge, so 50 of its 100 columns count. The turned one
  // keeps its true area of 10000, where its bounding box would give 20000. The largest would cover
  // 3000 x 2000 pixels and is cut to the screen.
  const Case cases[] = {
      {"on screen", {0, 0}, {1, 1}, 0, 100 * 100},
      {"half past the right edge", {5, 0}, {1, 1}, 0, 50 * 100},
      {"wholly off screen: not drawn", {9, 0}, {1, 1}, 0, 0},
      {"turned, on screen", {0, 0}, {1, 1}, 45, 100 * 100},
      {"larger than the screen", {0, 0}, {30, 20}, 0, 1000 * 1000},
  };
  for (const Case& c : cases) {
    SpriteRenderer& renderer = Place(c.at);
    GameObject& object = renderer.gameObject();
    object.SetLocalScale(c.scale);
    object.SetLocalRotation(c.degrees);
    EXPECT_NEAR(Build().FilledPixels({1000, 1000}), c.pixels, 1) << c.what;
    object.SetActive(false);  // the next case alone on screen
  }
}

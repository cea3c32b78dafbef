// Drawing labels allocates nothing once they are laid out, even as they fade and count.
#include <gtest/gtest.h>

#include "alloc/AllocationCounter.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace {

// Label is the component type to add, and must offer the text, font size and outline members used
// here. Its object gets a RectTransform first, which sets the box the text is laid out in.
template <class Label>
Label& AddLabel(engine::Scene& scene, engine::GameObject& canvas, const std::string& text,
                engine::Vec2 size) {
  engine::GameObject& object = scene.CreateObject("Label", &canvas);
  object.AddComponent<engine::RectTransform>().sizeDelta = size;
  auto& label = object.AddComponent<Label>();
  label.SetText(text);
  label.SetFontSize(60);
  label.outline = {0, 0, 0, 1};
  return label;
}

}  // namespace

TEST(LabelAllocation, DrawingLaidOutLabelsAllocatesNothing) {
  engine::Font font;
  std::string error;
  const std::string folder = "/usr/share/fonts/truetype/dejavu/";
  // Needs the DejaVu fonts installed in this folder; a failed load ends the test here, since
  // everything below uses the font.
  ASSERT_TRUE(font.Load(folder + "DejaVuSans.ttf", folder + "DejaVuSans-Bold.ttf", 48, error))
      << error;
  // The region spans the whole font bitmap, so its size can be read only after the load.
  engine::Atlas::Region region{
      "font", {0, 0}, {1, 1}, 0, 0, font.bitmap().width, font.bitmap().height};
  engine::Scene scene;
  auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  engine::GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<engine::Canvas>();
  // The labels take different layout paths: wrapped text with a minimum scale, a short count that
  // changes, rich text with tags, and one on a world-space canvas.
  auto& sentence = AddLabel<engine::Text>(
      scene, hud, "Are you sure to delete your current game? It cannot be undone.", {700, 300});
  sentence.wrap = true;
  sentence.SetMinFontScale(0.5f);
  auto& count = AddLabel<engine::Text>(scene, hud, "0", {200, 80});
  count.SetMinFontScale(0.5f);
  AddLabel<engine::RichText>(
      scene, hud, "<b>Conquer</b> <color=red>the</color> <size=80>map</size>", {600, 200})
      .wrap = true;
  engine::GameObject& world = scene.CreateObject("Base");
  // At this scale the 200-unit canvas measures 2 world units across.
  world.SetLocalScale({0.01f, 0.01f});
  world.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  world.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
  AddLabel<engine::RichText>(scene, world, "- 120", {200, 100});

  engine::DrawList list;
  list.SetFont(&font, &region, {float(region.width), float(region.height)});
  const char* counts[] = {"10", "100", "1000", "10000"};  // each fits a string's own storage
  for (const char* text : counts) {                       // every size of the count laid out once
    count.SetText(text);
    list.Build(scene, &camera);
  }
  // Taken with "10000" showing, the last of the warm-up texts.
  const size_t quads = list.quads().size();

  uint64_t before = Allocations();
  for (int frame = 0; frame < 60; ++frame) {
    // Alpha runs from 0 up to 59/60, so the colour differs on each frame while the sentence and
    // its layout stay the same.
    sentence.SetColor({1, 1, 1, float(frame) / 60});  // a fade
    count.SetText(counts[frame % 4]);
    list.Build(scene, &camera);
  }
  EXPECT_EQ(Allocations() - before, 0u);
  // The last frame, 59, picks index 59 % 4 = 3, "10000" again, so both totals are for the same
  // texts. A shorter count would have fewer glyphs to draw.
  EXPECT_EQ(list.quads().size(), quads);
  EXPECT_GT(quads, 100u) << "every label drew, halos and all";
}

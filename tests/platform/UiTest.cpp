// Widgets, layout and the event layer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/input/FingerTouches.h"
#include "platform/input/MouseAsTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepLegible.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StickToWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// A canvas on a 1920 x 1080 screen, where canvas units are pixels.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : canvasObject(scene.CreateObject("Canvas")) {
    canvas = &canvasObject.AddComponent<Canvas>();
  }

  // A widget of `size` canvas units centred at `center` (from the bottom left).
  GameObject& Widget(const std::string& name, Vec2 center, Vec2 size,
                     GameObject* parent = nullptr) {
    // With no parent given the widget goes on the fixture's canvas; a test passes one to nest
    // widgets or to use another canvas.
    GameObject& object = scene.CreateObject(name, parent != nullptr ? parent : &canvasObject);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.sizeDelta = size;
    object.SetLocalPosition(center);
    // The Image is what a finger hits. Without it the widget would have a rectangle but nothing
    // for the event layer to find.
    object.AddComponent<Image>();
    return object;
  }

  Button& ButtonAt(const std::string& name, Vec2 center, Vec2 size,
                   std::vector<std::string>& clicks) {
    auto& button = Widget(name, center, size).AddComponent<Button>();
    // The listener refers to `clicks`, which must be alive at each tap, but keeps its own copy of
    // `name`.
    button.onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    return button;
  }

  void Frame(const std::vector<Touch>& touches) {
    scene.input().SetFrame(touches, 0);
    scene.Frame(1.0f / 60);
  }
  // The finger goes from `down` to `up` with no Moved frame between, so the release itself carries
  // the whole movement.
  void Tap(Vec2 down, Vec2 up, int finger = 0) {
    Frame({{finger, down, {}, TouchPhase::Began}});
    Frame({{finger, up, up - down, TouchPhase::Ended}});
  }

  // Members are initialized in this order, and the constructor makes `canvasObject` from `scene`,
  // so the scene must stay first.
  Scene scene;
  GameObject& canvasObject;
  Canvas* canvas;
};

using EventLayer = UiFixture;
using SliderTest = UiFixture;

}  // namespace

TEST_F(EventLayer, TopmostWidgetTakesTheClickAndReleaseElsewhereCancelsIt) {
  std::vector<std::string> clicks;
  // The two overlap from x 450 to 600: 560 lies in both, 420 in this one alone. The last two taps
  // each have one end on a button and the other on empty screen, and add no click.
  ButtonAt("under", {500, 500}, {200, 200}, clicks);
  ButtonAt("over", {550, 500}, {200, 200}, clicks);  // later in hierarchy: drawn on top
  Tap({560, 500}, {560, 500});
  Tap({420, 500}, {420, 500});
  Tap({560, 500}, {900, 900});  // slid off before release
  Tap({900, 900}, {560, 500});  // came down on nothing
  EXPECT_THAT(clicks, ElementsAre("over", "under"));
}

TEST_F(EventLayer, NonInteractableWidgetBlocksButNeverActs) {
  std::vector<std::string> clicks;
  ButtonAt("under", {500, 500}, {200, 200}, clicks);
  Button& over = ButtonAt("over", {500, 500}, {200, 200}, clicks);
  // The upper button still takes the finger but does nothing with it, so neither name is heard.
  over.interactable = false;
  Tap({500, 500}, {500, 500});
  EXPECT_TRUE(clicks.empty());
  over.interactable = true;
  over.SetEnabled(false);  // a disabled widget hands the pointer to the one beneath it
  // The Image can take the finger apart from the Button, so it is switched off as well; then
  // nothing of `over` stands in the way.
  over.gameObject().GetComponent<Image>()->raycastTarget = false;
  Tap({500, 500}, {500, 500});
  EXPECT_THAT(clicks, ElementsAre("under"));
}

TEST_F(EventLayer, ALockedWidgetHearsEachPressRefusedOnlyAsTheFingerComesDown) {
  std::vector<std::string> clicks;
  ButtonAt("under", {500, 500}, {200, 200}, clicks);
  Button& locked = ButtonAt("locked", {500, 500}, {200, 200}, clicks);
  int refused = 0;
  locked.onPressRefused.AddListener([&refused] { ++refused; });
  locked.interactable = false;
  // One press over three frames: only the Began frame may count as refused, not the slide within
  // the button nor the lift.
  Frame({{0, {500, 500}, {}, TouchPhase::Began}});
  Frame({{0, {520, 500}, {20, 0}, TouchPhase::Moved}});
  Frame({{0, {520, 500}, {}, TouchPhase::Ended}});
  EXPECT_EQ(refused, 1);
  // Another finger's press is a new one and counts again.
  Tap({450, 450}, {450, 450}, 1);
  EXPECT_EQ(refused, 2);
  EXPECT_TRUE(clicks.empty()) << "the locked widget still blocks the one beneath";
  locked.interactable = true;
  // Once unlocked, the same press clicks and the count of refusals stays at 2.
  Tap({500, 500}, {500, 500});
  EXPECT_EQ(refused, 2);
  EXPECT_THAT(clicks, ElementsAre("locked"));
}

TEST_F(EventLayer, FingerOverWidgetFollowsThisFramesTouchesAndCanvasState) {
  Widget("panel", {500, 500}, {200, 200});
  // Two fingers at once, one on the panel (x 400 to 600) and one far off it, so the answer has to
  // be kept by finger id.
  Frame({{3, {500, 500}, {}, TouchPhase::Began}, {7, {1500, 500}, {}, TouchPhase::Began}});
  EXPECT_TRUE(scene.ui().IsPointerOverGameObject(3));
  EXPECT_FALSE(scene.ui().IsPointerOverGameObject(7));
  EXPECT_FALSE(scene.ui().IsPointerOverGameObject(5)) << "no such finger this frame";
  // The finger stays where it was while the canvas goes. The answer must come from this frame's
  // hit test, not from what the finger came down on.
  canvas->SetEnabled(false);
  Frame({{3, {500, 500}, {}, TouchPhase::Stationary}});
  EXPECT_FALSE(scene.ui().IsPointerOverGameObject(3));
}

TEST_F(EventLayer, HigherSortingOrderCanvasIsOnTop) {
  std::vector<std::string> clicks;
  ButtonAt("low", {500, 500}, {200, 200}, clicks);
  GameObject& top = scene.CreateObject("Top");
  top.AddComponent<Canvas>().sortingOrder = 5;
  GameObject& high = Widget("high", {500, 500}, {100, 100}, &top);
  high.AddComponent<Button>().onClick.AddListener([&] { clicks.push_back("high"); });
  canvas->sortingOrder = 1;
  Tap({500, 500}, {500, 500});
  // 580 is past the upper button, which ends at x 550, but within the lower one, which ends at
  // 600: a canvas on top blocks only where it has a widget.
  Tap({580, 500}, {580, 500});
  EXPECT_THAT(clicks, ElementsAre("high", "low"));
}

TEST_F(EventLayer, ACanvasThatTakesNoPointersStillShowsButLetsFingersThrough) {
  std::vector<std::string> clicks;
  ButtonAt("low", {500, 500}, {200, 200}, clicks);
  GameObject& top = scene.CreateObject("Top");
  auto& going = top.AddComponent<Canvas>();
  going.sortingOrder = 5;
  // The shade covers the whole screen, so while its canvas takes pointers no finger can reach the
  // button beneath.
  Widget("shade", {960, 540}, {1920, 1080}, &top);
  Tap({500, 500}, {500, 500});
  EXPECT_TRUE(clicks.empty()) << "the shade takes the finger";
  going.takesPointers = false;
  Tap({500, 500}, {500, 500});
  EXPECT_THAT(clicks, ElementsAre("low"));
  // This point is on the shade but not on the button, so a hit here would have to come from the
  // canvas that takes none.
  EXPECT_EQ(scene.ui().Raycast({960, 900}), nullptr) << "nothing above the low button";
  // Taking no pointers is a state of its own; the canvas is not switched off by it.
  EXPECT_TRUE(going.enabled());
}

// Canvases of one sorting order stack in creation order, however they came and went, and
// a clone of a canvas takes pointers on its own.
TEST_F(EventLayer, CanvasesThatComeAndGoStackInCreationOrder) {
  std::vector<std::string> clicks;
  std::vector<GameObject*> layers;
  for (const char* name : {"first", "second", "third"}) {
    GameObject& layer = scene.CreateObject(std::string(name) + " canvas");
    // All the layers share one sorting order and one spot, so the tap tells which of them is on
    // top.
    layer.AddComponent<Canvas>().sortingOrder = 2;
    Widget(name, {500, 500}, {100, 100}, &layer)
        .AddComponent<Button>()
        .onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    layers.push_back(&layer);
  }
  // The clone is the newest canvas of its order and so lies above "third", although it was copied
  // from the lowest.
  GameObject& copy = scene.Instantiate(*layers[0]);
  auto& copied = *copy.child(0).GetComponent<Button>();
  // The clone's button is given a listener of its own in place of whatever it came with, so its
  // clicks can be told from those of "first".
  copied.onClick.RemoveAllListeners();
  copied.onClick.AddListener([&] { clicks.push_back("copy"); });
  // The steps build on one another. The layers go off one by one until none is left and the tap
  // falls to "low"; then "first", "third" and the copy come back, each above those already there.
  // Turning "first" off while the copy is on changes nothing on top.
  const struct {
    GameObject* toggled;
    bool active;
    const char* clicked;
  } steps[] = {{nullptr, true, "copy"},      {layers[0], false, "copy"}, {&copy, false, "third"},
               {layers[2], false, "second"}, {layers[1], false, "low"},  {layers[0], true, "first"},
               {layers[2], true, "third"},   {&copy, true, "copy"}};
  // It is made after the layers but on the fixture's canvas, and it is heard only in the step
  // where all of them are off.
  ButtonAt("low", {500, 500}, {200, 200}, clicks);
  for (const auto& step : steps) {
    if (step.toggled != nullptr) step.toggled->SetActive(step.active);
    // Each step is judged by its own tap, so the earlier clicks have to go.
    clicks.clear();
    Tap({500, 500}, {500, 500});
    EXPECT_THAT(clicks, ElementsAre(step.clicked))
        << "after " << (step.toggled != nullptr ? step.toggled->name() : "nothing") << " went "
        << (step.active ? "on" : "off");
  }
}

TEST_F(EventLayer, ToggleFlipsOnClickAndShowsItsCheckMark) {
  GameObject& object = Widget("toggle", {300, 300}, {80, 80});
  // The mark sits in the middle of the toggle, right under the tap. By the second tap it is
  // showing and its Image is what the finger meets, yet the click must still reach the toggle on
  // its parent.
  GameObject& mark = Widget("mark", {40, 40}, {40, 40}, &object);
  auto& toggle = object.AddComponent<Toggle>();
  toggle.graphic = *mark.GetComponent<Image>();
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  // This settles the starting state, and since the listener is already there, it also shows that
  // the call stays silent.
  toggle.SetIsOnWithoutNotify(false);
  Tap({300, 300}, {300, 300});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.GetComponent<Image>()->enabled());
  Tap({300, 300}, {300, 300});
  // Only a change is heard: the list stays at the two taps, on and then off.
  toggle.SetIsOn(false);  // already off: silent
  EXPECT_THAT(heard, ElementsAre(true, false));
  EXPECT_FALSE(mark.GetComponent<Image>()->enabled());
}

TEST_F(EventLayer, ThrowingListenerIsLoggedAndTheOthersStillRun) {
  // Keeps the expected error out of the test's output; the log still records it, as the last check
  // needs.
  scene.log().SetEcho(false);
  std::vector<std::string> clicks;
  Button& button = ButtonAt("b", {500, 500}, {100, 100}, clicks);
  // The throwing listener sits between two good ones, so the expected list shows both that the
  // first ran and that the last was not skipped.
  button.onClick.AddListener([] { throw std::runtime_error("bad listener"); });
  button.onClick.AddListener([&] { clicks.push_back("after"); });
  Tap({500, 500}, {500, 500});
  EXPECT_THAT(clicks, ElementsAre("b", "after"));
  EXPECT_TRUE(scene.log().Contains("Button.onClick listener: bad listener"));
}

TEST_F(SliderTest, ValuesAreClampedRoundedAndHeardOnlyWhenTheyChange) {
  auto& slider = Widget("slider", {960, 540}, {1000, 40}).AddComponent<Slider>();
  slider.SetMaxValue(100);
  slider.SetWholeNumbers(true);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  struct Case {
    float set;
    float expected;
  };
  // The cases run in order on one slider, so whether a value is heard depends on the one before.
  // 40.4 rounds to the 40 already set and is silent. Halves go to the even number, 2.5 to 2 and
  // 3.5 to 4. -5 is clamped to 0 and heard, and the 0 after it is not. 250 is clamped to 100, and
  // NAN and 99.6 leave it there without a sound.
  const Case cases[] = {{40, 40}, {40, 40}, {40.4f, 40}, {2.5f, 2},  {3.5f, 4},
                        {-5, 0},  {0, 0},   {250, 100},  {NAN, 100}, {99.6f, 100}};
  for (const Case& c : cases) {
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.expected) << "set " << c.set;
  }
  EXPECT_THAT(heard, ElementsAre(40, 2, 4, 0, 100));
  // The value stood at 100, so the new limit moves it to 50, the last entry in the list below; the
  // silent 10 after it is missing there.
  slider.SetMaxValue(50);
  EXPECT_EQ(slider.value(), 50) << "a smaller range re-clamps, and says so";
  slider.SetValueWithoutNotify(10);
  EXPECT_THAT(heard, ElementsAre(40, 2, 4, 0, 100, 50));
}

TEST_F(SliderTest, DraggingSetsTheValueAlongTheRectangleAndMovesTheFill) {
  // The bar runs from x 460 to 1460 and from y 520 to 560, so each 10 pixels across are worth 1 of
  // the 100.
  GameObject& object = Widget("slider", {960, 540}, {1000, 40});
  GameObject& fill = Widget("fill", {0, 0}, {0, 0}, &object);
  auto& slider = object.AddComponent<Slider>();
  slider.fillRect = *fill.GetComponent<RectTransform>();
  slider.SetMaxValue(100);
  slider.SetWholeNumbers(true);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  Frame({{1, {460 + 250, 540}, {}, TouchPhase::Began}});          // a quarter of the way
  Frame({{1, {460 + 750, 900}, {500, 360}, TouchPhase::Moved}});  // off the bar: still drags
  // Past the right end of the bar the value stops at 100. The lift at the same place changes
  // nothing and adds no entry.
  Frame({{1, {2000, 900}, {790, 0}, TouchPhase::Moved}});
  Frame({{1, {2000, 900}, {}, TouchPhase::Ended}});
  // At x 1000 this would have given 54 if the drag had gone on after the lift.
  Frame({{1, {1000, 900}, {}, TouchPhase::Moved}});  // not pressed any more
  EXPECT_THAT(heard, ElementsAre(25, 75, 100));
  // The fill follows by its anchor, as a part of the whole: 100 of 100 is 1.
  EXPECT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 1.0f);
  slider.interactable = false;
  // The left end would ask for 0; a slider that is not interactable keeps its 100.
  Tap({460, 540}, {460, 540});
  EXPECT_EQ(slider.value(), 100);
}

TEST(Layout, CanvasFitsTheReferenceAndAnchorsFollowTheScreen) {
  Scene scene;
  // The scale is the smaller of 2400 / 1920 = 1.25 and 1080 / 1080 = 1, so the height fits and the
  // extra width goes to the canvas.
  scene.screen().SetSize(2400, 1080);  // a wide phone: the canvas grows sideways
  GameObject& root = scene.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  EXPECT_EQ(Canvas::CanvasSize(scene.screen()), Vec2(2400, 1080));
  GameObject& corner = scene.CreateObject("corner", &root);
  auto& rect = corner.AddComponent<RectTransform>();
  rect.SetAnchors({1, 1}, {1, 1});
  // With the pivot in the same corner as the anchors, the widget hangs inward from the screen's
  // upper right: 2400 - 200 = 2200 and 1080 - 100 = 980.
  rect.pivot = {1, 1};
  rect.sizeDelta = {200, 100};
  Rect r = rect.ScreenRect();
  EXPECT_EQ(r.min, Vec2(2200, 980));
  EXPECT_EQ(r.max, Vec2(2400, 1080));

  scene.screen().SetSize(960, 720);  // 4:3 at half width: scale 0.5, canvas 1920 x 1440
  GameObject& bar = scene.CreateObject("bar", &root);
  auto& stretch = bar.AddComponent<RectTransform>();
  stretch.SetAnchors({0, 0}, {1, 0});
  stretch.pivot = {0.5f, 0};
  // Across, where the anchors are apart, the size is added to the stretch: 1920 - 100 = 1820,
  // centered from 50 to 1870. Upwards, where they meet, it is the height itself, 60.
  stretch.sizeDelta = {-100, 60};
  bar.SetLocalScale({1, 2});
  GameObject& child = scene.CreateObject("child", &bar);
  child.AddComponent<RectTransform>().Stretch();
  // In canvas units the bar reaches from 50 to 1870 and, doubled upwards from its pivot at the
  // bottom, from 0 to 120. At half a pixel a unit that gives 25 to 935 and 0 to 60.
  EXPECT_EQ(child.GetComponent<RectTransform>()->ScreenRect().min, Vec2(25, 0));
  EXPECT_EQ(child.GetComponent<RectTransform>()->ScreenRect().max, Vec2(935, 60))
      << "the parent's scale reaches its children";
}

TEST(Layout, WorldSpaceCanvasLaysOutInItsOwnFrameAndTakesNoPointers) {
  Scene scene;
  GameObject& base = scene.CreateObject("base");
  base.SetLocalPosition({3, 4});
  base.SetLocalScale({0.01f, 0.01f});
  base.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  // In world space the canvas takes its size from its own rectangle and not from the screen.
  base.AddComponent<RectTransform>().sizeDelta = {200, 100};
  GameObject& fill = scene.CreateObject("fill", &base);
  fill.AddComponent<RectTransform>().Stretch();
  fill.AddComponent<Image>();
  // The rectangle is centered on the canvas's origin, so 200 x 100 runs from -100 to 100 and from
  // -50 to 50.
  Rect local = fill.GetComponent<RectTransform>()->LocalRect();
  EXPECT_EQ(local.min, Vec2(-100, -50));
  EXPECT_EQ(local.max, Vec2(100, 50));
  // Two steps lead to the world: ToCanvas brings the point into the canvas's frame, and the base
  // object scales and moves it. The corner (100, 50) becomes (1, 0.5) and then (4, 4.5).
  Vec2 world = base.TransformPoint(fill.GetComponent<RectTransform>()->ToCanvas().Apply(local.max));
  EXPECT_NEAR(world.x, 4, 1e-5);
  EXPECT_NEAR(world.y, 4.5f, 1e-5);
  // The fill has an Image, but fingers find nothing on a world-space canvas.
  EXPECT_EQ(scene.ui().Raycast({960, 540}), nullptr);
}

TEST(RichTextParse, TagsBecomeRunsAndUnknownTagsStayText) {
  Color base{1, 1, 1, 1};
  auto runs =
      RichText::Parse("a<b>b<color=#FF0000>c</color></b><size=50>d</size><x>e</b>f<i", base, 36);
  // The count must hold before the runs are indexed, so the test stops here if it does not.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], (TextRun{"a", base, 36, false, false}));
  EXPECT_EQ(runs[1], (TextRun{"b", base, 36, true, false}));
  EXPECT_EQ(runs[2], (TextRun{"c", {1, 0, 0, 1}, 36, true, false}));
  EXPECT_EQ(runs[3], (TextRun{"d", base, 50, false, false}));
  EXPECT_EQ(runs[4], (TextRun{"<x>ef<i", base, 36, false, false}));
}

TEST(Drawing, CameraMapsScreenToWorldAndBackAndColoursParse) {
  Scene scene;
  scene.screen().SetSize(1600, 900);
  GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetLocalPosition({10, -2});
  auto& camera = eye.AddComponent<Camera>();
  camera.SetOrthographicSize(6);  // 12 units tall, 100 / 75 pixels per unit
  // The middle of the screen shows the point where the camera stands.
  EXPECT_EQ(camera.ScreenToWorldPoint({800, 450}), Vec2(10, -2));
  // The upper right corner is 800 pixels across and 450 up from the middle: at 75 pixels a unit,
  // 10.67 and 6 units from the camera.
  Vec2 corner = camera.ScreenToWorldPoint({1600, 900});
  EXPECT_NEAR(corner.x, 10 + 6 * 16.0f / 9, 1e-4);
  EXPECT_NEAR(corner.y, 4, 1e-4);
  Vec2 back = camera.WorldToScreenPoint(corner);
  EXPECT_NEAR(back.x, 1600, 1e-2);
  EXPECT_NEAR(back.y, 900, 1e-2);
  // A size that is not positive, here -1, is refused and the last good one stays.
  camera.SetOrthographicSize(-1);
  EXPECT_EQ(camera.orthographicSize(), 6);

  EXPECT_EQ(Color::FromHex("#2E86FF"), (Color{0x2E / 255.0f, 0x86 / 255.0f, 1, 1}));
  // The "#" may be left out, and a fourth pair of digits is the alpha: 80 in hex is 128 of 255.
  EXPECT_EQ(Color::FromHex("ff000080")->a, 128 / 255.0f);
  // Five digits match neither form, and "G" is no hex digit; both give no color instead of a
  // guess.
  EXPECT_FALSE(Color::FromHex("#12345"));
  EXPECT_FALSE(Color::FromHex("#GG0000"));
}

TEST(MouseInput, TheMouseIsOneFinger) {
  MouseAsTouch mouse;
  struct Step {
    bool down;
    Vec2 at;
    std::optional<TouchPhase> phase;
    Vec2 delta;
  };
  // A mouse with its button up gives no touch. The press starts with no delta although the pointer
  // jumped there from (5, 5), each later delta counts from the frame before, and the release still
  // reports its last movement before the touch is gone.
  const Step steps[] = {{false, {5, 5}, std::nullopt, {}},
                        {true, {10, 10}, TouchPhase::Began, {}},
                        {true, {10, 10}, TouchPhase::Stationary, {}},
                        {true, {14, 7}, TouchPhase::Moved, {4, -3}},
                        {false, {15, 7}, TouchPhase::Ended, {1, 0}},
                        {false, {20, 7}, std::nullopt, {}}};
  for (const Step& step : steps) {
    std::optional<Touch> touch = mouse.Update(step.down, step.at);
    // Presence is asserted first, because the checks below read the touch and the expected phase
    // without asking again.
    ASSERT_EQ(touch.has_value(), step.phase.has_value());
    if (!touch) continue;
    EXPECT_EQ(touch->phase, *step.phase);
    EXPECT_EQ(touch->position, step.at);
    EXPECT_EQ(touch->deltaPosition, step.delta);
    EXPECT_EQ(touch->fingerId, MouseAsTouch::kFingerId);
  }
}

// A backend's fingers and mouse, on a button, step by step: 'd', 'u', 'c' a finger's down,
// lift and cancel, 'x' every finger canceled (the focus went); 'D', 'U', 'X' the mouse
// button's down, up and cancel; '.' ends a frame.
TEST_F(EventLayer, APressTheSystemCancelsOrTheLostFocusEndsClicksNothing) {
  std::vector<std::string> clicks;
  ButtonAt("button", {500, 500}, {200, 200}, clicks);
  const Vec2 at{500, 500};
  struct Case {
    const char* steps;
    size_t clicks;
  };
  // "du.x.." has down and up before one frame: it still clicks, and a cancel after the lift does
  // not take that back. In "DX.U.." the mouse button is still held when the frame comes, yet the
  // canceled press must not start again until the button has gone up and down, as in
  // "D.X.U.D.U..". The extra frames at the end give anything still waiting time to come out.
  const Case cases[] = {
      {"d.u..", 1},     {"d.c..", 0}, {"dc...", 0},   {"d.x.u..", 0}, {"du.x..", 1},
      {"d.x.d.u..", 1}, {"D.U..", 1}, {"D.X.U..", 0}, {"DX.U..", 0},  {"D.X.U.D.U..", 1},
  };
  for (const Case& c : cases) {
    clicks.clear();
    // Fingers and mouse are new for each case, but the scene and its button are shared, so a press
    // left hanging would spoil the next case.
    FingerTouches fingers;
    MouseAsTouch mouse;
    bool button = false;
    for (const char* step = c.steps; *step != 0; ++step) {
      switch (*step) {
        case 'd':
          fingers.Down(1, at);
          break;
        case 'u':
          fingers.Up(1, at);
          break;
        case 'c':
          fingers.Cancel(1, at);
          break;
        case 'x':
          fingers.CancelAll();
          break;
        case 'D':
          // The mouse is read as a state, held or not, once a frame, while the finger calls are
          // events gathered between frames.
          button = true;
          break;
        case 'U':
          button = false;
          break;
        case 'X':
          mouse.Cancel();
          break;
        default: {
          std::vector<Touch> touches;
          fingers.AppendTo(touches);
          // The mouse is asked only in a frame without fingers, so the two never bring touches
          // together.
          if (touches.empty()) {
            if (auto touch = mouse.Update(button, at)) touches.push_back(*touch);
          }
          Frame(touches);
          // It comes after the scene has run with this frame's touches, and readies the fingers
          // for the next.
          fingers.NextFrame();
        }
      }
    }
    EXPECT_EQ(clicks.size(), c.clicks) << c.steps;
  }
}

// World art over a HUD widget stays there, at the widget's height, whatever the camera
// does, and hides with the widget.
TEST_F(UiFixture, StickToWidgetFollowsTheWidgetThroughPanAndZoom) {
  GameObject& slot = Widget("slot", {100, 1000}, {60, 60});
  GameObject& eye = scene.CreateObject("eye");
  auto& camera = eye.AddComponent<Camera>();
  GameObject& avatar = scene.CreateObject("avatar");
  auto sprite = std::make_shared<Sprite>();
  sprite->size = {128, 128};
  // Because the sprite is one unit tall at scale 1, the avatar's scale is also its height in world
  // units, which the check further down relies on.
  sprite->pixelsPerUnit = 128;  // one world unit tall
  auto& look = avatar.AddComponent<SpriteRenderer>();
  look.SetSprite(sprite);
  auto& stick = avatar.AddComponent<StickToWidget>();
  stick.widget = slot.GetComponent<RectTransform>();
  stick.camera = &camera;

  struct View {
    Vec2 eye;
    float size;
  };
  // First the plain view, then a pan at the same zoom, then a zoom out. The 60 pixels are 0.56
  // units in a view 10 units tall and 1.33 in one 24 tall, so the scale has to follow the camera.
  for (View view : {View{{0, 0}, 5}, View{{7, -3}, 5}, View{{7, -3}, 12}}) {
    eye.SetLocalPosition(view.eye);
    camera.SetOrthographicSize(view.size);
    // The avatar is placed during the frame, so one has to run after the camera moves and before
    // anything is measured.
    Frame({});
    Vec2 onScreen = camera.WorldToScreenPoint(avatar.position());
    EXPECT_NEAR(onScreen.x, 100, 0.01) << view.eye.x << ", size " << view.size;
    EXPECT_NEAR(onScreen.y, 1000, 0.01);
    float pixelsTall = avatar.localScale().y / camera.WorldUnitsPerPixel();
    EXPECT_NEAR(pixelsTall, 60, 0.01) << "as tall as the widget";
  }
  slot.SetActive(false);
  Frame({});
  EXPECT_FALSE(look.enabled()) << "hidden with its widget";
  slot.SetActive(true);
  // Coming back also takes a frame: the sprite's renderer is switched on again once the widget
  // shows.
  Frame({});
  EXPECT_TRUE(look.enabled());
}

// A mark of the map keeps its own size while it reads, and grows just to the floor when the
// camera is zoomed out past it, on a phone's dense screen; the camera's moves are followed.
TEST(KeepLegible, GrowsAMarkToTheFloorOnlyWhenZoomedOutPastIt) {
  Scene scene;
  scene.screen().SetSize(2532, 1170);
  // Three pixels make one CSS pixel, so the screen is 1170 / 3 = 390 CSS pixels tall, and the
  // floor is measured in those.
  scene.screen().SetDensity(3);
  GameObject& eye = scene.CreateObject("eye");
  // The mark is handed no camera here, so the tag is what tells it which one to go by.
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<Camera>();
  GameObject& base = scene.CreateObject("base");
  base.SetLocalScale({0.016f, 0.016f});  // 100 units across a base 1.6 wide
  GameObject& number = scene.CreateObject("number", &base);
  auto& legible = number.AddComponent<KeepLegible>();
  legible.height = 30;
  legible.minCssPixels = 12;
  struct View {
    float size;
    float scale;  // expected
  };
  // 30 units of 0.016 show 0.48 world units: 12 CSS pixels at a view 15.6 tall.
  for (View view : {View{3, 1}, View{15.6f, 1}, View{31.2f, 2}, View{62.4f, 4}, View{3, 1}}) {
    // The orthographic size is half the view's height.
    camera.SetOrthographicSize(view.size / 2);
    scene.Frame(1.0f / 60);
    EXPECT_NEAR(number.localScale().x, view.scale, 1e-4) << "a view " << view.size << " tall";
    EXPECT_EQ(number.localScale().x, number.localScale().y);
    EXPECT_GE(KeepLegible::CssPixels(number, 30, camera), 12 * 0.9999f);
  }
}

// A phone held sideways with a notch on the left, rounded corners and the home bar below:
// widgets anchored to any edge or corner, or stretched, keep inside the safe area, where the
// event layer finds them and the draw list draws them; a cover fills the whole screen.
TEST(Layout, WidgetsKeepInsideTheSafeAreaAndCoversFillTheScreen) {
  const Vec2 screen{2532, 1170};
  // In the order left, top, right, bottom, as the safe rectangle below takes them off; y grows
  // upwards, so the bottom inset goes into its minimum.
  const ScreenInsets insets{132, 30, 90, 63};
  const Rect safe{{132, 63}, {2532 - 90, 1170 - 30}};
  struct Case {
    const char* name;
    Vec2 anchor;  // the pivot too, so the widget's edge lies on its anchor
    bool stretched = false, covers = false;
  };
  const Case cases[] = {{"left", {0, 0.5f}},
                        {"top", {0.5f, 1}},
                        {"right", {1, 0.5f}},
                        {"bottom", {0.5f, 0}},
                        {"bottom left", {0, 0}},
                        {"top right", {1, 1}},
                        {"stretched", {0.5f, 0.5f}, true},
                        {"cover", {0.5f, 0.5f}, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case leaves one widget in it, so the ray can hit and the list can draw
    // nothing else.
    Scene scene;
    scene.screen().SetSize(int(screen.x), int(screen.y));
    scene.screen().SetSafeInsets(insets);
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& object = scene.CreateObject(c.name, &root);
    auto& rect = object.AddComponent<RectTransform>();
    if (c.stretched) {
      rect.Stretch();
    } else {
      rect.SetAnchors(c.anchor, c.anchor);
      rect.pivot = c.anchor;
      // The size is in canvas units and its pixels depend on the canvas's scale, so the checks
      // compare edges with the area and never expect 200 x 100.
      rect.sizeDelta = {200, 100};
    }
    rect.coversScreen = c.covers;
    auto& image = object.AddComponent<Image>();

    const Rect on = rect.ScreenRect();
    const Rect area = c.covers ? Rect{{0, 0}, screen} : safe;
    EXPECT_GE(on.min.x, area.min.x - 0.01f);
    EXPECT_GE(on.min.y, area.min.y - 0.01f);
    EXPECT_LE(on.max.x, area.max.x + 0.01f);
    EXPECT_LE(on.max.y, area.max.y + 0.01f);
    // The anchored edges lie on the area's edges, not short of them.
    const Vec2 anchored{area.min.x + (area.max.x - area.min.x) * c.anchor.x,
                        area.min.y + (area.max.y - area.min.y) * c.anchor.y};
    // This is the point of the widget at the same fraction as its anchor: the left edge for an
    // anchor at 0, the right for 1, the middle for 0.5.
    const Vec2 pivot{on.min.x + (on.max.x - on.min.x) * c.anchor.x,
                     on.min.y + (on.max.y - on.min.y) * c.anchor.y};
    EXPECT_NEAR(pivot.x, anchored.x, 0.01f);
    EXPECT_NEAR(pivot.y, anchored.y, 0.01f);
    // With the anchor fraction at the middle, the check above compares only centers, which a
    // smaller rectangle would pass too; the edges are compared as well.
    if (c.stretched) {
      EXPECT_NEAR(on.min.x, area.min.x, 0.01f);
      EXPECT_NEAR(on.max.y, area.max.y, 0.01f);
    }

    // The middle of the widget is tried, which is inside the area the event layer has to cover in
    // every case.
    EXPECT_EQ(scene.ui().Raycast((on.min + on.max) * 0.5f), &image);
    DrawList list;
    list.Build(scene, nullptr);
    // Exactly one quad, and asserted, because the loop below reads the first.
    ASSERT_EQ(list.quads().size(), 1u);
    // It starts inside out, with the minimum at the far corner and the maximum at zero, so the
    // first corner replaces both and the order of the corners does not matter.
    Rect drawn{screen, {0, 0}};
    for (Vec2 corner : list.quads()[0].corners) {
      drawn.min = {std::min(drawn.min.x, corner.x), std::min(drawn.min.y, corner.y)};
      drawn.max = {std::max(drawn.max.x, corner.x), std::max(drawn.max.y, corner.y)};
    }
    EXPECT_NEAR(drawn.min.x, on.min.x, 0.01f);
    EXPECT_NEAR(drawn.min.y, on.min.y, 0.01f);
    EXPECT_NEAR(drawn.max.x, on.max.x, 0.01f);
    EXPECT_NEAR(drawn.max.y, on.max.y, 0.01f);
  }
}

TEST(Layout, InsetsAreNeverNegativeAndReachAtMostHalfAcross) {
  Screen screen;
  screen.SetSize(1000, 500);
  // The negative inset and the NaN become 0. The 800 is kept as given, but the safe area lets it
  // reach no more than half of the 1000 across, so the right edge stands at 500 and not at 200.
  screen.SetSafeInsets({-5, std::nanf(""), 800, 40});
  EXPECT_EQ(screen.safeInsets(), (ScreenInsets{0, 0, 800, 40}));
  const Rect safe = screen.safeArea();
  EXPECT_EQ(safe.min, Vec2(0, 40));
  EXPECT_EQ(safe.max, Vec2(500, 500));
}

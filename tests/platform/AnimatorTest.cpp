// Animator: clocks, normalised time, timing of Play, default states, layers, tracks, clones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"

using engine::AnimationState;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorData;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Ref;
using engine::Scene;
using engine::TimeMode;
using engine::Vec2;
using ::testing::HasSubstr;

namespace {

// A power of two: sums of frames are exact, so normalised times compare exactly.
constexpr float kStep = 0.125f;

// Eight of these frames make one second at scale 1, which is the unit behind the expected values
// in the tests below.
void Frames(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Frame(kStep);
}

// Moves `target` from its rest by `to` over the state's length.
AnimationState Slide(std::string name, float length, Vec2 to, bool loop = false,
                     std::string target = "", int layer = 0) {
  // Keys are offsets from the target's rest position, not absolute positions, and the last key
  // sits exactly at the state's length. An empty target means the object that carries the
  // Animator.
  return {.name = std::move(name),
          .length = length,
          .loop = loop,
          .layer = layer,
          .tracks = {{.target = std::move(target), .position = {{0, {0, 0}}, {length, to}}}}};
}

// Runs an action in its Update.
class Driver : public engine::ComponentOf<Driver> {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // An empty std::function throws when called, so a Driver without an action must be skipped.
    if (onUpdate) onUpdate();
  }
};

// Another kind of coloured component, next to SpriteRenderer.
class Label : public engine::ComponentOf<Label>, public engine::Tinted {
 public:
  // The starting colour is neither white nor grey, so a fade that touched the red, green or blue
  // channel would be noticed.
  Color color() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }

 private:
  Color color_{0.2f, 0.4f, 0.6f, 1};
};

// Each comparison adds 0 or 1. Tests use the count to tell an expected warning from a line that
// begins with "Error".
size_t ErrorLines(Scene& scene) {
  size_t count = 0;
  for (const std::string& line : scene.log().lines()) count += line.starts_with("Error");
  return count;
}

}  // namespace

// ---- clocks -----------------------------------------------------------------------------

struct ClockCase {
  // Used as the suffix of the generated test name, so it must be unique within the suite and hold
  // only characters gtest accepts in names.
  const char* name;
  TimeMode mode;
  float timeScale;
  float expected;  // normalised time after 0.25 s of frames, length 1 s
};

class AnimatorClock : public ::testing::TestWithParam<ClockCase> {};

// Two frames are 0.25 s, which scale 2 turns into 0.5 s for the scaled clock and leaves alone for
// the unscaled one. The state lasts 1 s and slides by 1, so the same number serves as normalised
// time and as y.
TEST_P(AnimatorClock, NormalisedTimeAndPoseFollowTheChosenClock) {
  const ClockCase& c = GetParam();
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  auto& animator = object.AddComponent<Animator>(AnimatorData{
      .states = {Slide("Open", 1, {0, 1})}, .defaultStates = {"Open"}, .timeMode = c.mode});
  scene.time().SetTimeScale(c.timeScale);
  Frames(scene, 2);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, c.expected);
  EXPECT_EQ(object.localPosition(), Vec2(0, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorClock,
    ::testing::Values(ClockCase{"ScaledStandsStillAtScaleZero", TimeMode::kScaled, 0, 0},
                      ClockCase{"UnscaledRunsAtScaleZero", TimeMode::kUnscaled, 0, 0.25f},
                      ClockCase{"ScaledRunsTwiceAsFastAtScaleTwo", TimeMode::kScaled, 2, 0.5f},
                      ClockCase{"UnscaledIgnoresTheScale", TimeMode::kUnscaled, 2, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, ScaleChangedDuringAFrameReachesTheAnimatorOnlyFromTheNextFrame) {
  Scene scene;
  Driver& pauser = scene.CreateObject("pauser").AddComponent<Driver>();
  // Runs during frame 1, whose delta is already fixed by then, so the animator still gets its full
  // 0.125 s. Frames 2 and 3 start at scale 0 and add nothing.
  pauser.onUpdate = [&] { scene.time().SetTimeScale(0); };
  auto& animator = scene.CreateObject("o").AddComponent<Animator>(
      AnimatorData{.states = {Slide("Open", 1, {0, 1})}, .defaultStates = {"Open"}});
  Frames(scene, 1);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.125f) << "frame 1 ran at scale 1";
  Frames(scene, 2);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.125f);
}

// ---- normalised time ---------------------------------------------------------------------

TEST(Animator, NonLoopingStateReachesExactlyOneThenGoesPastItHoldingItsLastPose) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  object.SetLocalPosition({5, 5});
  auto& animator = object.AddComponent<Animator>(
      AnimatorData{.states = {Slide("Opening", 0.5f, {0, 2})}, .defaultStates = {"Opening"}});
  // Each frame is 0.125 / 0.5 = 0.25 of the state. The fourth lands exactly on 1, and the value is
  // not clamped there but keeps counting.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
  for (int frame = 1; frame <= 6; ++frame) {
    Frames(scene, 1);
    engine::AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_EQ(info.normalizedTime, expected[frame - 1]) << "frame " << frame;
    // Code that waits for the end with "> 1" sees it one frame after the last pose is reached: at
    // frame 4 the value equals 1, and only frame 5 goes past it.
    EXPECT_EQ(info.normalizedTime > 1, frame >= 5) << "frame " << frame;
    if (frame >= 4) {
      // Rest (5, 5) plus the last key (0, 2); the pose is held while normalised time runs on.
      EXPECT_EQ(object.localPosition(), Vec2(5, 7)) << "frame " << frame;
    }
  }
  EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Opening");
  EXPECT_EQ(animator.GetCurrentStateInfo(0).length, 0.5f);
  EXPECT_FALSE(animator.GetCurrentStateInfo(0).loop);
}

TEST(Animator, LoopingStateWrapsItsPoseFromTheRestWhileNormalisedTimeCountsTheLoops) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  object.SetLocalPosition({10, -3});
  object.SetLocalScale({2, 2});
  AnimationState pulse = Slide("Pulse", 0.5f, {0, 1}, /*loop=*/true);
  // A scale key multiplies the rest scale, while a position key is added to the rest position.
  // Rest values other than 1 and 0 make the two rules visible.
  pulse.tracks[0].scale = {{0, {1, 1}}, {0.5f, {3, 2}}};
  auto& animator =
      object.AddComponent<Animator>(AnimatorData{.states = {pulse}, .defaultStates = {"Pulse"}});

  // Nine frames are 1.125 s, or 2.25 loops of 0.5 s. The pose uses the fraction 0.25: y is -3 +
  // 0.25 = -2.75, and the scale track gives (1.5, 1.25), which times the rest scale of 2 is (3,
  // 2.5).
  Frames(scene, 9);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 2.25f);
  EXPECT_EQ(object.localPosition(), Vec2(10, -2.75f)) << "a quarter into the third loop";
  EXPECT_EQ(object.localScale(), Vec2(3, 2.5f));

  // A thousand loops later the pose a quarter into each loop is still exactly the same.
  for (int loop = 0; loop < 1000; ++loop) {
    // Four frames are exactly one loop, so the phase must come back to 0.25 each time. A pose
    // added onto the previous pose instead of onto the rest would drift away here.
    Frames(scene, 4);
    ASSERT_EQ(object.localPosition(), Vec2(10, -2.75f)) << "loop " << loop;
  }
  // Completes the loop: 9 + 4000 + 3 = 4012 frames, at four per loop, are 1003 loops. On a whole
  // number a looping state shows its first key, not its last, so the object is back at rest.
  Frames(scene, 3);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 1003.0f);
  EXPECT_EQ(object.localPosition(), Vec2(10, -3));
  EXPECT_EQ(object.localScale(), Vec2(2, 2));
}

// ---- timing of Play ------------------------------------------------------------------------

enum class PlayAt { kBetweenFrames, kEarlierInTheFrame, kLaterInTheFrame };

// Each value is a moment at which Play can be called relative to the animated object's own step
// within a frame. The result must not depend on whether the caller runs before or after that
// object.
class AnimatorPlayTiming : public ::testing::TestWithParam<PlayAt> {};

TEST_P(AnimatorPlayTiming, PoseIsRightAtOnceAndTheNextFrameAdvancesByItsDelta) {
  const PlayAt when = GetParam();
  Scene scene;
  // Creation order matters: one possible caller is created before the animated object and the
  // other after it, so that their Updates fall on either side of it.
  GameObject* early = &scene.CreateObject("early");
  GameObject& object = scene.CreateObject("animated");
  GameObject* late = &scene.CreateObject("late");
  auto& animator =
      object.AddComponent<Animator>(AnimatorData{.states = {Slide("Slide", 1, {0, 4})}});
  Ref<Animator> handle(animator);
  // The Driver calls the action on every Update, so this flag makes the Play happen once. In the
  // between-frames case the direct call clears it, and the Driver on "late" then finds nothing to
  // do.
  bool playNow = false;
  auto play = [&] {
    if (playNow) handle->Play("Slide", -1, 0.5f);
    playNow = false;
  };
  (when == PlayAt::kEarlierInTheFrame ? early : late)->AddComponent<Driver>().onUpdate = play;
  Frames(scene, 2);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "") << "nothing plays until asked";

  playNow = true;
  if (when == PlayAt::kBetweenFrames) {
    play();
    EXPECT_EQ(object.localPosition(), Vec2(0, 2)) << "the pose applies inside Play";
  }
  // A Play between frames starts at 0.5 and this frame adds 0.125, giving 0.625 and y = 4 x 0.625
  // = 2.5. A Play inside the frame still stands at 0.5, with y = 2, and gets its first 0.125 from
  // the next frame.
  Frames(scene, 1);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime,
            when == PlayAt::kBetweenFrames ? 0.625f : 0.5f)
      << "a Play during a frame is not advanced by that frame";
  EXPECT_EQ(object.localPosition(), when == PlayAt::kBetweenFrames ? Vec2(0, 2.5f) : Vec2(0, 2));
  Frames(scene, 1);
  EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime,
            when == PlayAt::kBetweenFrames ? 0.75f : 0.625f);
}

INSTANTIATE_TEST_SUITE_P(Animator, AnimatorPlayTiming,
                         ::testing::Values(PlayAt::kBetweenFrames, PlayAt::kEarlierInTheFrame,
                                           PlayAt::kLaterInTheFrame),
                         [](const auto& info) {
                           switch (info.param) {
                             case PlayAt::kBetweenFrames:
                               return "BetweenFrames";
                             case PlayAt::kEarlierInTheFrame:
                               return "EarlierInTheFrame";
                             case PlayAt::kLaterInTheFrame:
                               return "LaterInTheFrame";
                           }
                           // Reached only for a value outside the enum; it gives every path of the
                           // lambda a return value.
                           return "";
                         });

// ---- default states -------------------------------------------------------------------------

TEST(Animator, DefaultStatesPlayOnActivationAndRestartOnEveryReactivation) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  // The child's own active flag stays on; it is inactive only through its parent. This way the
  // test covers activation that comes from further up the hierarchy.
  parent.SetActive(false);
  GameObject& object = scene.CreateObject("o", &parent);
  object.SetLocalPosition({1, 1});
  AnimationState grow{.name = "Grow",
                      .length = 1,
                      .loop = true,
                      .layer = 1,
                      .tracks = {{.scale = {{0, {1, 1}}, {1, {2, 2}}}}}};
  // The position in defaultStates is the layer number: "Open" is the default of layer 0 and "Grow"
  // that of layer 1, so both play side by side.
  auto& animator = object.AddComponent<Animator>(
      AnimatorData{.states = {Slide("Open", 1, {0, 1}), grow}, .defaultStates = {"Open", "Grow"}});
  Frames(scene, 1);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "") << "an inactive object plays nothing";

  parent.SetActive(true);
  // No frame has run since SetActive, so the default states must start inside the activation
  // itself.
  EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Open");
  EXPECT_EQ(animator.GetCurrentStateInfo(1).name, "Grow");
  Frames(scene, 3);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.375f);
  EXPECT_EQ(object.localPosition(), Vec2(1, 1.375f));

  // The clock stood at 0.375 when the object went inactive. Neither that time nor the two inactive
  // frames carry over: activation starts both layers again at 0 and applies the first pose at
  // once, before a frame runs.
  parent.SetActive(false);
  Frames(scene, 2);
  parent.SetActive(true);
  for (int layer : {0, 1}) EXPECT_EQ(animator.GetCurrentStateInfo(layer).normalizedTime, 0);
  EXPECT_EQ(object.localPosition(), Vec2(1, 1)) << "back to the start at once";
  EXPECT_EQ(object.localScale(), Vec2(1, 1));
  Frames(scene, 1);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.125f);
  EXPECT_EQ(animator.GetCurrentStateInfo(1).normalizedTime, 0.125f);

  // The object stays active throughout, so the drop from 0.125 to 0 comes from toggling the
  // component alone.
  animator.SetEnabled(false);
  animator.SetEnabled(true);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0) << "enabling the component too";
}

// ---- layers and names -------------------------------------------------------------------------

struct BadPlay {
  const char* name;
  const char* state;
  int layer;
  // A part of the expected message, searched for in the log.
  const char* logged;
};

class AnimatorBadPlay : public ::testing::TestWithParam<BadPlay> {};

// A Play that cannot be carried out must log and change nothing: both layers keep their state and
// time, and the pose stays. Two layers are set running first so that damage to either one would
// show.
TEST_P(AnimatorBadPlay, IsLoggedAndLeavesEveryLayerAsItWas) {
  const BadPlay& bad = GetParam();
  Scene scene;
  scene.log().SetEcho(false);
  GameObject& object = scene.CreateObject("menu");
  AnimationState fade{
      .name = "Fade", .length = 1, .layer = 1, .tracks = {{.alpha = {{0, 1}, {1, 0}}}}};
  auto& animator = object.AddComponent<Animator>(
      AnimatorData{.states = {Slide("Open", 1, {0, 1}), fade}, .defaultStates = {"Open"}});
  Frames(scene, 2);
  animator.Play("Fade");
  EXPECT_EQ(animator.GetCurrentStateInfo(1).name, "Fade") << "layer -1 finds the state's layer";
  EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Open");
  EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f) << "layer 0 is not disturbed";

  animator.Play(bad.state, bad.layer);
  EXPECT_TRUE(scene.log().Contains(bad.logged))
      << "log: " << ::testing::PrintToString(scene.log().lines());
  for (int layer : {0, 1}) {
    EXPECT_EQ(animator.GetCurrentStateInfo(layer).name, layer == 0 ? "Open" : "Fade");
    // "Open" has had two frames, which is 0.25. "Fade" was started after them and no frame has run
    // since, so it is still at 0.
    EXPECT_EQ(animator.GetCurrentStateInfo(layer).normalizedTime, layer == 0 ? 0.25f : 0);
  }
  EXPECT_EQ(object.localPosition(), Vec2(0, 0.25f));
  // The layer goes on from 0.25 as if the refused call had not been made.
  Frames(scene, 1);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.375f);
  EXPECT_EQ(ErrorLines(scene), 0u);
}

// Only -1 means "find the layer that has this state". Any other layer is taken literally: "Fade"
// is not found in layer 0 although layer 1 has it, and -3 is refused like 4.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorBadPlay,
    ::testing::Values(BadPlay{"UnknownName", "Closed", -1,
                              "Animator on \"menu\": no state \"Closed\""},
                      BadPlay{"StateOfAnotherLayer", "Fade", 0, "no state \"Fade\" in layer 0"},
                      BadPlay{"LayerItDoesNotHave", "Open", 4, "no state \"Open\" in layer 4"},
                      BadPlay{"NegativeLayer", "Open", -3, "no state \"Open\" in layer -3"}),
    [](const auto& info) { return std::string(info.param.name); });

// An Animator without data still has layer 0, whose state info has an empty name. Asking about a
// layer outside the range throws, whereas Play with such a layer only logs.
TEST(Animator, StateInfoOfALayerItDoesNotHaveThrows) {
  Scene scene;
  auto& animator = scene.CreateObject("o").AddComponent<Animator>();
  EXPECT_EQ(animator.layerCount(), 1);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "");
  EXPECT_THROW(animator.GetCurrentStateInfo(1), std::out_of_range);
  EXPECT_THROW(animator.GetCurrentStateInfo(-1), std::out_of_range);
}

// ---- data --------------------------------------------------------------------------------------

TEST(Animator, BadStatesAreRefusedWithAMessageNamingThem) {
  struct Case {
    AnimationState state;
    const char* message;
  };
  // Every entry breaks one rule. Messages name the state, and for keys also the track, channel and
  // key index, counted from 0: the alpha key at 1.5 lies beyond the length of 1 and is reported as
  // key 1. The last entry is valid on its own and fails only because "Open" is already in layer 0.
  const Case cases[] = {
      {{.name = "Open", .length = 0}, "\"Open\": length must be > 0"},
      {{.name = "", .length = 1}, "name must not be empty"},
      {{.name = "Deep", .length = 1, .layer = 16}, "\"Deep\": layer must be within [0, 15]"},
      {{.name = "Late", .length = 1, .tracks = {{.target = "Title", .alpha = {{0, 1}, {1.5f, 0}}}}},
       "track 0 (\"Title\") alpha key 1: time must be within [0, 1"},
      {{.name = "Back", .length = 1, .tracks = {{.position = {{0.5f, {}}, {0.25f, {}}}}}},
       "position key 1: keys must be sorted by time"},
      {{.name = "Open", .length = 2}, "layer 0 already has a state of that name"},
  };
  Scene scene;
  auto& animator = scene.CreateObject("o").AddComponent<Animator>();
  animator.AddState(Slide("Open", 1, {1, 0}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      animator.AddState(c.state);
      // Reached only if AddState did not throw. SCOPED_TRACE above adds the expected message to
      // the output, which tells which case it was.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
  }
  // Only the "Open" added before the loop remains, so a refused state leaves nothing behind.
  EXPECT_EQ(animator.data().states.size(), 1u);
  EXPECT_THROW(animator.SetDefaultState(0, "Nope"), std::invalid_argument);
  EXPECT_THROW(animator.SetDefaultState(3, "Open"), std::invalid_argument);
  // The constructor checks its data too. "B" comes first in defaultStates and is therefore looked
  // up in layer 0, which holds only "A".
  EXPECT_THROW(Animator(AnimatorData{.states = {Slide("A", 1, {}), Slide("B", 1, {}, false, "", 1)},
                                     .defaultStates = {"B"}}),
               std::invalid_argument)
      << "B is in layer 1, not 0";
}

// ---- tracks ------------------------------------------------------------------------------------

TEST(Animator, SampleHoldsTheEndsAndInterpolatesLinearlyBetweenKeys) {
  // Halfway from 0.25 to 0.75 gives 2, and 0.7 gives 1 + 2 x 0.45 / 0.5 = 2.8. At 0.75 the value
  // jumps from 3 to 10, and 0.875, halfway to the key at 1, gives 15.
  const std::vector<Keyframe<float>> keys = {{0.25f, 1}, {0.75f, 3}, {0.75f, 10}, {1, 20}};
  const struct {
    float time, value;
  } table[] = {{0, 1},
               {0.25f, 1},
               {0.5f, 2},
               {0.7f, 2.8f},
               // A repeated time is a step: from there on the later key holds.
               {0.75f, 10},
               {0.875f, 15},
               {1, 20},
               {3, 20}};
  for (const auto& row : table) {
    EXPECT_FLOAT_EQ(engine::Sample(keys, row.time), row.value) << "at " << row.time;
  }
  // A single key has no neighbour to interpolate with, so it holds for every time before and after
  // it.
  const std::vector<Keyframe<Vec2>> one = {{0.5f, {2, 3}}};
  EXPECT_EQ(engine::Sample(one, 0), Vec2(2, 3));
  EXPECT_EQ(engine::Sample(one, 9), Vec2(2, 3));
}

TEST(Animator, TracksOffsetFromRestScaleTheRestScaleAndFadeEveryTintedComponent) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  // Kept inactive during setup so that "Pop" starts only once the rest position, the rest scale
  // and both coloured components are in place.
  object.SetActive(false);
  object.SetLocalPosition({10, 20});
  object.SetLocalScale({2, 2});
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({1, 0.5f, 0.25f, 1});
  auto& label = object.AddComponent<Label>();
  GameObject& child = scene.CreateObject("child", &object);
  auto& childSprite = child.AddComponent<engine::SpriteRenderer>();
  AnimationTrack pop{.position = {{0, {0, 0}}, {0.5f, {2, 4}}},
                     .scale = {{0, {1, 1}}, {0.5f, {3, 0.5f}}},
                     .alpha = {{0, 1}, {0.5f, 0}}};
  object.AddComponent<Animator>(AnimatorData{
      .states = {{.name = "Pop", .length = 0.5f, .tracks = {pop}}}, .defaultStates = {"Pop"}});
  object.SetActive(true);

  // 0.25 s is half of the state: offset (1, 2) on (10, 20), factor (2, 0.75) on (2, 2), and alpha
  // 0.5.
  Frames(scene, 2);
  EXPECT_EQ(object.localPosition(), Vec2(11, 22));
  EXPECT_EQ(object.localScale(), Vec2(4, 1.5f));
  EXPECT_EQ(sprite.color(), (Color{1, 0.5f, 0.25f, 0.5f})) << "alpha only";
  EXPECT_EQ(label.color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(childSprite.color(), Color::White()) << "a child is not the target";

  // 0.625 s is past the end, so the last keys hold: offset (2, 4), factor (3, 0.5) and alpha 0.
  Frames(scene, 3);
  EXPECT_EQ(object.localPosition(), Vec2(12, 24));
  EXPECT_EQ(object.localScale(), Vec2(6, 1));
  EXPECT_EQ(sprite.color().a, 0);
  EXPECT_EQ(label.color().a, 0);
}

// A target is a path of child names from the animated object: "Body/Icon" means the Icon under
// Body, not the Icon directly under the panel. A path that leads nowhere is logged, and the
// remaining tracks play on.
TEST(Animator, TracksReachDescendantsByPathAndSurviveMissingOrDestroyedTargets) {
  Scene scene;
  scene.log().SetEcho(false);
  GameObject& panel = scene.CreateObject("panel");
  panel.SetActive(false);
  panel.SetLocalPosition({100, 100});
  GameObject& title = scene.CreateObject("Title", &panel);
  title.SetLocalPosition({0, 5});
  GameObject& body = scene.CreateObject("Body", &panel);
  GameObject& icon = scene.CreateObject("Icon", &body);
  GameObject& decoy = scene.CreateObject("Icon", &panel);  // same name, wrong place
  AnimationState open{.name = "Open",
                      .length = 1,
                      .tracks = {{.target = "Title", .position = {{0, {0, 0}}, {1, {0, -8}}}},
                                 {.target = "Body/Icon", .scale = {{0, {0, 0}}, {1, {1, 1}}}},
                                 {.target = "Body/Gone", .position = {{0, {0, 0}}, {1, {9, 9}}}}}};
  auto& animator = panel.AddComponent<Animator>(
      AnimatorData{.states = {open}, .defaultStates = {"Open"}, .timeMode = TimeMode::kUnscaled});
  panel.SetActive(true);
  EXPECT_TRUE(scene.log().Contains("Animator on \"panel\": state \"Open\" animates \"Body/Gone\""));

  // Halfway through, Title is at 5 - 4 = 1 and the nested Icon at half its scale.
  Frames(scene, 4);
  EXPECT_EQ(title.localPosition(), Vec2(0, 1));
  EXPECT_EQ(icon.localScale(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(decoy.localScale(), Vec2(1, 1));
  EXPECT_EQ(body.localScale(), Vec2(1, 1));
  EXPECT_EQ(panel.localPosition(), Vec2(100, 100)) << "no track for the panel itself";

  // A target may be destroyed while its state plays. Its track drops out, Icon reaches 0.875 after
  // seven frames in total, and playing the state again has to cope with the absent Title as well.
  scene.Destroy(title);
  Frames(scene, 3);
  EXPECT_EQ(icon.localScale(), Vec2(0.875f, 0.875f)) << "the other tracks go on";
  animator.Play("Open");
  Frames(scene, 1);
  EXPECT_EQ(ErrorLines(scene), 0u);
}

// ---- content shapes and clones --------------------------------------------------------------

TEST(Animator, DamageLabelTemplateFloatsUpAndFadesInEachCloneOnly) {
  Scene scene;
  GameObject& base = scene.CreateObject("base");
  base.SetLocalPosition({3, 3});
  GameObject& label = scene.CreateObject("TextoDamage", &base);
  // An inactive template does not play, so its position and alpha stay those the clones start
  // from.
  label.SetActive(false);
  label.SetLocalPosition({0, 1});
  label.AddComponent<engine::SpriteRenderer>();
  AnimationState rise{
      .name = "Rise",
      .length = 0.5f,
      .tracks = {{.position = {{0, {0, 0}}, {0.5f, {0, 2}}}, .alpha = {{0, 1}, {0.5f, 0}}}}};
  label.AddComponent<Animator>(AnimatorData{.states = {rise}, .defaultStates = {"Rise"}});

  GameObject& first = scene.Instantiate(label, base);
  first.SetActive(true);
  Frames(scene, 2);
  // Placed before it is activated, so its rest is (-4, 0) and not the template's (0, 1).
  GameObject& second = scene.Instantiate(label, Vec2{-4, 0});
  second.SetActive(true);
  Frames(scene, 2);

  // The first clone has had four frames, the full 0.5 s: y = 1 + 2 and alpha 0. The second has had
  // two, half the state: y = 0 + 1 and alpha 0.5.
  EXPECT_EQ(first.localPosition(), Vec2(0, 1 + 2));
  EXPECT_EQ(first.GetComponent<engine::SpriteRenderer>()->color().a, 0);
  EXPECT_EQ(first.GetComponent<Animator>()->GetCurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_EQ(second.localPosition(), Vec2(-4, 1)) << "rises from where it was put";
  EXPECT_EQ(second.GetComponent<engine::SpriteRenderer>()->color().a, 0.5f);
  EXPECT_EQ(label.localPosition(), Vec2(0, 1)) << "the template stays as it was";
  EXPECT_EQ(label.GetComponent<engine::SpriteRenderer>()->color().a, 1);
}

TEST(Animator, CloneOfAPlayedAnimatorMovesItsOwnChildrenFromTheSameRest) {
  Scene scene;
  GameObject& panel = scene.CreateObject("panel");
  GameObject& title = scene.CreateObject("Title", &panel);
  title.SetLocalPosition({0, 5});
  auto& animator = panel.AddComponent<Animator>(AnimatorData{
      .states = {Slide("Open", 0.5f, {0, -4}, false, "Title")}, .defaultStates = {"Open"}});
  // 0.625 s is past the 0.5 s of the state, which leaves Title at 5 - 4 = 1. A clone that took its
  // rest from this pose would start at 1 instead of 5.
  Frames(scene, 5);
  ASSERT_EQ(title.localPosition(), Vec2(0, 1)) << "the original ends out of its rest";

  GameObject& copy = scene.Instantiate(panel);
  GameObject& copyTitle = *copy.FindChild("Title");
  EXPECT_EQ(copyTitle.localPosition(), Vec2(0, 5)) << "the clone starts from the shared rest";
  EXPECT_EQ(copy.GetComponent<Animator>()->GetCurrentStateInfo().normalizedTime, 0);
  Frames(scene, 2);
  EXPECT_EQ(copyTitle.localPosition(), Vec2(0, 3));
  EXPECT_EQ(title.localPosition(), Vec2(0, 1)) << "the original's child is not the clone's";

  // The two now run apart from the same rest of 5. The original is a quarter in, at 5 - 1 = 4, and
  // the clone, after three frames, three quarters in, at 5 - 3 = 2.
  animator.Play("Open");
  Frames(scene, 1);
  EXPECT_EQ(title.localPosition(), Vec2(0, 4));
  EXPECT_EQ(copyTitle.localPosition(), Vec2(0, 2));
}

TEST(Animator, MoveOfAnAnimatedObjectByOtherCodeMovesItsRest) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  auto& animator = object.AddComponent<Animator>(
      AnimatorData{.states = {Slide("Bob", 1, {0, 1}, true)}, .defaultStates = {"Bob"}});
  Frames(scene, 2);
  // The pose offset at this moment is 0.25, so a position of (7, 0.25) means a rest of (7, 0). Two
  // frames later the offset is 0.5, giving (7, 0.5), and a restart returns to (7, 0) at once.
  object.SetLocalPosition({7, 0.25f});  // the layout puts it elsewhere, at this frame's pose
  Frames(scene, 2);
  EXPECT_EQ(object.localPosition(), Vec2(7, 0.5f));
  animator.Play("Bob");
  EXPECT_EQ(object.localPosition(), Vec2(7, 0));
}

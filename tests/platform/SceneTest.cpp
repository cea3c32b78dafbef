// Handles, lookup, transforms, destruction and time of the scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "Recorder.h"
#include "StorageFixtures.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec2;

namespace {

// Drives whole scenes by hand and checks the state they are left in. The tests pass the frame
// times to Frame or DisplayFrame themselves, so the expected sums can be followed on paper. Small
// probe components record what they see in Update, and the test reads the records once the frames
// have run. Input is set through SetFrame before the frame it is meant for, and a Destroy is
// carried out by a later Frame call, not at once.
class Marker : public engine::ComponentOf<Marker> {
 public:
  int id = 0;
};

class TimeProbe : public engine::ComponentOf<TimeProbe> {
 public:
  std::vector<float> deltas;
  // Negative means leave the scale alone, so that 0 can still be asked for.
  float setScaleTo = -1;
  void Update() override {
    deltas.push_back(scene().time().deltaTime());
    if (setScaleTo >= 0) scene().time().SetTimeScale(setScaleTo);
  }
};

// What the frame's input says when the components run, and whether the preferences file
// is on disk by then.
class WindowProbe : public engine::ComponentOf<WindowProbe> {
 public:
  std::vector<std::string> seen;
  void Update() override {
    const engine::Input& input = scene().input();
    std::string line;
    if (input.GetKeyDown(engine::Key::Escape)) line += "Escape ";
    if (input.GetKeyDown(engine::Key::P)) line += "P ";
    if (input.focusLost()) line += "focus-lost ";
    // Looked up on disk during Update, so "saved" in the frame that loses the focus proves that
    // the flush came before the components ran.
    line += fs::exists(scene().storage().dataDirectory() / "preferences.json") ? "saved" : "-";
    seen.push_back(line);
  }
};

}  // namespace

TEST(Handles, StaleHandleStaysNullWhenItsSlotIsReused) {
  Scene scene;
  GameObject& first = scene.CreateObject("first");
  Ref<GameObject> stale(first);
  Ref<Marker> staleMarker(first.AddComponent<Marker>());
  scene.Destroy(first);
  // The destruction is carried out here. Without this frame the slots would not be free for the
  // second object.
  scene.Frame(0.01f);
  GameObject& second = scene.CreateObject("second");  // reuses the freed slots
  second.AddComponent<Marker>();
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_EQ(staleMarker.Get(), nullptr);
  EXPECT_TRUE(stale == nullptr) << "a handle to a destroyed object equals null";
  EXPECT_THROW(stale->name(), engine::MissingReference);
  // A handle can be widened to the base type. As gives back the same component for its real type
  // and null for another type.
  Ref<engine::Component> generic = Ref<Marker>(*second.GetComponent<Marker>());
  EXPECT_EQ(generic.As<Marker>().Get(), second.GetComponent<Marker>());
  EXPECT_EQ(generic.As<Recorder>().Get(), nullptr);
}

TEST(Lookup, FindAndTagsFollowHierarchyOrderAndSkipInactive) {
  Scene scene;
  // The tree is a with the children x (inactive) and deep, x1 under deep, then x2 as a second
  // root. The search goes depth first, so x1 comes before x2 although it lies deeper.
  GameObject& a = scene.CreateObject("a");
  GameObject& hidden = scene.CreateObject("x", &a);
  hidden.SetActive(false);
  GameObject& deep = scene.CreateObject("deep", &a);
  GameObject& x1 = scene.CreateObject("x", &deep);
  GameObject& x2 = scene.CreateObject("x");
  for (GameObject* o : {&a, &hidden, &x1, &x2}) o->SetTag("pentagonos");

  EXPECT_EQ(scene.Find("x"), &x1);
  EXPECT_EQ(scene.Find("nobody"), nullptr);
  EXPECT_EQ(scene.FindGameObjectsWithTag("pentagonos"), (std::vector<GameObject*>{&a, &x1, &x2}));

  hidden.AddComponent<Marker>().id = 1;
  x1.AddComponent<Marker>().id = 2;
  EXPECT_EQ(a.GetComponentInChildren<Marker>()->id, 2) << "inactive descendants are skipped";
  // The inactive object is the first child of a, so it wins over x1 as soon as inactive ones
  // count.
  EXPECT_EQ(a.GetComponentInChildren<Marker>(true)->id, 1);
  x1.AddComponent<Marker>().id = 3;
  a.AddComponent<Marker>().id = 4;
  EXPECT_EQ(a.GetComponentInChildren<Marker>()->id, 4) << "the object itself comes first";
  EXPECT_EQ(x1.GetComponent<Marker>()->id, 2) << "first in component order";
}

TEST(Transform, WorldPositionComposesParentsAndReparentingCanKeepIt) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  parent.SetLocalPosition({10, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2});
  GameObject& kid = scene.CreateObject("kid", &parent);
  kid.SetLocalPosition({1, 0});
  // Scale, then rotate, then move: (1, 0) becomes (2, 0), turned by 90 degrees (0, 2), and with
  // the parent's offset (10, 2).
  Vec2 world = kid.position();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);

  // Takes world coordinates, so the parent must be undone: the target is (-10, 0) from the parent,
  // turned back (0, 10), halved (0, 5) as the local position.
  kid.SetPosition({0, 0});
  EXPECT_NEAR(kid.position().x, 0, 1e-5);
  EXPECT_NEAR(kid.position().y, 0, 1e-5);

  kid.SetPosition({10, 2});
  // The world placement is kept, so the parent's share moves into the kid's own values: rotation 0
  // becomes 90 and scale 1 becomes 2.
  kid.SetParent(nullptr);
  EXPECT_NEAR(kid.position().x, 10, 1e-5);
  EXPECT_NEAR(kid.position().y, 2, 1e-5);
  EXPECT_NEAR(kid.localRotation(), 90, 1e-4);
  EXPECT_NEAR(kid.localScale().x, 2, 1e-5);
}

TEST(Destroy, DelayCountsScaledTimeAndWaitsWhileTimeIsStopped) {
  Scene scene;
  GameObject& label = scene.CreateObject("label");
  Ref<GameObject> ref(label);
  // Moves game time to 0.1 before the delay starts, so the object is due at 0.6. A delay counted
  // from time zero would end one frame early and fail the check at 0.4 s.
  scene.Frame(0.1f);
  scene.Destroy(label, 0.5f);
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  scene.time().SetTimeScale(0);
  for (int i = 0; i < 100; ++i) scene.Frame(0.1f);
  EXPECT_TRUE(ref) << "no scaled time passes at scale 0";
  scene.time().SetTimeScale(1);
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  EXPECT_TRUE(ref) << "0.4 s of game time so far";
  scene.Frame(0.1f);
  EXPECT_FALSE(ref);
}

TEST(Destroy, ManyDestroysAmongManySiblingsAndTwiceTheSameObject) {
  Scene scene;
  std::vector<Ref<GameObject>> refs;
  GameObject& parent = scene.CreateObject("parent");
  for (int i = 0; i < 1000; ++i) {
    // Odd numbers go under the parent, even ones become roots.
    GameObject& o = scene.CreateObject(std::to_string(i), i % 2 ? &parent : nullptr);
    refs.emplace_back(o);
  }
  for (int i = 0; i < 1000; i += 3) {
    scene.Destroy(*refs[i]);
    // The repeat must not remove anything further. It goes through the handle again, which
    // therefore has to stay valid until the frame.
    scene.Destroy(*refs[i]);
  }
  scene.Destroy(parent, 1.0f);
  scene.Frame(0.1f);
  int alive = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(bool(refs[i]), i % 3 != 0) << i;
    alive += bool(refs[i]);
  }
  // The 334 multiples of 3 are gone and 666 objects remain, 333 children and 333 roots. The 1
  // taken off is the parent, still a root until its delay ends.
  EXPECT_EQ(parent.childCount() + scene.rootCount() - 1, size_t(alive));
  // Together with the frame above this makes about 1.1 s, past the parent's delay of 1 s.
  for (int i = 0; i < 10; ++i) scene.Frame(0.1f);
  EXPECT_EQ(scene.rootCount(), 333u) << "the parent went with its children";
}

TEST(Time, FrameTimeIsCappedAndTheScaleChangesFromTheNextFrame) {
  Scene scene;
  auto& probe = scene.CreateObject("probe").AddComponent<TimeProbe>();
  scene.Frame(5.0f);
  EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime(), 1.0f / 3.0f);
  probe.setScaleTo = 0.5f;
  scene.Frame(0.1f);
  // Stops the probe from setting the scale again. The 0.5 already set stays in force, so the next
  // delta is 0.1 * 0.5 = 0.05.
  probe.setScaleTo = -1;
  scene.Frame(0.1f);
  EXPECT_FLOAT_EQ(probe.deltas[1], 0.1f) << "the scale set during this frame waits";
  EXPECT_FLOAT_EQ(probe.deltas[2], 0.05f);
  EXPECT_EQ(scene.time().frameCount(), 3u);
  EXPECT_THROW(scene.time().SetTimeScale(-1), std::invalid_argument);
  EXPECT_THROW(scene.time().SetTimeScale(std::nanf("")), std::invalid_argument);
  // A NaN frame time counts as zero, while a NaN scale throws. Added to a running time, NaN would
  // never leave it.
  scene.Frame(std::nanf(""));
  EXPECT_EQ(scene.time().unscaledDeltaTime(), 0);
}

TEST(Random, DrawsStayInRangeRepeatWithTheSeedAndCanBeScripted) {
  engine::Random random(42);
  std::vector<int> counts(5);
  double sum = 0;
  for (int i = 0; i < 50000; ++i) {
    float f = random.Range(0, 100);
    ASSERT_GE(f, 0);
    ASSERT_LE(f, 100);
    sum += f;
    int k = random.Below(5);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 5);
    ++counts[k];
  }
  // The tolerances are wide for 50000 even draws: the mean has a standard error of about 0.13, and
  // each count, expected at 10000, a deviation of about 89.
  EXPECT_NEAR(sum / 50000, 50, 1);
  for (int count : counts) EXPECT_NEAR(count, 10000, 500);
  // An empty range gives 0 instead of failing.
  EXPECT_EQ(random.Below(0), 0);

  engine::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(-1, 1), b.Range(-1, 1));

  struct Scripted : engine::RandomSource {
    float Range(float, float high) override { return high; }
    int32_t Below(int32_t) override { return 3; }
  };
  // From here on the draws of a come from the script, not from its seed: the upper bound for
  // Range, and 3 for Below whatever its argument.
  a.SetSource(std::make_unique<Scripted>());
  EXPECT_EQ(a.Range(0, 100), 100);
  EXPECT_EQ(a.Below(10), 3);
}

TEST(WindowInput, KeysLastOneFrameAndLosingTheFocusFlushesThePreferencesFirst) {
  // Declared before the scene and so destroyed after it, which keeps the directory in place during
  // the scene's teardown.
  TempDir data;
  Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetDataDirectory(data.path());
  auto& probe = scene.CreateObject("probe").AddComponent<WindowProbe>();
  // Leaves an unsaved change, without which a flush would have nothing to write.
  scene.preferences().SetFloat("Music", -12);
  using engine::Key;
  scene.input().SetFrame({}, 0, {Key::Escape, Key::P});
  scene.Frame(0.1f);
  scene.input().SetFrame({}, 0);
  scene.Frame(0.1f);
  scene.input().SetFrame({}, 0, {}, {.focusLost = true});
  scene.Frame(0.1f);
  scene.input().SetFrame({}, 0);
  scene.Frame(0.1f);
  EXPECT_THAT(probe.seen, testing::ElementsAre("Escape P -", "-", "focus-lost saved", "saved"));
}

namespace {

// Each frame's fingers as "id phase", and whether Escape was down.
class InputProbe : public engine::ComponentOf<InputProbe> {
 public:
  std::vector<std::string> frames;
  // 0 leaves the speed alone.
  int speedOnFirstFrame = 0;
  void Update() override {
    // A phase other than Began and Stationary shows as e. Without Escape the text starts with a
    // space, as in " 1s".
    std::string seen = scene().input().GetKeyDown(engine::Key::Escape) ? "Esc" : "";
    for (const engine::Touch& touch : scene().input().touches())
      seen += " " + std::to_string(touch.fingerId) +
              (touch.phase == engine::TouchPhase::Began        ? "b"
               : touch.phase == engine::TouchPhase::Stationary ? "s"
                                                               : "e");
    frames.push_back(seen);
    // The entry has just been added, so a size of 1 means the first update.
    if (speedOnFirstFrame != 0 && frames.size() == 1) scene().SetSpeed(speedOnFirstFrame);
  }
};

}  // namespace

TEST(DisplayFrame, FasterFramesHoldTheFingersAndSeeTapsLiftsAndKeysOnce) {
  Scene scene;
  auto& probe = scene.CreateObject("probe").AddComponent<InputProbe>();
  probe.speedOnFirstFrame = 3;  // counts for the displayed frame it was set in
  using engine::TouchPhase;
  scene.input().SetFrame({{1, {}, {}, TouchPhase::Began}, {2, {}, {}, TouchPhase::Ended}}, 0,
                         {engine::Key::Escape});
  // One displayed frame runs three game frames. Finger 1 goes from Began to Stationary, while the
  // lifted finger 2 and Escape appear in the first of them only.
  EXPECT_EQ(scene.DisplayFrame(1.0f / 60), 3);
  EXPECT_THAT(probe.frames, ::testing::ElementsAre("Esc 1b 2e", " 1s", " 1s"));
  EXPECT_EQ(scene.time().frameCount(), 3u);
  // Too high a speed is cut to the limit, not refused.
  scene.SetSpeed(7);
  EXPECT_EQ(scene.speed(), Scene::kMaxSpeed);
}

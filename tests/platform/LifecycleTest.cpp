// The order of every callback, pinned.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;
using ::testing::ElementsAre;

namespace {

// Builds small hierarchies in a Scene, attaches Recorders to their objects and compares the lines
// these write to a shared Journal with the expected order. Hooks fire from two places: at once
// from calls such as SetActive, SetParent and SetEnabled, and in passes (Start, Update,
// LateUpdate) when a test calls Frame by hand. Clearing the journal between phases keeps an
// expectation limited to one phase. The journal is declared before the scene in these tests, so it
// outlives the recorders that write to it.
constexpr float kFrame = 1.0f / 60.0f;

// Records Awake/OnEnable on `object`, but silences its own hooks from the test's view
// unless the hook name matches one of `keep`.
Journal Only(const Journal& journal, const std::string& fragment) {
  // Copies the matching lines in their order and leaves the journal as it is. The match is a plain
  // substring, so ".Update" with its dot leaves out "after.LateUpdate", while "Update" alone would
  // take both.
  Journal kept;
  for (const std::string& line : journal) {
    if (line.find(fragment) != std::string::npos) kept.push_back(line);
  }
  return kept;
}

}  // namespace

TEST(Lifecycle, ActivationWakesSubtreeInHierarchyOrderThenStartsBeforeFirstUpdate) {
  Journal journal;
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  // Switched off before anything is attached, so the recorders below cannot wake one by one as
  // they are added.
  root.SetActive(false);
  GameObject& a = scene.CreateObject("a", &root);
  GameObject& a1 = scene.CreateObject("a1", &a);
  GameObject& b = scene.CreateObject("b", &root);
  GameObject& hidden = scene.CreateObject("hidden", &root);
  hidden.SetActive(false);
  Record(root, journal);
  Record(a, journal);
  Record(a1, journal);
  Record(b, journal);
  Record(hidden, journal);
  // A second recorder on the same object. Renaming it after Record returns is early enough only
  // because nothing has been journaled under the inactive root.
  Record(a, journal).label = "a#2";
  EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive root";

  root.SetActive(true);
  // An object's components wake in the order they were added, each with Awake directly followed by
  // OnEnable, and only then its children: a, a#2, a1. The object "hidden" is missing because its
  // own flag is still off.
  EXPECT_THAT(journal,
              ElementsAre("root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a#2.Awake",
                          "a#2.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"));
  journal.clear();
  scene.Frame(kFrame);
  // A pass covers the whole scene before the next one begins, so the last Start comes ahead of the
  // first Update.
  EXPECT_THAT(journal, ElementsAre("root.Start", "a.Start", "a#2.Start", "a1.Start", "b.Start",
                                   "root.Update", "a.Update", "a#2.Update", "a1.Update", "b.Update",
                                   "root.LateUpdate", "a.LateUpdate", "a#2.LateUpdate",
                                   "a1.LateUpdate", "b.LateUpdate"));
  journal.clear();
  scene.Frame(kFrame);
  EXPECT_EQ(Only(journal, "Start").size(), 0u) << "Start runs once";
}

TEST(Lifecycle, DeactivationDisablesSubtreeAndReactivationDoesNotAwakeAgain) {
  Journal journal;
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  GameObject& child = scene.CreateObject("child", &root);
  Record(root, journal);
  Record(child, journal);
  // Gets Awake, OnEnable and Start out of the way, so the later reactivation can show that only
  // OnEnable comes back.
  scene.Frame(kFrame);
  journal.clear();

  root.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("root.OnDisable", "child.OnDisable"));
  // The parent's switch changes only the effective state of the child; its own flag stays set,
  // which is why it returns with the parent.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  journal.clear();
  scene.Frame(kFrame);
  EXPECT_TRUE(journal.empty()) << "inactive objects get no frame hooks";

  root.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("root.OnEnable", "child.OnEnable"));
}

TEST(Lifecycle, DisabledComponentWakesButNeitherEnablesNorStartsUntilEnabled) {
  Journal journal;
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  object.SetActive(false);
  Recorder& recorder = Record(object, journal);
  // Disabled while the object is still inactive, so Awake has not run yet. Awake depends on the
  // object alone; OnEnable and Start also need the component to be enabled.
  recorder.SetEnabled(false);
  object.SetActive(true);
  scene.Frame(kFrame);
  EXPECT_THAT(journal, ElementsAre("o.Awake"));

  journal.clear();
  recorder.SetEnabled(true);
  scene.Frame(kFrame);
  EXPECT_THAT(journal, ElementsAre("o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"));
}

TEST(Lifecycle, ObjectsCreatedDuringAFrameStartBeforeTheirFirstUpdate) {
  Journal journal;
  Scene scene;
  GameObject& spawner = scene.CreateObject("spawner");
  Recorder& recorder = Record(spawner, journal);
  int frame = 0;
  // The lambda reads frame by reference, so raising the counter below stops a second "late" from
  // being made.
  recorder.onUpdate = [&](Recorder& self) {
    if (frame == 0) Record(self.scene().CreateObject("late"), journal);
  };
  scene.Frame(kFrame);
  EXPECT_THAT(Only(journal, "late"), ElementsAre("late.Awake", "late.OnEnable"))
      << "created during Update: woken at once, no Update in the same pass";
  journal.clear();
  ++frame;
  scene.Frame(kFrame);
  EXPECT_THAT(Only(journal, "late"), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

// Many objects made in one Update (a wave of packets) must not move the list the pass walks.
TEST(Lifecycle, AWaveOfObjectsMadeInAnUpdateLeavesThePassWalkingItsList) {
  Journal journal;
  Scene scene;
  Recorder& spawner = Record(scene.CreateObject("spawner"), journal);
  Record(scene.CreateObject("after"), journal);
  // Lets both recorders start first, so the next frame holds only their Update and LateUpdate
  // besides the new objects' hooks.
  scene.Frame(kFrame);
  spawner.onUpdate = [&](Recorder& self) {
    for (int i = 0; i < 5000; ++i) Record(self.scene().CreateObject("wave"), journal);
    // Clears the hook from within, so there is one wave and the count in the following frame stays
    // at 5000.
    self.onUpdate = nullptr;
  };
  journal.clear();
  scene.Frame(kFrame);
  // "after" stands behind the spawner in the list, so its single Update shows that the pass went
  // on correctly once the list had grown.
  EXPECT_THAT(Only(journal, "after.Update"), ElementsAre("after.Update"));
  EXPECT_TRUE(Only(journal, "wave.Update").empty()) << "made during the pass: no Update in it";
  journal.clear();
  scene.Frame(kFrame);
  EXPECT_EQ(Only(journal, "wave.Update").size(), 5000u);
}

TEST(Lifecycle, ComponentsCreatedInStartAlsoStartInTheSameFrame) {
  Journal journal;
  Scene scene;
  Recorder& first = Record(scene.CreateObject("first"), journal);
  // Runs inside the start pass, which also takes in components that join while it is under way;
  // that puts second.Start ahead of first.Update.
  first.onStart = [&](Recorder& self) {
    GameObject& object = self.scene().CreateObject("second");
    Record(object, journal);
  };
  scene.Frame(kFrame);
  EXPECT_THAT(journal, ElementsAre("first.Awake", "first.OnEnable", "first.Start", "second.Awake",
                                   "second.OnEnable", "second.Start", "first.Update",
                                   "second.Update", "first.LateUpdate", "second.LateUpdate"));
}

TEST(Lifecycle, ActivationDuringUpdateStartsNextFrameAndDeactivationSkipsTheRestOfTheFrame) {
  Journal journal;
  Scene scene;
  // Created first, so its Update runs before those of the other two and can switch them while they
  // are still ahead in the pass.
  GameObject& driver = scene.CreateObject("driver");
  GameObject& sleeper = scene.CreateObject("sleeper");
  GameObject& victim = scene.CreateObject("victim");
  Record(sleeper, journal);
  Record(victim, journal);
  // Switched off before the first frame: it has had Awake but still owes its Start, unlike the
  // victim, which starts in the frame below.
  sleeper.SetActive(false);
  Recorder& control = Record(driver, journal);
  scene.Frame(kFrame);
  journal.clear();

  int frame = 0;
  control.onUpdate = [&](Recorder&) {
    if (frame == 0) {
      sleeper.SetActive(true);
      victim.SetActive(false);
    } else if (frame == 1) {
      victim.SetActive(true);
    }
  };
  scene.Frame(kFrame);
  EXPECT_THAT(journal, ElementsAre("driver.Update", "sleeper.OnEnable", "victim.OnDisable",
                                   "driver.LateUpdate"))
      << "no LateUpdate before Start; nothing for a component disabled earlier in the pass";

  journal.clear();
  ++frame;
  scene.Frame(kFrame);
  // The sleeper's overdue Start comes before the Update pass. The victim, enabled in the middle of
  // that pass, gets no Update in this frame and rejoins at LateUpdate.
  EXPECT_THAT(journal,
              ElementsAre("sleeper.Start", "driver.Update", "victim.OnEnable", "sleeper.Update",
                          "driver.LateUpdate", "sleeper.LateUpdate", "victim.LateUpdate"))
      << "a started component enabled during Update takes the frame's later passes";
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisablesAndOrderFollowsNewPlace) {
  Journal journal;
  Scene scene;
  GameObject& left = scene.CreateObject("left");
  GameObject& right = scene.CreateObject("right");
  GameObject& mover = scene.CreateObject("mover", &left);
  Record(left, journal);
  Record(right, journal);
  Record(mover, journal);
  scene.Frame(kFrame);
  journal.clear();

  // The new place is below "right", so mover's Update now follows right's, where before it came
  // straight after left's.
  mover.SetParent(&right);
  scene.Frame(kFrame);
  EXPECT_THAT(Only(journal, ".Update"), ElementsAre("left.Update", "right.Update", "mover.Update"));

  journal.clear();
  right.SetActive(false);
  GameObject& other = scene.CreateObject("other");
  // The parent is already "right", so this call adds nothing to the journal: mover's one OnDisable
  // comes from switching "right" off.
  mover.SetParent(&right);
  EXPECT_FALSE(mover.activeInHierarchy());
  mover.SetParent(&other);
  EXPECT_TRUE(mover.activeInHierarchy());
  EXPECT_THAT(journal, ElementsAre("right.OnDisable", "mover.OnDisable", "mover.OnEnable"));
  // mover is a child of other at this point, so the call would close a loop in the hierarchy.
  EXPECT_THROW(other.SetParent(&mover), std::invalid_argument);
}

TEST(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  Journal journal;
  Scene scene;
  // With echo off, lines() still collects the messages that are checked below.
  scene.log().SetEcho(false);
  Recorder& faulty = Record(scene.CreateObject("faulty"), journal);
  Record(scene.CreateObject("after"), journal);
  faulty.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  // A Start that throws still counts as done: the component goes on to Update and LateUpdate in
  // the same frame.
  faulty.onStart = [](Recorder&) {
    engine::Ref<GameObject> never;
    never->SetActive(true);  // dereferencing a null handle throws, it does not crash
  };
  scene.Frame(kFrame);
  EXPECT_THAT(Only(journal, ".Update"), ElementsAre("faulty.Update", "after.Update"));
  EXPECT_THAT(Only(journal, "LateUpdate"), ElementsAre("faulty.LateUpdate", "after.LateUpdate"));
  ASSERT_EQ(scene.log().lines().size(), 2u);
  EXPECT_EQ(scene.log().lines()[0],
            "Error in Recorder.Start on \"faulty\": reference to a destroyed or unset object");
  EXPECT_EQ(scene.log().lines()[1], "Error in Recorder.Update on \"faulty\": boom");
}

TEST(Lifecycle, DestroyRunsDisableThenDestroyChildrenFirstAtEndOfFrame) {
  Journal journal;
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& kid = scene.CreateObject("kid", &parent);
  GameObject& sleeping = scene.CreateObject("sleeping", &parent);
  Record(parent, journal);
  Record(kid, journal);
  Record(sleeping, journal);
  // It has been awake but is disabled by now, so at the end it gets OnDestroy without an
  // OnDisable.
  sleeping.SetActive(false);
  scene.Frame(kFrame);
  journal.clear();

  // Taken while the object is alive, to show that the handle turns false once the object is gone.
  engine::Ref<GameObject> kidRef(kid);
  Recorder& trigger = *parent.GetComponent<Recorder>();
  trigger.onUpdate = [&](Recorder& self) { self.scene().Destroy(self.gameObject()); };
  scene.Frame(kFrame);
  // Destroy only marks the subtree here. At the end of the frame two walks follow, both children
  // first: OnDisable for what is still enabled, then OnDestroy for all three.
  EXPECT_THAT(journal, ElementsAre("parent.Update", "kid.Update", "parent.LateUpdate",
                                   "kid.LateUpdate", "kid.OnDisable", "parent.OnDisable",
                                   "kid.OnDestroy", "sleeping.OnDestroy", "parent.OnDestroy"))
      << "still updated in the frame of the call; gone at its end";
  EXPECT_FALSE(kidRef);
  EXPECT_EQ(scene.rootCount(), 0u);
  EXPECT_EQ(scene.Find("kid"), nullptr);
}

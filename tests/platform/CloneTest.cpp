// Instantiate: deep copies, remapped handles, placement and activity of clones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/physics/Collider2D.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec2;

namespace {

// Holds handles inside and outside its own subtree, alone and in lists.
class Linker : public engine::ComponentOf<Linker> {
 public:
  Ref<GameObject> self;
  Ref<GameObject> child;
  Ref<Recorder> childRecorder;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> mixed;
  int value = 0;

  // Names each handle the component holds, the list included, so that cloning can find and remap
  // them. The plain value is no handle and is left out; a handle field added to this class belongs
  // here too.
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(self)(child)(childRecorder)(outside)(mixed);
  }
};

// Borrowed pointers into the scene passed to MakeTemplate, good only while those objects live.
struct Template {
  GameObject* root;
  GameObject* kid;
  GameObject* world;
};

// Builds an inactive root at (1, 2) with a kid at local (0.5, 0), so the kid stands at (1.5, 2) in
// the world. The Linker on the root covers each kind of target: its own object, a descendant, a
// descendant's component and an object outside the subtree.
Template MakeTemplate(Scene& scene) {
  GameObject& world = scene.CreateObject("world");
  GameObject& root = scene.CreateObject("template");
  // Switched off before the kid and its Recorder are attached, so nothing wakes while the template
  // is being built.
  root.SetActive(false);
  root.SetTag("Trop");
  root.SetLocalPosition({1, 2});
  GameObject& kid = scene.CreateObject("kid", &root);
  kid.SetLocalPosition({0.5f, 0});
  auto& recorder = kid.AddComponent<Recorder>();
  recorder.label = "kid";
  auto& link = root.AddComponent<Linker>();
  link.self = root;
  link.child = kid;
  link.childRecorder = recorder;
  link.outside = world;
  // Inside, outside, inside: each element has to be remapped or kept by itself, in the same order.
  link.mixed = {Ref<GameObject>(kid), Ref<GameObject>(world), Ref<GameObject>(root)};
  link.value = 7;
  return {&root, &kid, &world};
}

}  // namespace

TEST(Clone, RefsInsideTheSubtreeFollowTheCloneAndOutsideRefsStay) {
  Scene scene;
  Template t = MakeTemplate(scene);
  GameObject& copy = scene.Instantiate(*t.root);
  auto* link = copy.GetComponent<Linker>();
  ASSERT_NE(link, nullptr);
  GameObject& copyKid = copy.child(0);

  EXPECT_EQ(link->self.Get(), &copy);
  EXPECT_EQ(link->child.Get(), &copyKid);
  EXPECT_EQ(link->childRecorder.Get(), copyKid.GetComponent<Recorder>());
  EXPECT_EQ(link->outside.Get(), t.world);
  ASSERT_EQ(link->mixed.size(), 3u);
  EXPECT_EQ(link->mixed[0].Get(), &copyKid);
  EXPECT_EQ(link->mixed[1].Get(), t.world);
  EXPECT_EQ(link->mixed[2].Get(), &copy);
  EXPECT_EQ(link->value, 7);
  EXPECT_EQ(copy.tag(), "Trop");
  EXPECT_EQ(copy.name(), "template");

  auto* original = t.root->GetComponent<Linker>();
  EXPECT_EQ(original->self.Get(), t.root) << "the original is untouched";
  EXPECT_EQ(original->child.Get(), t.kid);
}

TEST(Clone, CloneOfInactiveTemplateStaysInactiveUntilActivated) {
  std::vector<std::string> journal;
  Scene scene;
  Template t = MakeTemplate(scene);
  // The clone's Recorder gets the same journal pointer, so what the copy does is written here too.
  t.kid->GetComponent<Recorder>()->journal = &journal;
  GameObject& copy = scene.Instantiate(*t.root, Vec2{5, 5});
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(journal.empty());
  copy.SetActive(true);
  EXPECT_THAT(journal, ::testing::ElementsAre("kid.Awake", "kid.OnEnable"));
  EXPECT_FALSE(t.root->activeSelf());
}

TEST(Clone, PlacementAtPositionUnderParentAndAtTheOriginalsWorldPlace) {
  Scene scene;
  Template t = MakeTemplate(scene);
  GameObject& holder = scene.CreateObject("holder");
  holder.SetLocalPosition({10, 0});

  GameObject& atPoint = scene.Instantiate(*t.root, Vec2{-3, 4});
  EXPECT_EQ(atPoint.parent(), nullptr);
  EXPECT_EQ(atPoint.position(), Vec2(-3, 4));
  // The kid keeps its local offset from the moved root: -3 + 0.5 = -2.5.
  EXPECT_EQ(atPoint.child(0).position(), Vec2(-2.5f, 4));

  GameObject& underParent = scene.Instantiate(*t.kid, holder);
  EXPECT_EQ(underParent.parent(), &holder);
  EXPECT_EQ(underParent.localPosition(), Vec2(0.5f, 0)) << "keeps its local transform";
  EXPECT_EQ(underParent.position(), Vec2(10.5f, 0));

  GameObject& topLevel = scene.Instantiate(*t.kid);
  EXPECT_EQ(topLevel.parent(), nullptr);
  EXPECT_EQ(topLevel.position(), Vec2(1.5f, 2)) << "where the original stands in the world";
}

TEST(Clone, ComponentsAreFreshCopiesThatWakeOnTheirOwn) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject& original = scene.CreateObject("original");
  Record(original, journal);
  scene.Frame(1.0f / 60);
  // Drops the original's own callbacks, so that what follows comes from the clone alone.
  journal.clear();

  GameObject& copy = scene.Instantiate(original);
  EXPECT_THAT(journal, ::testing::ElementsAre("original.Awake", "original.OnEnable"))
      << "an active clone wakes at once, though its original started long ago";
  // The original has started in the frame above, but that state is not copied, and the clone has a
  // serial of its own.
  EXPECT_FALSE(copy.GetComponent<Recorder>()->started());
  EXPECT_NE(copy.GetComponent<Recorder>()->serial(), original.GetComponent<Recorder>()->serial());
}

TEST(Clone, ClonedCollidersKeepTheirShapeAndLayer) {
  Scene scene;
  GameObject& original = scene.CreateObject("body");
  auto& collider = original.AddComponent<engine::Collider2D>();
  const Vec2 square[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  collider.SetPolygon(square, {0.5f, 0});
  collider.SetLayer(3);
  GameObject& copy = scene.Instantiate(original, Vec2{10, 0});
  auto* cloned = copy.GetComponent<engine::Collider2D>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->layer(), 3);
  EXPECT_EQ(cloned->vertices().size(), 4u);
  // The square spans -1 to 1 and is offset by 0.5, so around the clone at x = 10 it covers 9.5 to
  // 11.5. The point at 11.4 is inside and the one at 9.4 just outside; without the offset, both
  // answers would flip.
  EXPECT_TRUE(cloned->OverlapPoint({11.4f, 0.9f}));
  EXPECT_FALSE(cloned->OverlapPoint({9.4f, 0}));
  // The original and its clone are both registered with the physics.
  EXPECT_EQ(scene.physics().colliderCount(), 2u);
}

namespace {

// Writes an object and its whole subtree as text, with handle index, generation, serial and
// started state, so that two runs can be compared as strings and a difference in bookkeeping shows
// as well as one in the fields.
std::string Describe(const GameObject& object) {
  auto id = [](engine::HandleId handle) {
    return std::to_string(handle.index) + ":" + std::to_string(handle.generation);
  };
  std::string text = object.name() + " " + object.tag() + " " + id(object.handle()) + " at " +
                     std::to_string(object.localPosition().x) + "," +
                     std::to_string(object.localPosition().y);
  for (size_t i = 0; i < object.componentCount(); ++i) {
    const engine::Component& component = object.component(i);
    text += " [" + id(component.handle()) + " #" + std::to_string(component.serial()) +
            (component.started() ? " started" : "") + "]";
  }
  for (size_t i = 0; i < object.childCount(); ++i) text += " {" + Describe(object.child(i)) + "}";
  return text;
}

// Three clones of the template, each changed, destroyed and replaced, written down as the
// rest of the scene sees them. `reused` counts the clones that took a destroyed one's place.
std::vector<std::string> ThreeClonesInTurn(bool recycles, int& reused) {
  std::vector<std::string> journal;
  Scene scene;
  Template t = MakeTemplate(scene);
  t.root->SetRecyclesClones(recycles);
  t.kid->GetComponent<Recorder>()->journal = &journal;
  // Only compared as an address and never followed, since the object behind it has been destroyed
  // by then. The Ref beside it tells whether the old handle still resolves.
  const GameObject* previous = nullptr;
  Ref<GameObject> previousRef;
  reused = 0;
  for (int round = 0; round < 3; ++round) {
    GameObject& copy = scene.Instantiate(*t.root, Vec2{3, 0});
    if (&copy == previous) ++reused;
    journal.push_back("fresh: " + Describe(copy));
    // A handle to the destroyed clone must stay null even when a new clone fills the same object.
    // In the first round the Ref is still empty, which also reads as null.
    journal.push_back(previousRef.Get() == nullptr ? "old ref null" : "old ref alive");
    copy.SetActive(true);
    scene.Frame(1.0f / 60);
    auto& link = *copy.GetComponent<Linker>();
    GameObject& kid = copy.child(0);
    EXPECT_EQ(link.self.Get(), &copy);
    EXPECT_EQ(link.child.Get(), &kid);
    EXPECT_EQ(link.childRecorder.Get(), kid.GetComponent<Recorder>());
    EXPECT_EQ(link.outside.Get(), t.world);
    EXPECT_EQ(link.value, 7);
    journal.push_back("started: " + Describe(copy));
    // Leaves traces in a plain field, a handle, a position and a tag. A recycled clone that was
    // not fully reset would show them in the next round.
    link.value = 99;
    link.outside = copy;
    kid.SetLocalPosition({9, 9});
    kid.SetTag("Changed");
    previous = &copy;
    previousRef = copy;
    scene.Destroy(copy);
    // Runs a frame after Destroy so that the clone is put away before the next round asks for one.
    scene.Frame(1.0f / 60);
  }
  return journal;
}

}  // namespace

TEST(Clone, ARecycledCloneIsWhatAFreshCloneWouldBe) {
  int reused = 0, reusedWithout = 0;
  std::vector<std::string> recycled = ThreeClonesInTurn(true, reused);
  // Freed memory may be handed out again at the same address by chance, so the count without
  // recycling proves nothing and is not checked.
  std::vector<std::string> fresh = ThreeClonesInTurn(false, reusedWithout);
  EXPECT_EQ(recycled, fresh) << "callbacks, handles, serials and fields alike";
  EXPECT_EQ(reused, 2) << "the second and third clones refill the one destroyed before";
}

TEST(Clone, ACloneThatChangedShapeIsFreedRatherThanRecycled) {
  Scene scene;
  Template t = MakeTemplate(scene);
  t.root->SetRecyclesClones(true);
  GameObject& plain = scene.Instantiate(*t.root);
  GameObject& grown = scene.Instantiate(*t.root);
  grown.AddComponent<Linker>();
  // One clone has gained a component on its root and the other a grandchild, so neither has the
  // template's shape any more and no spare is kept.
  scene.CreateObject("extra", &plain.child(0));
  scene.Destroy(plain);
  scene.Destroy(grown);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(t.root->spareCloneCount(), 0u);

  GameObject& copy = scene.Instantiate(*t.root);
  // One Linker and no grandchild: nothing of the two altered clones has leaked into the new one.
  EXPECT_EQ(copy.componentCount(), 1u);
  EXPECT_EQ(copy.child(0).childCount(), 0u);
  scene.Destroy(copy);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(t.root->spareCloneCount(), 1u) << "an unchanged clone is kept";
}

TEST(Clone, ATemplateInsideAClonedTreeRecyclesAsItsOriginalDoes) {
  Scene scene;
  GameObject& level = scene.CreateObject("level");
  level.SetActive(false);
  Template t = MakeTemplate(scene);
  t.root->SetRecyclesClones(true);
  GameObject& packets = scene.Instantiate(*t.root, level);
  packets.SetRecyclesClones(true);
  GameObject& playing = scene.Instantiate(level);
  // This is the copy of packets that came with the level. Recycling was never switched on for it
  // directly, so the spare counted below shows that the setting is carried along when a tree is
  // cloned.
  GameObject& inPlay = playing.child(0);

  GameObject& first = scene.Instantiate(inPlay, Vec2{3, 0});
  scene.Destroy(first);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(inPlay.spareCloneCount(), 1u);
  EXPECT_EQ(&scene.Instantiate(inPlay, Vec2{3, 0}), &first) << "the destroyed one comes back";
}

TEST(Clone, SparesMadeAheadAreTakenByLaterClonesAndLinkedAsFreshOnes) {
  Scene scene;
  Template t = MakeTemplate(scene);
  // Asked for before recycling is on, so this call must leave no spares behind; the same call
  // after the switch makes two.
  scene.AddSpareClones(*t.root, 2);
  EXPECT_EQ(t.root->spareCloneCount(), 0u) << "a template that does not recycle gets none";
  t.root->SetRecyclesClones(true);
  scene.AddSpareClones(*t.root, 2);
  EXPECT_EQ(t.root->spareCloneCount(), 2u);

  // No copy is destroyed in this loop, so the spares are not refilled: rounds 0 and 1 use them up
  // and round 2 needs a fresh clone. All three must look alike.
  for (int i = 0; i < 3; ++i) {
    GameObject& copy = scene.Instantiate(*t.root, Vec2{3, 0});
    copy.SetActive(true);
    scene.Frame(1.0f / 60);
    auto& link = *copy.GetComponent<Linker>();
    EXPECT_EQ(link.self.Get(), &copy) << i;
    EXPECT_EQ(link.child.Get(), &copy.child(0)) << i;
    EXPECT_EQ(link.outside.Get(), t.world) << i;
    EXPECT_EQ(link.value, 7) << i;
  }
  EXPECT_EQ(t.root->spareCloneCount(), 0u) << "two taken, the third made fresh";
}

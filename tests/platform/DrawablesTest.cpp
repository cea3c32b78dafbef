// The scene's drawables kept as components go live and dead: they must always read as a walk
// of the tree would find them, whatever happened since.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

using namespace engine;

namespace {

// Compares two readings of a scene's drawables: Kept takes the list the scene maintains, Walked
// searches the whole tree afresh. The tests change the scene, through the fixture's random Step or
// by launching clones, and after each change require both to hold the same component pointers in
// the same order. The fixture keeps a Ref to each object it makes, so Pick can pass over those
// destroyed since. What counts as drawable is decided here, by component type: a SpriteRenderer or
// a Canvas.
bool Drawable(const Component& component) {
  return ComponentCast<SpriteRenderer>(&component) != nullptr ||
         ComponentCast<Canvas>(&component) != nullptr;
}

// Gives the order the kept list must match: an object's own components first, then its children,
// depth first. An inactive object ends the walk there, so nothing below it is listed, even a child
// whose own flag is on.
void WalkFrom(const GameObject& object, std::vector<const Component*>& out) {
  if (!object.activeInHierarchy()) return;
  for (size_t i = 0; i < object.componentCount(); ++i) {
    const Component& component = object.component(i);
    if (component.isActiveAndEnabled() && Drawable(component)) out.push_back(&component);
  }
  for (size_t i = 0; i < object.childCount(); ++i) WalkFrom(object.child(i), out);
}

std::vector<const Component*> Walked(const Scene& scene) {
  std::vector<const Component*> out;
  for (size_t i = 0; i < scene.rootCount(); ++i) WalkFrom(scene.root(i), out);
  return out;
}

std::vector<const Component*> Kept(Scene& scene) {
  std::vector<const Component*> out;
  for (const Drawables::Entry& entry : scene.drawables().Current()) {
    // The kept list may hold entries with a null component; they are passed over, so only the live
    // ones and their order are compared.
    if (entry.component != nullptr) out.push_back(entry.component);
  }
  return out;
}

// A scene put through random changes of every kind that moves drawables, checked after each.
class DrawablesTest : public ::testing::Test {
 protected:
  GameObject* Pick() {
    std::vector<GameObject*> alive;
    for (const Ref<GameObject>& ref : objects) {
      if (ref) alive.push_back(&*ref);
    }
    if (alive.empty()) return nullptr;
    return alive[std::uniform_int_distribution<size_t>(0, alive.size() - 1)(random)];
  }
  int Roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random); }

  GameObject& Create(GameObject* parent) {
    GameObject& object = scene.CreateObject("o", parent);
    if (Roll(3) != 0) object.AddComponent<SpriteRenderer>();
    if (Roll(4) == 0) object.AddComponent<Canvas>();
    objects.emplace_back(object);
    return object;
  }

  void Step() {
    GameObject* some = Pick();
    // With nothing alive the step must create, since the other cases dereference the picked
    // object.
    switch (some == nullptr ? 0 : Roll(8)) {
      case 0:
        Create(Roll(2) == 0 ? nullptr : some);
        break;
      case 1:  // a clone at the end of the tree, as a packet is launched
        objects.emplace_back(scene.Instantiate(*some, {0, 0}));
        break;
      case 2:
        objects.emplace_back(scene.Instantiate(*some, *Pick()));
        break;
      case 3:
        some->SetActive(!some->activeSelf());
        break;
      case 4:
        // About a quarter of the objects made by Create have no component (1/3 without a sprite
        // times 3/4 without a canvas), and Roll(0) would ask for a range from 0 to -1.
        if (some->componentCount() > 0) {
          Component& component = some->component(size_t(Roll(int(some->componentCount()))));
          component.SetEnabled(!component.enabled());
        }
        break;
      case 5: {
        GameObject* parent = Pick();
        // An object put under itself or under its own descendant would close a loop in the tree,
        // so such a pick leaves the step without a change.
        if (parent != some && !parent->IsDescendantOf(*some)) some->SetParent(parent);
        break;
      }
      case 6:
        some->SetParent(nullptr);
        break;
      case 7:
        scene.Destroy(*some);
        break;
    }
    // Only about one step in three runs a frame, so the lists are also compared while changes and
    // destructions still wait for one.
    if (Roll(3) == 0) scene.Frame(0.016f);
  }

  Scene scene;
  std::mt19937 random{20270101};
  std::vector<Ref<GameObject>> objects;
};

}  // namespace

TEST_F(DrawablesTest, ReadAsAWalkOfTheTreeAfterEveryKindOfChange) {
  for (int step = 0; step < 3000; ++step) {
    Step();
    ASSERT_EQ(Kept(scene), Walked(scene)) << "after step " << step;
  }
}

TEST_F(DrawablesTest, ClonesAtTheEndOfTheTreeFollowInLaunchOrder) {
  GameObject& packet = scene.CreateObject("packet");
  packet.SetActive(false);
  packet.SetRecyclesClones(true);
  packet.AddComponent<SpriteRenderer>();
  scene.CreateObject("label", &packet).AddComponent<Canvas>();
  std::vector<Ref<GameObject>> flying;
  for (int round = 0; round < 200; ++round) {
    GameObject& clone = scene.Instantiate(packet, {0, 0});
    clone.SetActive(true);
    flying.emplace_back(clone);
    // The index grows with each landing (round 0 takes clone 0, round 3 takes 1, 6 takes 3, 9
    // takes 4), so no clone is destroyed twice and the dereferenced Ref is still alive.
    if (round % 3 == 0) scene.Destroy(*flying[size_t(round) / 2]);  // landings, out of order
    scene.Frame(0.016f);
    ASSERT_EQ(Kept(scene), Walked(scene)) << "after round " << round;
  }
}

#include "platform/Scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

#include "platform/physics/Collider2D.h"

namespace engine {

namespace {

Scene* g_current = nullptr;

// Gives the class name for log lines, falling back to the raw typeid name when demangling fails. A
// leading "engine::", eight characters, is cut, so engine::Collider2D is logged as Collider2D.
std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // The demangler returns a malloc'd buffer that the caller must free; on failure it is null,
  // which free accepts.
  std::free(demangled);
  if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
  return name;
}

}  // namespace

const HandleTable* ActiveHandles() {
  return g_current != nullptr ? &g_current->handles() : nullptr;
}

Scene::Scene() {
  // Refs find their table through the one global pointer, so two scenes could not both resolve
  // theirs. Throwing leaves g_current with the first scene, since a scene that failed to construct
  // runs no destructor.
  if (g_current != nullptr) throw std::logic_error("only one scene may exist at a time");
  g_current = this;
}

Scene::~Scene() {
  tearingDown_ = true;
  // Objects created by OnDestroy callbacks are torn down too, a few rounds at most.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    // Moved out first, so that whatever a callback creates at the top level lands in the emptied
    // roots_ and waits for the next round instead of growing the list being walked.
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(roots_);
    roots_.clear();
    for (auto& object : doomed) DestroyTree(*object, object->activeInHierarchy_);
    // Handles go only after the whole round's OnDestroy calls, which can therefore still resolve
    // refs to one another. The memory is freed when doomed leaves scope.
    for (auto& object : doomed) ReleaseTree(*object);
  }
  // Top-level objects still appearing in the eighth round are freed here without OnDestroy.
  roots_.clear();
  g_current = nullptr;
}

Scene* Scene::Current() {
  return g_current;
}

// Turns whatever a hook throws into a log line. Callers set awoken_, live_ or started_ before
// calling, so a hook that throws still counts as delivered and is not retried.
template <class F>
void Scene::Invoke(Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportFailure(component, hook, error.what());
  } catch (...) {
    ReportFailure(component, hook, "unknown exception");
  }
}

// A Require that fails in an Update might read: Error in Mover.Update on "Ship": missing target.
void Scene::ReportFailure(Component& component, const char* hook, const char* what) {
  log_.Write("Error in " + TypeName(component) + "." + hook + " on \"" +
             component.gameObject().name() + "\": " + what);
}

// ---- creation -------------------------------------------------------------------------

void Scene::Register(GameObject& object) {
  object.handle_ = handles_.Allocate(&object);
}

// Refilled clones pass through here again, because the handles of their previous life were
// released when they were destroyed.
void Scene::Register(Component& component, GameObject& owner) {
  component.owner_ = &owner;
  component.handle_ = handles_.Allocate(&component);
  component.serial_ = nextSerial_++;
}

void Scene::ReserveForDestroys(size_t more) {
  // Sized as objects are made, so that destroying them, many in one frame, allocates
  // nothing: a frame can destroy every object once.
  size_t objects = handles_.LiveCount() + more;
  for (std::vector<GameObject*>* scratch : {&dueScratch_, &doomedScratch_, &parentsScratch_})
    if (scratch->capacity() < objects) scratch->reserve(2 * objects);
  if (pendingDestroy_.capacity() < objects) pendingDestroy_.reserve(2 * objects);
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject* parent) {
  return parent != nullptr ? parent->children_ : roots_;
}

// Activation comes last, when the parent link, the sibling list and the hooked counts are all in
// place, because Awake may already walk the tree. Under an inactive parent, or with its own flag
// off, the object stays asleep until Activate reaches it.
void Scene::Insert(std::unique_ptr<GameObject> object, GameObject* parent) {
  ReserveForDestroys();
  GameObject& inserted = *object;
  inserted.parent_ = parent;
  SiblingsOf(parent).push_back(std::move(object));
  // A clone arrives with the count of its whole subtree, which the new ancestors must gain; a
  // newly created object adds 0.
  inserted.AddToAncestors(inserted.hookedInSubtree_);
  if (inserted.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_)) Activate(inserted);
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  // The constructor is private and Scene is a friend, so make_unique could not call it.
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  Register(*object);
  GameObject& created = *object;
  Insert(std::move(object), parent);
  return created;
}

void Scene::CopyObjectFields(GameObject& copy, const GameObject& original) {
  Register(copy);
  remapScratch_.emplace_back(original.handle_, copy.handle_);
  copy.tag_ = original.tag_;
  copy.activeSelf_ = original.activeSelf_;
  copy.localPosition_ = original.localPosition_;
  copy.localScale_ = original.localScale_;
  copy.localRotation_ = original.localRotation_;
  copy.rotationCos_ = original.rotationCos_;
  copy.rotationSin_ = original.rotationSin_;
  copy.hookedInSubtree_ = original.hookedInSubtree_;
  // A template inside a cloned level recycles as its original does; its spares stay its own.
  copy.recyclesClones_ = original.recyclesClones_;
}

std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original) {
  std::unique_ptr<GameObject> copy(new GameObject(*this, original.name_));
  CopyObjectFields(*copy, original);
  copy->components_.reserve(original.components_.size());
  copy->componentKeys_ = original.componentKeys_;
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> cloned = component->Clone();
    Register(*cloned, *copy);
    remapScratch_.emplace_back(component->handle_, cloned->handle_);
    clonedScratch_.push_back(cloned.get());
    copy->components_.push_back(std::move(cloned));
  }
  copy->children_.reserve(original.children_.size());
  for (const auto& childObject : original.children_) {
    std::unique_ptr<GameObject> childCopy = CloneTree(*childObject);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

// Rewrites the refs held by the cloned components through the recorded pairs, sorted by slot index
// for binary search. A ref to something outside the tree has no pair and keeps pointing where the
// original's does.
void Scene::RemapClonedRefs() {
  auto byOriginal = [](const auto& a, const auto& b) { return a.first.index < b.first.index; };
  std::sort(remapScratch_.begin(), remapScratch_.end(), byOriginal);

  class Remapper : public RefVisitor {
   public:
    explicit Remapper(const std::vector<std::pair<HandleId, HandleId>>& map) : map_(map) {}
    void Visit(HandleId& id) override {
      auto it = std::lower_bound(
          map_.begin(), map_.end(), std::make_pair(id, HandleId{}),
          [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
      // The search compares slot indexes only, so the full comparison must check the generation: a
      // stale ref {7, 1} is left alone when the tree's object in slot 7 is {7, 2}.
      if (it != map_.end() && it->first == id) id = it->second;
    }

   private:
    const std::vector<std::pair<HandleId, HandleId>>& map_;
  } remapper(remapScratch_);

  for (Component* component : clonedScratch_) component->VisitRefs(remapper);
}

// Registered in the order CloneTree registers, so that handles and serials come out as a
// fresh clone's would.
void Scene::RefillTree(GameObject& copy, const GameObject& original) {
  CopyObjectFields(copy, original);
  copy.name_ = original.name_;
  copy.activeInHierarchy_ = false;
  // ReleaseTree left this set on the whole spare. Still set, it would make FlushDestroys ignore a
  // destroy request for the clone, and RemoveDoomed would sweep it out along with a sibling.
  copy.destroying_ = false;
  for (size_t i = 0; i < copy.components_.size(); ++i) {
    Component& component = *copy.components_[i];
    const Component& from = *original.components_[i];
    // Component's assignment leaves the owner, handle and lifecycle flags alone, so those of the
    // previous life are replaced below. With awoken_ or started_ still true, Awake or Start would
    // be skipped.
    component.AssignFrom(from);
    component.awoken_ = false;
    component.live_ = false;
    component.started_ = false;
    Register(component, copy);
    remapScratch_.emplace_back(from.handle_, component.handle_);
    clonedScratch_.push_back(&component);
  }
  for (size_t i = 0; i < copy.children_.size(); ++i)
    RefillTree(*copy.children_[i], *original.children_[i]);
}

namespace {

// Same classes in the same places all the way down, each able to be refilled in place.
bool FitsTemplate(const GameObject& spare, const GameObject& original) {
  // Counts are compared first because the loops below, and RefillTree after them, use one index
  // for both trees.
  if (spare.componentCount() != original.componentCount() ||
      spare.childCount() != original.childCount())
    return false;
  for (size_t i = 0; i < spare.componentCount(); ++i) {
    const Component& component = spare.component(i);
    if (component.typeKey() != original.component(i).typeKey() || !component.reassignable())
      return false;
  }
  for (size_t i = 0; i < spare.childCount(); ++i) {
    if (!FitsTemplate(spare.child(i), original.child(i))) return false;
  }
  return true;
}

}  // namespace

// Refills the first spare, from the back, that still fits. Those that do not, say because the
// template has gained a component since, are freed on the way. Null tells CloneDetached to build a
// fresh tree.
std::unique_ptr<GameObject> Scene::TakeSpareClone(const GameObject& original) {
  auto& spares = original.spareClones_;
  while (!spares.empty()) {
    std::unique_ptr<GameObject> spare = std::move(spares.back());
    spares.pop_back();
    if (FitsTemplate(*spare, original)) {
      RefillTree(*spare, original);
      return spare;
    }
  }
  return nullptr;
}

// Room for every clone to come back, made while cloning allocates anyway, so that a
// frame where many land and none is launched does not.
void Scene::MakeRoomForSpare(const GameObject& original) {
  auto& spares = original.spareClones_;
  // Only fresh clones are counted, as a refilled one already has its place. Doubling spreads the
  // cost: at capacity 4 the fifth clone reserves 8.
  const size_t needed = ++original.clonesMade_;
  if (spares.capacity() < needed) spares.reserve(std::max(needed, 2 * spares.capacity()));
}

void Scene::AddSpareClones(const GameObject& original, size_t count, GameObject* under) {
  if (!original.recyclesClones_) return;
  auto& spares = original.spareClones_;
  const size_t first = spares.size();
  const size_t handlesBefore = handles_.LiveCount();
  for (size_t i = 0; i < count; ++i) {
    MakeRoomForSpare(original);
    spares.push_back(CloneTree(original));
  }
  // Sized as if every spare, these and those made before, were in play at once.
  const size_t handlesEach = count > 0 ? (handles_.LiveCount() - handlesBefore) / count : 0;
  ReserveForDestroys(handlesEach * first);
  handles_.ReserveMore(handlesEach * spares.size());
  for (size_t i = first; i < spares.size(); ++i) {
    // As a destroyed clone comes back: out of the handle table, refilled when taken.
    ReleaseTree(*spares[i]);
    spares[i]->clonedFrom_ = original.handle_;
  }
  std::vector<std::unique_ptr<GameObject>>& siblings = SiblingsOf(under);
  siblings.reserve(siblings.size() + spares.size());
  remapScratch_.clear();
  clonedScratch_.clear();
}

// Takes ownership: the object either joins its template's spares or is freed on return. Objects
// not made from a recycling template have a null clonedFrom_, which resolves to null just as a
// destroyed template does. A clone whose components or children were changed no longer fits and is
// freed too.
void Scene::Retire(std::unique_ptr<GameObject> object) {
  auto* original = static_cast<GameObject*>(handles_.Resolve(object->clonedFrom_));
  if (original == nullptr || !original->recyclesClones_ || tearingDown_) return;
  if (FitsTemplate(*object, *original)) original->spareClones_.push_back(std::move(object));
}

void Scene::RemoveDoomed(std::vector<std::unique_ptr<GameObject>>& siblings) {
  size_t kept = 0;
  for (auto& object : siblings) {
    if (object->destroying_) {
      Retire(std::move(object));
    } else {
      // Survivors close up in their old order: of A, B and C with B doomed, C moves to slot 1 and
      // the erase below drops the tail from slot 2.
      if (&siblings[kept] != &object) siblings[kept] = std::move(object);
      ++kept;
    }
  }
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(kept), siblings.end());
}

std::unique_ptr<GameObject> Scene::CloneDetached(const GameObject& original) {
  // Two passes: copy the tree recording original -> clone, then rewrite the refs that
  // point inside it. No callback runs until the clone is inserted.
  remapScratch_.clear();
  clonedScratch_.clear();
  std::unique_ptr<GameObject> clone = TakeSpareClone(original);
  if (clone == nullptr) {
    clone = CloneTree(original);
    if (original.recyclesClones_) MakeRoomForSpare(original);
  }
  // Only the root of the clone records its template, so a spare is always kept and refilled as a
  // whole tree.
  clone->clonedFrom_ = original.recyclesClones_ ? original.handle_ : HandleId{};
  // Waits until the whole tree exists, since a ref may point to a node copied after its holder.
  RemapClonedRefs();
  remapScratch_.clear();
  clonedScratch_.clear();
  return clone;
}

// Puts the clone at the top level with the original's world position and rotation; the scale
// remains the copied local one. A world matrix with a = 0 and b = 1 gives 90 degrees.
GameObject& Scene::Instantiate(const GameObject& original) {
  Affine2 world = original.localToWorld();
  float degrees = std::atan2(world.b, world.a) * 180.0f / std::numbers::pi_v<float>;
  return Instantiate(original, world.Translation(), degrees);
}

// The copied local transform is kept and now applies relative to the given parent.
GameObject& Scene::Instantiate(const GameObject& original, GameObject& parent) {
  std::unique_ptr<GameObject> clone = CloneDetached(original);
  GameObject& result = *clone;
  Insert(std::move(clone), &parent);
  return result;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec2 position, float rotation) {
  std::unique_ptr<GameObject> clone = CloneDetached(original);
  // Placed before insertion, so that Awake already sees where the clone stands.
  clone->localPosition_ = position;
  clone->SetLocalRotation(rotation);
  GameObject& result = *clone;
  Insert(std::move(clone), nullptr);
  return result;
}

// ---- activity -------------------------------------------------------------------------

void Scene::Activate(GameObject& object) {
  // Set before any callback, so that hooks see the object as active and Wake lets its components
  // go live.
  object.activeInHierarchy_ = true;
  // Indexes, not iterators: callbacks may add components and children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // a callback deactivated it
    Wake(*object.components_[i]);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.activeInHierarchy_) return;
    GameObject& childObject = *object.children_[i];
    // A child that a callback has already activated, such as one created in Awake above, is
    // skipped here.
    if (childObject.activeSelf_ && !childObject.activeInHierarchy_) Activate(childObject);
  }
}

// Lowers the flag first, then sends OnDisable to this object's live components before going down
// the tree. The children's activeSelf_ is untouched, so a later Activate brings back the ones that
// were on.
void Scene::Deactivate(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (object.activeInHierarchy_) return;  // a callback activated it again
    Component& component = *object.components_[i];
    if (component.live_) MakeDead(component);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (object.activeInHierarchy_) return;
    GameObject& childObject = *object.children_[i];
    if (childObject.activeInHierarchy_) Deactivate(childObject);
  }
}

void Scene::Wake(Component& component) {
  if (!component.awoken_) {
    component.awoken_ = true;
    Invoke(component, "Awake", [&] { component.Awake(); });
  }
  // Awake is delivered even to a disabled component; OnEnable is not. The state is read after
  // Awake, which may have disabled the component, deactivated its object or already made it live.
  if (component.enabled_ && !component.live_ && component.owner_->activeInHierarchy_)
    MakeLive(component);
}

void Scene::MakeLive(Component& component) {
  component.live_ = true;
  if (component.hooks_ != 0) dispatchDirty_ = true;
  drawables_.OnLive(component);
  if (!component.started_) pendingStart_.emplace_back(component);
  Invoke(component, "OnEnable", [&] { component.OnEnable(); });
}

void Scene::MakeDead(Component& component) {
  component.live_ = false;
  if (component.hooks_ != 0) dispatchDirty_ = true;
  drawables_.OnDead(component);
  Invoke(component, "OnDisable", [&] { component.OnDisable(); });
}

// ---- lookup ---------------------------------------------------------------------------

namespace {

// Pre-order over active objects; `visit` returns true to stop.
template <class F>
bool VisitActive(GameObject& object, F& visit) {
  // An inactive object ends the walk for its whole subtree, so the lookups below do not report
  // what lies under it.
  if (!object.activeInHierarchy()) return false;
  if (visit(object)) return true;
  for (size_t i = 0; i < object.childCount(); ++i) {
    if (VisitActive(object.child(i), visit)) return true;
  }
  return false;
}

}  // namespace

// Returns the first match in hierarchy order, parents before their children, or null when no
// active object has the name.
GameObject* Scene::Find(std::string_view name) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& object) {
    if (object.name() != name) return false;
    found = &object;
    return true;
  };
  for (const auto& root : roots_) {
    if (VisitActive(*root, visit)) break;
  }
  return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto visit = [&](GameObject& object) {
    if (object.tag() == tag) found.push_back(&object);
    // Returning false keeps the walk going, so every active match is collected.
    return false;
  };
  for (const auto& root : roots_) VisitActive(*root, visit);
  return found;
}

// ---- frame ----------------------------------------------------------------------------

void Scene::Frame(float unscaledSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point begin = Clock::now();
  if (input_.focusLost()) preferences_.Flush();
  time_.BeginFrame(unscaledSeconds);
  // Steps before the hooks, so that this frame's trigger events and Updates see the bodies already
  // moved.
  physics_.Step(time_.deltaTime());
  const Clock::time_point stepped = Clock::now();
  DeliverTriggerEvents();
  RunStarts();
  ui_.Process(input_);
  RunDispatch(kHookUpdate);
  RunDispatch(kHookLateUpdate);
  // Last, because the dispatch lists hold raw pointers that must stay valid through both passes.
  FlushDestroys();
  const Clock::time_point end = Clock::now();
  lastFrameCost_.physics = std::chrono::duration<double>(stepped - begin).count();
  lastFrameCost_.logic = std::chrono::duration<double>(end - stepped).count();
  lastFrameCost_.drawing = 0;
}

// Runs at least one frame and at most speed_, and returns how many ran. At speed 3, a quit
// requested during the second frame makes it return 2.
int Scene::DisplayFrame(float unscaledSeconds, const std::function<void()>& afterEach) {
  int frames = 0;
  do {
    if (frames > 0) input_.HoldForNextFrame();
    Frame(unscaledSeconds);
    ++frames;
    if (afterEach) afterEach();
  } while (frames < speed_ && !quitRequested_);
  return frames;
}

void Scene::SetSpeed(int framesPerDisplay) {
  speed_ = std::clamp(framesPerDisplay, 1, kMaxSpeed);
}

void Scene::DeliverTriggerEvents() {
  const std::vector<TriggerEvent>& events = physics_.events();
  for (size_t i = 0; i < events.size(); ++i) {
    const TriggerEvent& event = events[i];
    Collider2D* first = event.first.Get();
    Collider2D* second = event.second.Get();
    // An enter needs both colliders. An exit still reaches the survivor, with null in place of the
    // destroyed one.
    if (event.begin && (first == nullptr || second == nullptr)) continue;
    if (first != nullptr) DeliverTrigger(first->gameObject(), event.begin, second);
    if (second != nullptr) DeliverTrigger(second->gameObject(), event.begin, first);
  }
}

void Scene::DeliverTrigger(GameObject& object, bool begin, Collider2D* other) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    // Read for each component in turn, since an earlier hook in this loop may have disabled a
    // later one.
    if (!component.live_) continue;
    if (begin) {
      Invoke(component, "OnTriggerEnter2D", [&] { component.OnTriggerEnter2D(*other); });
    } else {
      Invoke(component, "OnTriggerExit2D", [&] { component.OnTriggerExit2D(other); });
    }
  }
}

void Scene::RunStarts() {
  // Start may create or enable more components; they start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* component = pendingStart_[i].Get();
    // An entry that is not live is simply dropped: started_ is still false, so MakeLive queues the
    // component again when it comes back.
    if (component == nullptr || component->started_ || !component->live_) continue;
    component->started_ = true;
    Invoke(*component, "Start", [&] { component->Start(); });
  }
  pendingStart_.clear();
}

void Scene::RebuildDispatchLists() {
  // Room for every live object and component, with as much again to spare, so that the
  // lists, rebuilt whenever a packet is made or gone, seldom grow. Never while a pass
  // walks them: this runs before the pass.
  const size_t live = handles_.LiveCount();
  for (std::vector<Component*>* list : {&updateList_, &lateUpdateList_}) {
    list->clear();
    if (list->capacity() < live) list->reserve(2 * live);
  }
  for (const auto& root : roots_) CollectDispatch(*root);
  dispatchDirty_ = false;
}

// Collects each object's components in attach order and then its children, so hooks run in
// hierarchy order. A zero count prunes a subtree without visiting it.
void Scene::CollectDispatch(GameObject& object) {
  if (!object.activeInHierarchy_ || object.hookedInSubtree_ == 0) return;
  for (const auto& component : object.components_) {
    if (!component->live_) continue;
    if (component->hooks_ & kHookUpdate) updateList_.push_back(component.get());
    if (component->hooks_ & kHookLateUpdate) lateUpdateList_.push_back(component.get());
  }
  for (const auto& childObject : object.children_) CollectDispatch(*childObject);
}

void Scene::RunDispatch(uint8_t hook) {
  // Checked before each pass, so LateUpdate uses lists that reflect what Update created or
  // switched off.
  if (dispatchDirty_) RebuildDispatchLists();
  // The list does not change during the pass: creations and removals only mark it dirty,
  // and nothing is freed before the end of the frame.
  const std::vector<Component*>& list = hook == kHookUpdate ? updateList_ : lateUpdateList_;
  for (Component* component : list) {
    // A component made live during Update may already be in the LateUpdate list, but it waits for
    // the next frame's RunStarts before getting either hook.
    if (!component->live_ || !component->started_) continue;
    if (hook == kHookUpdate) {
      Invoke(*component, "Update", [component] { component->Update(); });
    } else {
      Invoke(*component, "LateUpdate", [component] { component->LateUpdate(); });
    }
  }
}

// ---- destruction ----------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (!(delaySeconds > 0)) delaySeconds = 0;  // also catches NaN
  // Only queues the request, so the object stays usable for now; with no delay it falls due at the
  // next flush.
  pendingDestroy_.push_back({Ref<GameObject>(object), time_.time() + delaySeconds});
}

void Scene::FlushDestroys() {
  // Destroys requested by OnDestroy callbacks of this flush are flushed too.
  for (int round = 0; round < 16; ++round) {
    const double now = time_.time();
    dueScratch_.clear();
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& pending) {
      GameObject* object = pending.object.Get();
      if (object == nullptr) return true;
      // The tiny slack counts a due time that rounding left just past now as reached.
      if (pending.dueTime > now + 1e-9) return false;
      if (!object->destroying_) {
        // Marking drops repeated requests for the same object and is what the ancestor check below
        // reads.
        object->destroying_ = true;
        dueScratch_.push_back(object);
      }
      return true;
    });
    // Normally ends the flush. Requests still arriving after sixteen rounds stay queued for the
    // next frame.
    if (dueScratch_.empty()) return;

    // Objects under another doomed object go with it.
    std::vector<GameObject*>& doomed = doomedScratch_;
    doomed.clear();
    for (GameObject* object : dueScratch_) {
      bool underDoomed = false;
      for (GameObject* o = object->parent_; o != nullptr && !underDoomed; o = o->parent_)
        underDoomed = o->destroying_;
      // If a parent and its child are both due, only the parent is kept: its DestroyTree reaches
      // the child, which would otherwise get OnDestroy twice.
      if (!underDoomed) doomed.push_back(object);
    }
    // Runs for all doomed objects before any handle is released, so their callbacks can still
    // reach each other.
    for (GameObject* object : doomed) DestroyTree(*object, object->activeInHierarchy_);

    std::vector<GameObject*>& parents = parentsScratch_;
    parents.clear();
    bool fromRoots = false;
    for (GameObject* object : doomed) {
      ReleaseTree(*object);
      if (object->hookedInSubtree_ != 0) dispatchDirty_ = true;
      // Done while the parent links still stand. The object's own count is left intact, and
      // CopyObjectFields overwrites it if the object is refilled.
      object->AddToAncestors(-object->hookedInSubtree_);
      if (object->parent_ == nullptr) {
        fromRoots = true;
      } else if (std::find(parents.begin(), parents.end(), object->parent_) == parents.end()) {
        parents.push_back(object->parent_);
      }
    }
    // One pass per container, so that many destroys among many siblings stay linear.
    for (GameObject* parent : parents) RemoveDoomed(parent->children_);
    if (fromRoots) RemoveDoomed(roots_);
  }
}

void Scene::DestroyTree(GameObject& object, bool disable) {
  // Children before parents; the whole subtree is disabled before anything is destroyed.
  auto disableAll = [&](auto& self, GameObject& node) -> void {
    for (size_t i = 0; i < node.children_.size(); ++i) self(self, *node.children_[i]);
    node.activeInHierarchy_ = false;
    for (size_t i = 0; i < node.components_.size(); ++i) {
      Component& component = *node.components_[i];
      if (component.live_) MakeDead(component);
    }
  };
  auto destroyAll = [&](auto& self, GameObject& node) -> void {
    for (size_t i = 0; i < node.children_.size(); ++i) self(self, *node.children_[i]);
    for (size_t i = 0; i < node.components_.size(); ++i) {
      Component& component = *node.components_[i];
      // Pairs OnDestroy with Awake: a component that was never woken gets neither.
      if (component.awoken_) Invoke(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
  };
  // An object that is already inactive has had its OnDisable calls, so only OnDestroy remains.
  if (disable) disableAll(disableAll, object);
  destroyAll(destroyAll, object);
}

// Makes refs to the whole subtree resolve to null while its memory still stands; freeing or
// keeping the objects is left to the caller.
void Scene::ReleaseTree(GameObject& object) {
  for (const auto& childObject : object.children_) ReleaseTree(*childObject);
  for (const auto& component : object.components_) handles_.Release(component->handle_);
  handles_.Release(object.handle_);
  object.destroying_ = true;
}

}  // namespace engine

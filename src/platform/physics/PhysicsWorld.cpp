/*
 * Keeps a registry of trigger colliders and turns their motion into touch-begin and touch-end
 * events, one sorted batch per Step. A collider whose object has a registered body is a mover, any
 * other is a static; each kind lives in parallel arrays sharing one index, which the collider
 * keeps in its proxy_. A Step moves the bodies, places the shapes, rebuilds the static grid if it
 * is out of date, tests the movers and compares the contacts found with those of the step before.
 * Contacts of all movers share one vector, each mover owning a range of it, so contacts_ must stay
 * as the last step left it until the last mover is tested.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Exact, with no tolerance, so that the smallest change of a polygon reaches the static grid. The
// counts must be found equal first: just that many vertices are compared, and slots past the count
// may differ.
bool SameShape(const WorldShape& a, const WorldShape& b) {
  if (a.center != b.center || a.radius != b.radius || a.vertexCount != b.vertexCount) return false;
  return std::equal(a.vertices.begin(), a.vertices.begin() + a.vertexCount, b.vertices.begin());
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  touchMask_.fill(kAllLayers);
}

// Both directions are written, so a pair gets the same answer whichever side asks. Layers wrap
// into 0 to 31 instead of failing: 33 & 31 is 1.
void PhysicsWorld::SetLayersTouch(int layerA, int layerB, bool touch) {
  layerA &= 31;
  layerB &= 31;
  if (touch) {
    touchMask_[layerA] |= 1u << layerB;
    touchMask_[layerB] |= 1u << layerA;
  } else {
    touchMask_[layerA] &= ~(1u << layerB);
    touchMask_[layerB] &= ~(1u << layerA);
  }
  // The movers' near lists were gathered under the old mask; a new generation makes InsideNearBox
  // refuse them.
  ++nearGeneration_;
}

// ---- membership -----------------------------------------------------------------------

PhysicsWorld::Identity PhysicsWorld::MakeIdentity(Collider2D& collider, uint64_t id) {
  // The id is new for each registration while the serial is the collider's own. Contacts and event
  // order therefore go by id, and query results by serial.
  return {id, &collider, Ref<Collider2D>(collider), collider.serial(), 1u << collider.layer()};
}

// Copies what placing a circle needs, so that a step need not read the collider. A polygon is
// still placed through its collider, which holds the vertices. This overwrites mover.layer, so a
// caller that keeps moversOnLayer_ must take the old layer off first.
void PhysicsWorld::CopyLocalShape(const Collider2D& collider, Mover& mover) {
  mover.layer = static_cast<uint8_t>(collider.layer());
  mover.circle = collider.isCircle();
  mover.localOffset = collider.offset();
  mover.localRadius = collider.radius();
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
  if (collider.proxy_.registered()) return;
  Rigidbody2D* body = collider.gameObject().GetComponent<Rigidbody2D>();
  // A body not registered yet counts as no body, so the collider starts as a static; AddBody
  // attaches it again later.
  if (body != nullptr && !body->slot_.registered()) body = nullptr;
  const Identity identity = MakeIdentity(collider, nextProxyId_++);
  const WorldShape shape = collider.ComputeWorldShape();
  collider.proxy_.moving = body != nullptr;
  if (body == nullptr) {
    collider.proxy_.index = static_cast<int32_t>(statics_.size());
    statics_.push_back(identity);
    staticShapes_.push_back(shape);
    StaticFrame frame{};
    frame.object = &collider.gameObject();
    staticFrames_.push_back(frame);
    staticSetChanged_ = true;
    return;
  }
  Mover mover{};
  mover.object = &collider.gameObject();
  mover.bodySlot = static_cast<uint32_t>(body->slot_.index);
  CopyLocalShape(collider, mover);
  mover.sweptBox = shape.Bounds();
  collider.proxy_.index = static_cast<int32_t>(movers_.size());
  ++moversOnLayer_[mover.layer];
  movers_.push_back(mover);
  moverIds_.push_back(identity);
  moverShapes_.push_back(shape);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  if (!collider.proxy_.registered()) return;
  const auto index = static_cast<uint32_t>(collider.proxy_.index);
  if (collider.proxy_.moving) {
    // Its own contacts end now; contacts owned by others end in their next diff.
    const Mover& mover = movers_[index];
    const Identity& identity = moverIds_[index];
    // The layer counts tell FindContacts which layers hold movers, so each add, removal and layer
    // change must keep them exact.
    --moversOnLayer_[mover.layer];
    for (uint32_t c = mover.contactStart; c < mover.contactStart + mover.contactCount; ++c) {
      const Contact& contact = contacts_[c];
      // Time 0 and group 0 sort these ends ahead of anything else at the start of the next step.
      // They are queued because the mover, and with it its contact range, is gone by then.
      pendingEnds_.push_back(
          {0, 0, identity.id, contact.otherId, {false, identity.self, contact.other}});
    }
    // The last entry fills the hole and its collider is told the new index: removing 2 of 5 puts
    // entry 4 into slot 2. All parallel arrays must move together, and the order of entries is not
    // kept.
    if (index + 1 != movers_.size()) {
      movers_[index] = movers_.back();
      moverIds_[index] = moverIds_.back();
      moverShapes_[index] = moverShapes_.back();
      moverIds_[index].collider->proxy_.index = static_cast<int32_t>(index);
    }
    movers_.pop_back();
    moverIds_.pop_back();
    moverShapes_.pop_back();
  } else {
    if (index + 1 != statics_.size()) {
      statics_[index] = statics_.back();
      staticShapes_[index] = staticShapes_.back();
      staticFrames_[index] = staticFrames_.back();
      statics_[index].collider->proxy_.index = static_cast<int32_t>(index);
    }
    statics_.pop_back();
    staticShapes_.pop_back();
    staticFrames_.pop_back();
    // The swap may have renumbered a static, and both the grid and the near lists name statics by
    // index, so the next step has to compare the set before using them.
    staticSetChanged_ = true;
  }
  collider.proxy_.index = -1;
  collider.proxy_.moving = false;
}

// Expects a registered collider, as the index is used unchecked. Serves changes of layer as well
// as of shape, which is why the layer bit is written again too.
void PhysicsWorld::ShapeChanged(Collider2D& collider) {
  const auto index = static_cast<uint32_t>(collider.proxy_.index);
  const WorldShape shape = collider.ComputeWorldShape();
  if (collider.proxy_.moving) {
    moverIds_[index].layerBit = 1u << collider.layer();
    // Taken off the old layer before CopyLocalShape overwrites it, and counted on the new one
    // after.
    --moversOnLayer_[movers_[index].layer];
    CopyLocalShape(collider, movers_[index]);
    ++moversOnLayer_[movers_[index].layer];
    movers_[index].sweptBox = shape.Bounds();
    movers_[index].nearGeneration = 0;  // its layer may have changed
    // The object's rotation and scale may be unchanged while the offset or radius is not; without
    // this RefreshMover would go on using the old linearOffset and worldRadius.
    movers_[index].frameKnown = false;
    moverShapes_[index] = shape;
  } else {
    statics_[index].layerBit = 1u << collider.layer();
    staticShapes_[index] = shape;
    staticFrames_[index].known = false;
    // Set even if just the layer changed, because the grid is built with the layer bits.
    staticGridDirty_ = true;
  }
}

// The slot is set before the colliders are attached again, since AddCollider looks at it to choose
// mover or static.
void PhysicsWorld::AddBody(Rigidbody2D& body) {
  if (body.slot_.registered()) return;
  body.slot_.index = static_cast<int32_t>(bodies_.size());
  bodies_.push_back({&body, &body.gameObject(), body.velocity_});
  ReattachColliders(body.gameObject());
}

// Fills the hole with the last body, then corrects the movers that named it by slot. With bodies 0
// to 4, removing 1 moves body 4 into slot 1, and its movers' bodySlot goes from 4 to 1; otherwise
// they would read past the end.
void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  if (!body.slot_.registered()) return;
  const auto slot = static_cast<uint32_t>(body.slot_.index);
  const auto last = static_cast<uint32_t>(bodies_.size() - 1);
  if (slot != last) {
    bodies_[slot] = bodies_[last];
    bodies_[slot].body->slot_.index = static_cast<int32_t>(slot);
    // The moved body's colliders follow it.
    GameObject& object = *bodies_[slot].object;
    for (size_t i = 0; i < object.componentCount(); ++i) {
      auto* collider = dynamic_cast<Collider2D*>(&object.component(i));
      if (collider == nullptr || !collider->proxy_.registered() || !collider->proxy_.moving)
        continue;
      Mover& mover = movers_[collider->proxy_.index];
      if (mover.bodySlot == last) mover.bodySlot = slot;
    }
  }
  bodies_.pop_back();
  // Cleared before the colliders are attached again, so that AddCollider no longer counts this
  // body and registers them as statics.
  body.slot_.index = -1;
  ReattachColliders(body.gameObject());
}

// MoveBodies and RefreshMover read this copy, not the body, so a change of velocity has no effect
// on the world until it is passed on here. Expects a registered body.
void PhysicsWorld::VelocityChanged(Rigidbody2D& body) {
  bodies_[body.slot_.index].velocity = body.velocity_;
}

void PhysicsWorld::ReattachColliders(GameObject& object) {
  // A collider that gains or loses its body becomes a different participant: its contacts
  // end and begin again under a new registration.
  for (size_t i = 0; i < object.componentCount(); ++i) {
    auto* collider = dynamic_cast<Collider2D*>(&object.component(i));
    if (collider == nullptr || !collider->proxy_.registered()) continue;
    RemoveCollider(*collider);
    AddCollider(*collider);
  }
}

// ---- step -----------------------------------------------------------------------------

namespace {

// A float's bits, to compare placings bit for bit (through memcpy: the web build's library
// has no std::bit_cast).
uint32_t Bits(float value) {
  // Unlike ==, bits tell 0 from -0 and find a NaN equal to itself, so an object with a NaN in its
  // transform does not look changed at each comparison.
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// How many elements ahead the loops over thousands of objects ask for their memory.
constexpr size_t kPrefetchAhead = 8;

// An object's transform sits in its first bytes (see GameObject).
void PrefetchTransform(const GameObject* object) {
  __builtin_prefetch(object);
  // A second hint 32 bytes on covers an object that straddles two cache lines: one starting at
  // byte 48 of a 64-byte line reaches into the next, where 48 + 32 = 80 falls.
  __builtin_prefetch(reinterpret_cast<const char*>(object) + 32);
}

}  // namespace

// The order matters. Bodies move first, since a static on a child object is carried along by its
// parent; statics are placed next, then the grid is built from their shapes, and contacts are
// searched last. The events stay readable until the next call clears them.
void PhysicsWorld::Step(float deltaSeconds) {
  events_.clear();
  // OrderEvents left ordered_ empty, so the swap hands over the ends queued since the last step
  // and lets both vectors keep their memory.
  ordered_.swap(pendingEnds_);
  pendingEnds_.clear();
  MoveBodies(deltaSeconds);
  RefreshStaticShapes();
  // A collider that leaves and comes back between two steps, or a packet's collider that
  // is static for a moment while its object goes, leaves the static set as it was.
  if (staticSetChanged_) {
    staticGridDirty_ = staticGridDirty_ || StaticSetChanged();
    staticSetChanged_ = false;
  }
  if (staticGridDirty_) RebuildStaticGrid();
  // RefreshMover derives each displacement from this, so it must be set before FindContacts.
  stepSeconds_ = deltaSeconds;
  FindContacts();
  OrderEvents();
}

// Adds velocity times time to each body's object. A root object's local position is its position
// in the world, so it takes the short way; a child has to go through its parent.
void PhysicsWorld::MoveBodies(float deltaSeconds) {
  if (deltaSeconds == 0) return;
  auto move = [&](const Body& body) {
    const Vec2 step = body.velocity * deltaSeconds;
    if (step.x == 0 && step.y == 0) return;
    GameObject& object = *body.object;
    if (object.parent() == nullptr) {
      object.SetLocalPosition(object.localPosition() + step);
    } else {
      object.SetPosition(object.position() + step);
    }
  };
  const size_t count = bodies_.size();
  // Splitting the loop spares a bounds test per element. With 20 bodies, 0 to 11 are moved while 8
  // to 19 are fetched, then 12 to 19 are moved; with 8 or fewer the first loop does not run. The
  // comparison keeps the unsigned subtraction from wrapping.
  const size_t ahead = count > kPrefetchAhead ? count - kPrefetchAhead : 0;
  size_t i = 0;
  for (; i < ahead; ++i) {
    PrefetchTransform(bodies_[i + kPrefetchAhead].object);
    move(bodies_[i]);
  }
  for (; i < count; ++i) move(bodies_[i]);
}

// Brings one mover's shape, displacement and swept box up to date. The displacement comes from the
// velocity, not from the change of position, so a jump made by setting the position is not swept
// along its way. For a circle on a root object whose rotation and scale are unchanged, just the
// translation is added to the kept offset.
[[gnu::always_inline]] inline void PhysicsWorld::RefreshMover(uint32_t m) {
  Mover& mover = movers_[m];
  mover.displacement = bodies_[mover.bodySlot].velocity * stepSeconds_;
  const GameObject& object = *mover.object;
  // Compared bit for bit: the kept sums are then exactly the ones a placing would do.
  auto same = [](float a, float b) { return Bits(a) == Bits(b); };
  if (mover.circle && object.parent() == nullptr && mover.frameKnown &&
      same(object.localRotationCos(), mover.frame[0]) &&
      same(object.localRotationSin(), mover.frame[1]) &&
      same(object.localScale().x, mover.frame[2]) && same(object.localScale().y, mover.frame[3])) {
    WorldShape& shape = moverShapes_[m];
    const Vec2 position = object.localPosition();
    shape.center = {mover.linearOffset.x + position.x, mover.linearOffset.y + position.y};
    shape.radius = mover.worldRadius;
  } else {
    PlaceMover(m);
  }
  mover.sweptBox = moverShapes_[m].Bounds().Swept(mover.displacement);
}

void PhysicsWorld::PlaceMover(uint32_t m) {
  Mover& mover = movers_[m];
  WorldShape& shape = moverShapes_[m];
  const GameObject& object = *mover.object;
  // Cleared first, so that polygons and circles on child objects leave it false and are placed in
  // full each step.
  mover.frameKnown = false;
  if (!mover.circle) {
    shape = moverIds_[m].collider->ComputeWorldShape();
    return;
  }
  const Affine2 world = object.localToWorld();
  PlaceCircleLinear(world, mover.localOffset, mover.localRadius, mover.linearOffset,
                    mover.worldRadius);
  shape.center = {mover.linearOffset.x + world.tx, mover.linearOffset.y + world.ty};
  shape.radius = mover.worldRadius;
  // A child also moves, turns and scales with its parents, which these four numbers do not show,
  // so the frame is kept for root objects alone.
  if (object.parent() == nullptr) {
    mover.frame = {object.localRotationCos(), object.localRotationSin(), object.localScale().x,
                   object.localScale().y};
    mover.frameKnown = true;
  }
}

PhysicsWorld::Transform PhysicsWorld::TransformOf(const GameObject& object) {
  const Vec2 position = object.localPosition(), scale = object.localScale();
  return {position.x,
          position.y,
          scale.x,
          scale.y,
          object.localRotationCos(),
          object.localRotationSin()};
}

// Compared bit for bit: the shape would be placed by the very same sums.
bool PhysicsWorld::SameFrame(const GameObject& object, const StaticFrame& frame) {
  // All six numbers must match, for the object itself and for its parent if it has one.
  auto same = [](const Transform& a, const Transform& b) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](float x, float y) { return Bits(x) == Bits(y); });
  };
  // The order of the tests matters: frame.parent is followed only once it equals the object's
  // present parent, so a pointer kept from an earlier step is not read after the object changed
  // parents. A parent that has since gained a parent of its own also fails, since its transform
  // alone no longer places the child.
  return frame.known && object.parent() == frame.parent && same(TransformOf(object), frame.own) &&
         (frame.parent == nullptr ||
          (frame.parent->parent() == nullptr && same(TransformOf(*frame.parent), frame.parents)));
}

// Finds the statics whose object or parent moved and places them again. Each is checked every
// step, because moving an object does not by itself mark the grid here.
void PhysicsWorld::RefreshStaticShapes() {
  const size_t count = statics_.size();
  for (size_t s = 0; s < count; ++s) {
    if (s + kPrefetchAhead < count) PrefetchTransform(staticFrames_[s + kPrefetchAhead].object);
    StaticFrame& frame = staticFrames_[s];
    const GameObject& object = *frame.object;
    if (SameFrame(object, frame)) continue;
    const Collider2D& collider = *statics_[s].collider;
    const GameObject* parent = object.parent();
    frame.parent = parent;
    frame.own = TransformOf(object);
    if (parent != nullptr) frame.parents = TransformOf(*parent);
    // The frame covers the object and one parent. With a deeper chain a grandparent could move
    // unnoticed, so such a static is placed anew each step.
    frame.known = parent == nullptr || parent->parent() == nullptr;
    WorldShape& shape = staticShapes_[s];
    if (collider.isCircle()) {
      Vec2 center;
      float radius = 0;
      PlaceCircle(object.localToWorld(), collider.offset(), collider.radius(), center, radius);
      // The grid is marked only if the placed circle really differs, as a rebuild also voids every
      // mover's near list.
      if (center != shape.center || radius != shape.radius) {
        shape.center = center;
        shape.radius = radius;
        staticGridDirty_ = true;
      }
    } else {
      const WorldShape now = collider.ComputeWorldShape();
      if (!SameShape(now, shape)) {
        shape = now;
        staticGridDirty_ = true;
      }
    }
  }
}

// Compares ids position by position, since the grid answers with indices into statics_. A static
// added at the end and removed again before the step leaves the list equal, while the same statics
// in another order count as changed.
bool PhysicsWorld::StaticSetChanged() const {
  if (staticGridIds_.size() != statics_.size()) return true;
  for (size_t s = 0; s < statics_.size(); ++s) {
    if (staticGridIds_[s] != statics_[s].id) return true;
  }
  return false;
}

void PhysicsWorld::RebuildStaticGrid() {
  staticBoxes_.clear();
  staticLayers_.clear();
  staticGridIds_.clear();
  for (size_t s = 0; s < statics_.size(); ++s) {
    staticBoxes_.push_back(staticShapes_[s].Bounds());
    staticLayers_.push_back(statics_[s].layerBit);
    staticGridIds_.push_back(statics_[s].id);
  }
  staticGrid_.Build(staticBoxes_, staticLayers_);
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Added after Build, so the grid does not know it. Its min is +infinity and its max -infinity,
  // so it overlaps no finite box, as a free slot of a near list requires.
  staticBoxes_.push_back({{kInfinity, kInfinity}, {-kInfinity, -kInfinity}});
  staticGridDirty_ = false;
  ++nearGeneration_;
}

// Boxes go in by mover index, so a query's answer is an index into movers_. The swept boxes must
// be refreshed first.
void PhysicsWorld::RebuildMovingGrid() {
  movingBoxes_.clear();
  for (const Mover& mover : movers_) movingBoxes_.push_back(mover.sweptBox);
  movingGrid_.Build(movingBoxes_);
}

// Looks through one mover's range of the last step's contacts, so it is valid until FindContacts
// swaps the vectors.
bool PhysicsWorld::HadContact(uint32_t prevStart, uint32_t prevCount, uint64_t otherId) const {
  for (uint32_t c = prevStart; c < prevStart + prevCount; ++c) {
    if (contacts_[c].otherId == otherId) return true;
  }
  return false;
}

// Sorts a pair into one of four outcomes: touching at the end of the step, left during it, passed
// through within it, or not touched at all. Just the first enters nextContacts_; the second leaves
// its exit time for DiffContacts, and the third writes both its events at once.
void PhysicsWorld::TestPair(const Side& a, const Side& b) {
  if (Overlaps(a.shape, b.shape)) {
    nextContacts_.push_back({b.identity.id, b.identity.self});
    return;
  }
  // The motion of `a` as seen from `b`: if `a` moved 3 to the right and `b` moved 1, `a` swept 2
  // past a `b` standing still.
  const Vec2 relative = a.displacement - b.displacement;
  // Without relative motion the pair stood the same way all step, so not touching now means not
  // touching at any time in it.
  if (relative.x == 0 && relative.y == 0) return;
  if (!SweptOverlaps(a.shape, relative, b.shape)) return;
  const TouchSpan span = SweptTouchSpan(a.shape, relative, b.shape);
  // It touched and left: a plain end.
  if (HadContact(a.prevStart, a.prevCount, b.identity.id)) {
    exitTimes_.push_back({b.identity.id, span.exit});
    return;
  }
  // Touched only in the middle of the move: a begin and an end in this step.
  const Identity& first = a.identity;
  const Identity& second = b.identity;
  // Begin is group 1 and end group 2, so a graze whose enter and exit are both 0.4 still tells its
  // begin first.
  ordered_.push_back({span.enter, 1, first.id, second.id, {true, first.self, second.self}});
  ordered_.push_back({span.exit, 2, first.id, second.id, {false, first.self, second.self}});
}

// Gives 0, the start of the step, when TestPair noted no time, as when the other collider was
// removed.
float PhysicsWorld::ExitTime(uint64_t otherId) const {
  for (const NotedTime& noted : exitTimes_) {
    if (noted.otherId == otherId) return noted.time;
  }
  return 0;
}

// Found only for a contact that begins, which is rare next to those that hold: the steps
// that test a pair need not pay for it.
float PhysicsWorld::EnterTime(const Side& side, const Contact& contact) const {
  const Collider2D* other = contact.other.Get();
  // A collider no longer registered has no shape here to sweep against.
  if (other == nullptr || !other->proxy_.registered()) return 0;
  const auto index = static_cast<uint32_t>(other->proxy_.index);
  const bool moving = other->proxy_.moving;
  const Vec2 relative = side.displacement - (moving ? movers_[index].displacement : Vec2{});
  // With no relative motion there is no moment of entry to find, as when a collider is enabled on
  // top of another; the begin counts from the start of the step.
  if (relative.x == 0 && relative.y == 0) return 0;
  return SweptTouchSpan(side.shape, relative, moving ? moverShapes_[index] : staticShapes_[index])
      .enter;
}

// Tells an end for each old contact not found again and a begin for each new one: from {5, 7} to
// {7, 9} gives an end for 5 and a begin for 9. The new contacts run from nextStart to the end of
// nextContacts_, so this must run before another mover adds its own.
void PhysicsWorld::DiffContacts(const Side& side, uint32_t nextStart) {
  const Identity& self = side.identity;
  const auto nextEnd = static_cast<uint32_t>(nextContacts_.size());
  for (uint32_t p = side.prevStart; p < side.prevStart + side.prevCount; ++p) {
    const Contact& old = contacts_[p];
    bool still = false;
    for (uint32_t n = nextStart; n < nextEnd && !still; ++n)
      still = nextContacts_[n].otherId == old.otherId;
    if (!still)
      ordered_.push_back(
          {ExitTime(old.otherId), 0, self.id, old.otherId, {false, self.self, old.other}});
  }
  for (uint32_t n = nextStart; n < nextEnd; ++n) {
    const Contact& now = nextContacts_[n];
    if (!HadContact(side.prevStart, side.prevCount, now.otherId))
      ordered_.push_back(
          {EnterTime(side, now), 1, self.id, now.otherId, {true, self.self, now.other}});
  }
}

// Whether the mover's near list still names every static its swept box can meet: the box must lie
// strictly within nearBox, and neither the grid nor the layer mask may have changed since.
bool PhysicsWorld::InsideNearBox(const Mover& mover) const {
  const Aabb& box = mover.sweptBox;
  const Aabb& around = mover.nearBox;
  // False for NaN too.
  return mover.nearGeneration == nearGeneration_ && box.min.x > around.min.x &&
         box.min.y > around.min.y && box.max.x < around.max.x && box.max.y < around.max.y;
}

[[gnu::always_inline]] inline void PhysicsWorld::TestStatics(Mover& mover, const Side& side,
                                                             uint32_t touches) {
  // A static has no displacement, and its previous range is left out because TestPair reads that
  // of the first side alone.
  auto test = [&](uint32_t other) { TestPair(side, {statics_[other], staticShapes_[other], {}}); };
  if (InsideNearBox(mover)) {
    // The grid would report just these, those whose boxes overlap.
    for (uint32_t n = 0; n < mover.nearCount; ++n) {
      if (staticBoxes_[mover.near[n]].Overlaps(mover.sweptBox)) test(mover.near[n]);
    }
    return;
  }
  const bool known = staticGrid_.NearBox(mover.sweptBox, mover.displacement, touches, mover.nearBox,
                                         mover.near, mover.nearCount, test);
  // 0 marks a near list that must not be used, so the next step asks the grid again.
  mover.nearGeneration = known ? nearGeneration_ : 0;
  for (uint32_t n = mover.nearCount; n < StaticGrid::kMaxNear; ++n) mover.near[n] = NoBox();
}

// Finds all contacts of one mover, reports what changed and stores its new range.
void PhysicsWorld::TestMover(uint32_t m, bool movingTouchMoving, uint32_t movingLayers) {
  Mover& mover = movers_[m];
  const Identity& self = moverIds_[m];
  const uint32_t prevStart = mover.contactStart;
  const uint32_t prevCount = mover.contactCount;
  const auto nextStart = static_cast<uint32_t>(nextContacts_.size());
  const uint32_t touches = touchMask_[mover.layer];
  // Exit times belong to the mover being tested; one left from the mover before could be taken for
  // this one's.
  exitTimes_.clear();
  const Side side{self, moverShapes_[m], mover.displacement, prevStart, prevCount};
  TestStatics(mover, side, touches);
  if (movingTouchMoving && (touches & movingLayers)) {
    movingGrid_.Query(mover.sweptBox, [&](uint32_t other) {
      // The lower registration owns a pair of two moving colliders.
      const Identity& identity = moverIds_[other];
      // Ids 4 and 9 are tested while 4 is at hand and skipped for 9, so a pair is neither tested
      // nor told twice.
      if (other == m || identity.id < self.id || !(touches & identity.layerBit)) return;
      TestPair(side, {identity, moverShapes_[other], movers_[other].displacement});
    });
  }
  const auto nextCount = static_cast<uint32_t>(nextContacts_.size()) - nextStart;
  // Still the one contact it had: nothing to tell.
  const bool same = prevCount == nextCount &&
                    (prevCount == 0 || (prevCount == 1 && contacts_[prevStart].otherId ==
                                                              nextContacts_[nextStart].otherId));
  if (!same) DiffContacts(side, nextStart);
  // This start counts in nextContacts_ and fits contacts_ after the swap that ends FindContacts;
  // the old range was copied above because it is lost here.
  mover.contactStart = nextStart;
  mover.contactCount = nextCount;
}

// The usual cases, kept short: no trigger near, before or now; or still well inside the
// one trigger it was in. The full test would find the same and tell nothing.
[[gnu::always_inline]] inline bool PhysicsWorld::KeepsItsContacts(uint32_t m) {
  // Looks at statics alone, so it serves steps in which no two movers can touch. When it returns
  // false it has changed nothing, and TestMover can start afresh; when true, it has already
  // carried the contact over.
  Mover& mover = movers_[m];
  if (mover.contactCount > 1 || !InsideNearBox(mover)) return false;
  // Those the grid would report. Both slots are read, a free one naming a box that
  // overlaps nothing, so that how many are near takes no branch.
  static_assert(StaticGrid::kMaxNear == 2);
  const bool first = staticBoxes_[mover.near[0]].Overlaps(mover.sweptBox);
  const bool second = staticBoxes_[mover.near[1]].Overlaps(mover.sweptBox);
  const uint32_t overlapping = uint32_t(first) + uint32_t(second);
  // Means something just when exactly one box overlaps; the counts compared next, with
  // contactCount at most 1, see to that.
  const uint32_t other = second ? mover.near[1] : mover.near[0];
  if (overlapping != mover.contactCount) return false;
  const auto nextStart = static_cast<uint32_t>(nextContacts_.size());
  if (overlapping == 1) {
    const Contact& had = contacts_[mover.contactStart];
    // An overlapping box is not enough: it must be the same static as before, and the shapes must
    // still touch at the end of the step.
    if (had.otherId != statics_[other].id || !Overlaps(moverShapes_[m], staticShapes_[other]))
      return false;
    nextContacts_.push_back(had);
  }
  // Written even with no contact, while contactCount stays right as it is.
  mover.contactStart = nextStart;
  return true;
}

void PhysicsWorld::FindContacts() {
  uint32_t movingLayers = 0;
  for (uint32_t layer = 0; layer < moversOnLayer_.size(); ++layer)
    movingLayers |= moversOnLayer_[layer] != 0 ? 1u << layer : 0u;
  bool movingTouchMoving = false;
  // layers & (layers - 1) drops the lowest set bit, so the loop visits just layers that hold
  // movers. With movers on 1 and 3 the mask is 0b1010, and touchMask_[1] and touchMask_[3] are
  // each tested against it; a layer that touches itself counts.
  for (uint32_t layers = movingLayers; layers != 0; layers &= layers - 1)
    movingTouchMoving = movingTouchMoving || (touchMask_[std::countr_zero(layers)] & movingLayers);
  const auto count = static_cast<uint32_t>(movers_.size());
  const uint32_t ahead = count > kPrefetchAhead ? count - uint32_t(kPrefetchAhead) : 0;
  // Pairs of moving colliders need every mover placed first; otherwise each is placed just
  // before its test, in one pass.
  if (movingTouchMoving) {
    for (uint32_t m = 0; m < count; ++m) {
      if (m < ahead) PrefetchTransform(movers_[m + kPrefetchAhead].object);
      RefreshMover(m);
    }
    RebuildMovingGrid();
  }

  nextContacts_.clear();
  if (movingTouchMoving) {
    for (uint32_t m = 0; m < count; ++m) TestMover(m, movingTouchMoving, movingLayers);
  } else {
    auto step = [&](uint32_t m) {
      RefreshMover(m);
      if (!KeepsItsContacts(m)) TestMover(m, false, movingLayers);
    };
    uint32_t m = 0;
    for (; m < ahead; ++m) {
      PrefetchTransform(movers_[m + kPrefetchAhead].object);
      step(m);
    }
    for (; m < count; ++m) step(m);
  }
  // The new list becomes the one to compare with in the next step, and the old one's memory is
  // kept for reuse.
  contacts_.swap(nextContacts_);
}

void PhysicsWorld::OrderEvents() {
  // Keys are unique, so a plain sort orders them fully, and it needs no buffer.
  std::sort(ordered_.begin(), ordered_.end(), [](const OrderedEvent& a, const OrderedEvent& b) {
    // By time, then group: ends of older contacts (0), begins (1), ends of touches begun in this
    // step (2). At an equal time a collider thus leaves one trigger before it enters the next. The
    // ids settle the rest, so the order does not depend on how removals shuffled the arrays.
    if (a.time != b.time) return a.time < b.time;
    if (a.group != b.group) return a.group < b.group;
    if (a.firstId != b.firstId) return a.firstId < b.firstId;
    return a.secondId < b.secondId;
  });
  for (const OrderedEvent& ordered : ordered_) events_.push_back(ordered.event);
  ordered_.clear();
}

// ---- queries --------------------------------------------------------------------------
// Queries scan every collider: they are rare (a tap, a computer player's turn), and a scan
// answers from the current shapes without keeping a grid of everything up to date.

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const {
  // Of several colliders under the point the lowest serial wins, whatever their place in the
  // arrays. The shapes are those of the last Step, registration or ShapeChanged, so an object
  // moved since then is found where it stood.
  const Identity* best = nullptr;
  auto scan = [&](const std::vector<Identity>& identities, const std::vector<WorldShape>& shapes) {
    for (size_t i = 0; i < identities.size(); ++i) {
      const Identity& identity = identities[i];
      if (!(identity.layerBit & layerMask) || !ContainsPoint(shapes[i], point)) continue;
      if (best == nullptr || identity.serial < best->serial) best = &identity;
    }
  };
  scan(statics_, staticShapes_);
  scan(moverIds_, moverShapes_);
  return best != nullptr ? best->collider : nullptr;
}

void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                    uint32_t layerMask) const {
  // The caller's vector is emptied, not added to, and its memory is used again.
  out.clear();
  auto scan = [&](const std::vector<Identity>& identities, const std::vector<WorldShape>& shapes) {
    for (size_t i = 0; i < identities.size(); ++i) {
      if ((identities[i].layerBit & layerMask) && OverlapsCircle(shapes[i], center, radius))
        out.push_back(identities[i].collider);
    }
  };
  scan(statics_, staticShapes_);
  scan(moverIds_, moverShapes_);
  // Sorted by serial, because removals change the order of the arrays.
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}

// The same search without the movers, which are not even scanned.
void PhysicsWorld::OverlapCircleAllStatic(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                          uint32_t layerMask) const {
  out.clear();
  for (size_t i = 0; i < statics_.size(); ++i) {
    if ((statics_[i].layerBit & layerMask) && OverlapsCircle(staticShapes_[i], center, radius))
      out.push_back(statics_[i].collider);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}

namespace {

template <class T>
void ReserveMore(std::vector<T>& items, size_t more) {
  // Counting from capacity, not size, makes calls before anything is added sum up: 50 and then 50
  // more ask for at least 100, where counting from an empty size would stay at 50.
  items.reserve(items.capacity() + more);  // room asked for before adds up
}

}  // namespace

// Sets memory aside ahead of a known number of new movers, so that steps need not allocate midway.
// For 100 movers that is 200 contacts and, with a begin and an end for each, 400 events. It is no
// limit: the vectors still grow past it.
void PhysicsWorld::ReserveMovers(size_t count) {
  // A mover touches a base or two at a time; each contact begins and ends once.
  constexpr size_t kContactsEach = 2;
  ReserveMore(bodies_, count);
  ReserveMore(movers_, count);
  ReserveMore(moverIds_, count);
  ReserveMore(moverShapes_, count);
  ReserveMore(movingBoxes_, count);
  for (auto* contacts : {&contacts_, &nextContacts_}) ReserveMore(*contacts, kContactsEach * count);
  ReserveMore(exitTimes_, kContactsEach * count);
  for (auto* events : {&ordered_, &pendingEnds_}) ReserveMore(*events, 2 * kContactsEach * count);
  ReserveMore(events_, 2 * kContactsEach * count);
}

// Makes a new vector at each call; a frequent caller can pass its own to the other form instead.
std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        uint32_t layerMask) const {
  std::vector<Collider2D*> out;
  OverlapCircleAll(center, radius, out, layerMask);
  return out;
}

}  // namespace engine

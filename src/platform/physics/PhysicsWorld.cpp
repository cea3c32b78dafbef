#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool SameShape(const WorldShape& a, const WorldShape& b) {
  if (a.center != b.center || a.radius != b.radius || a.vertexCount != b.vertexCount) return false;
  return std::equal(a.vertices.begin(), a.vertices.begin() + a.vertexCount, b.vertices.begin());
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  touchMask_.fill(kAllLayers);
}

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
}

// ---- membership -----------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& collider) {
  if (collider.proxy_.registered()) return;
  Rigidbody2D* body = collider.gameObject().GetComponent<Rigidbody2D>();
  if (body != nullptr && !body->slot_.registered()) body = nullptr;
  Proxy proxy{};
  proxy.id = nextProxyId_++;
  proxy.collider = &collider;
  proxy.object = &collider.gameObject();
  proxy.body = body;
  proxy.self = Ref<Collider2D>(collider);
  proxy.serial = collider.serial();
  proxy.layerBit = 1u << collider.layer();
  collider.proxy_.index = static_cast<int32_t>(proxies_.size());
  WorldShape shape = collider.ComputeWorldShape();
  proxy.sweptBox = shape.Bounds();
  proxies_.push_back(proxy);
  shapes_.push_back(shape);
  if (body == nullptr) staticGridDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  if (!collider.proxy_.registered()) return;
  uint32_t index = static_cast<uint32_t>(collider.proxy_.index);
  const Proxy& proxy = proxies_[index];
  // Its own contacts end now; contacts owned by others end in their next diff.
  for (uint32_t c = proxy.contactStart; c < proxy.contactStart + proxy.contactCount; ++c) {
    const Contact& contact = contacts_[c];
    pendingEnds_.push_back({0, proxy.id, contact.otherId, {false, proxy.self, contact.other}});
  }
  if (proxy.body == nullptr) staticGridDirty_ = true;
  uint32_t last = static_cast<uint32_t>(proxies_.size() - 1);
  if (index != last) {
    proxies_[index] = proxies_[last];
    shapes_[index] = shapes_[last];
    proxies_[index].collider->proxy_.index = static_cast<int32_t>(index);
  }
  proxies_.pop_back();
  shapes_.pop_back();
  collider.proxy_.index = -1;
}

void PhysicsWorld::ShapeChanged(Collider2D& collider) {
  Proxy& proxy = proxies_[collider.proxy_.index];
  proxy.layerBit = 1u << collider.layer();
  WorldShape& shape = shapes_[collider.proxy_.index];
  shape = collider.ComputeWorldShape();
  proxy.sweptBox = shape.Bounds();
  if (proxy.body == nullptr) staticGridDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  if (body.slot_.registered()) return;
  body.slot_.index = static_cast<int32_t>(bodies_.size());
  bodies_.push_back(&body);
  ReattachColliders(body.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  if (!body.slot_.registered()) return;
  uint32_t slot = static_cast<uint32_t>(body.slot_.index);
  bodies_[slot] = bodies_.back();
  bodies_[slot]->slot_.index = static_cast<int32_t>(slot);
  bodies_.pop_back();
  body.slot_.index = -1;
  ReattachColliders(body.gameObject());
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

void PhysicsWorld::Step(float deltaSeconds) {
  events_.clear();
  ordered_.swap(pendingEnds_);
  pendingEnds_.clear();
  MoveBodies(deltaSeconds);
  RefreshShapes(deltaSeconds);
  if (staticGridDirty_) RebuildStaticGrid();
  FindContacts();
  OrderEvents();
}

void PhysicsWorld::MoveBodies(float deltaSeconds) {
  if (deltaSeconds == 0) return;
  for (Rigidbody2D* body : bodies_) {
    Vec2 move = body->velocity_ * deltaSeconds;
    if (move.x == 0 && move.y == 0) continue;
    GameObject& object = body->gameObject();
    if (object.parent() == nullptr) {
      object.SetLocalPosition(object.localPosition() + move);
    } else {
      object.SetPosition(object.position() + move);
    }
  }
}

void PhysicsWorld::RefreshShapes(float deltaSeconds) {
  movingProxies_.clear();
  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    Proxy& proxy = proxies_[i];
    WorldShape shape = proxy.collider->ComputeWorldShape();
    if (proxy.body != nullptr) {
      proxy.displacement = proxy.body->velocity_ * deltaSeconds;
      proxy.sweptBox = shape.Bounds().Swept(proxy.displacement);
      shapes_[i] = shape;
      movingProxies_.push_back(i);
    } else if (!SameShape(shape, shapes_[i])) {
      shapes_[i] = shape;
      proxy.sweptBox = shape.Bounds();
      staticGridDirty_ = true;
    }
  }
}

void PhysicsWorld::RebuildStaticGrid() {
  staticGridItems_.clear();
  gridBoxes_.clear();
  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    if (proxies_[i].body != nullptr) continue;
    staticGridItems_.push_back(i);
    gridBoxes_.push_back(proxies_[i].sweptBox);
  }
  staticGrid_.Build(gridBoxes_);
  staticGridDirty_ = false;
}

void PhysicsWorld::RebuildMovingGrid() {
  movingGridItems_.clear();
  gridBoxes_.clear();
  for (uint32_t i : movingProxies_) {
    movingGridItems_.push_back(i);
    gridBoxes_.push_back(proxies_[i].sweptBox);
  }
  movingGrid_.Build(gridBoxes_);
}

bool PhysicsWorld::HadContact(uint32_t prevStart, uint32_t prevCount, uint64_t otherId) const {
  for (uint32_t c = prevStart; c < prevStart + prevCount; ++c) {
    if (contacts_[c].otherId == otherId) return true;
  }
  return false;
}

void PhysicsWorld::TestPair(uint32_t self, uint32_t other, std::vector<Contact>& next,
                            uint32_t prevStart, uint32_t prevCount) {
  const Proxy& a = proxies_[self];
  const Proxy& b = proxies_[other];
  if (Overlaps(shapes_[self], shapes_[other])) {
    next.push_back({b.id, b.self});
    return;
  }
  Vec2 relative = a.displacement - b.displacement;
  if (relative.x == 0 && relative.y == 0) return;
  if (!SweptOverlaps(shapes_[self], relative, shapes_[other])) return;
  if (HadContact(prevStart, prevCount, b.id)) return;  // it touched and left: a plain end
  // Touched only in the middle of the move: a begin and an end in this step.
  ordered_.push_back({1, a.id, b.id, {true, a.self, b.self}});
  ordered_.push_back({2, a.id, b.id, {false, a.self, b.self}});
}

void PhysicsWorld::DiffContacts(uint32_t index, uint32_t prevStart, uint32_t prevCount,
                                uint32_t nextStart) {
  uint32_t nextEnd = static_cast<uint32_t>(nextContacts_.size());
  if (prevCount == 0 && nextEnd == nextStart) return;  // the usual case: nothing, before or now
  const Proxy& proxy = proxies_[index];
  for (uint32_t p = prevStart; p < prevStart + prevCount; ++p) {
    const Contact& old = contacts_[p];
    bool still = false;
    for (uint32_t n = nextStart; n < nextEnd && !still; ++n)
      still = nextContacts_[n].otherId == old.otherId;
    if (!still) ordered_.push_back({0, proxy.id, old.otherId, {false, proxy.self, old.other}});
  }
  for (uint32_t n = nextStart; n < nextEnd; ++n) {
    const Contact& now = nextContacts_[n];
    if (!HadContact(prevStart, prevCount, now.otherId))
      ordered_.push_back({1, proxy.id, now.otherId, {true, proxy.self, now.other}});
  }
}

void PhysicsWorld::FindContacts() {
  uint32_t movingLayers = 0;
  for (uint32_t i : movingProxies_) movingLayers |= proxies_[i].layerBit;
  bool movingTouchMoving = false;
  for (uint32_t i : movingProxies_) {
    if (touchMask_[std::countr_zero(proxies_[i].layerBit)] & movingLayers) {
      movingTouchMoving = true;
      break;
    }
  }
  if (movingTouchMoving) RebuildMovingGrid();

  nextContacts_.clear();
  for (uint32_t self : movingProxies_) {
    Proxy& proxy = proxies_[self];
    const uint32_t prevStart = proxy.contactStart;
    const uint32_t prevCount = proxy.contactCount;
    const uint32_t nextStart = static_cast<uint32_t>(nextContacts_.size());
    const uint32_t touches = touchMask_[std::countr_zero(proxy.layerBit)];
    const Aabb box = proxy.sweptBox;

    staticGrid_.Query(box, [&](uint32_t item) {
      uint32_t other = staticGridItems_[item];
      if (touches & proxies_[other].layerBit)
        TestPair(self, other, nextContacts_, prevStart, prevCount);
    });
    if (movingTouchMoving && (touches & movingLayers)) {
      const uint64_t selfId = proxy.id;
      movingGrid_.Query(box, [&](uint32_t item) {
        uint32_t other = movingGridItems_[item];
        // The lower registration owns a pair of two moving colliders.
        if (other == self || proxies_[other].id < selfId) return;
        if (touches & proxies_[other].layerBit)
          TestPair(self, other, nextContacts_, prevStart, prevCount);
      });
    }
    DiffContacts(self, prevStart, prevCount, nextStart);
    proxies_[self].contactStart = nextStart;
    proxies_[self].contactCount = static_cast<uint32_t>(nextContacts_.size()) - nextStart;
  }
  for (Proxy& proxy : proxies_) {
    if (proxy.body == nullptr) proxy.contactCount = 0;
  }
  contacts_.swap(nextContacts_);
}

void PhysicsWorld::OrderEvents() {
  // Keys are unique, so a plain sort orders them fully, and it needs no buffer.
  std::sort(ordered_.begin(), ordered_.end(), [](const OrderedEvent& a, const OrderedEvent& b) {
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
  const Proxy* best = nullptr;
  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& proxy = proxies_[i];
    if (!(proxy.layerBit & layerMask) || !ContainsPoint(shapes_[i], point)) continue;
    if (best == nullptr || proxy.serial < best->serial) best = &proxy;
  }
  return best != nullptr ? best->collider : nullptr;
}

void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                    uint32_t layerMask) const {
  out.clear();
  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    if ((proxies_[i].layerBit & layerMask) && OverlapsCircle(shapes_[i], center, radius))
      out.push_back(proxies_[i].collider);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        uint32_t layerMask) const {
  std::vector<Collider2D*> out;
  OverlapCircleAll(center, radius, out, layerMask);
  return out;
}

}  // namespace engine

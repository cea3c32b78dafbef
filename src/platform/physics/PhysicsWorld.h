#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/UniformGrid.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct TriggerEvent {
  bool begin;
  Ref<Collider2D> first;  // the moving side (the lower registration for two moving ones)
  Ref<Collider2D> second;
};

// Kinematic trigger physics. Each step moves the bodies, then finds which collider pairs
// touch, testing each moving collider along its whole move so that nothing fast skips a
// trigger, and turns the difference from the last step into begin/end events.
//
// Static colliders (no body) never touch each other. Contacts are owned by the moving side;
// a collider that leaves the world (disabled, deactivated, destroyed) ends its contacts,
// and those end events come with the next step.
//
// Events of one step are ordered: ends of contacts that held before the step, then begins,
// then the ends of contacts that began and ended within the step (a fast pass through), so
// a body that leaves one trigger and enters another in one step sees the exit first.
class PhysicsWorld {
 public:
  PhysicsWorld();

  void SetLayersTouch(int layerA, int layerB, bool touch);
  bool LayersTouch(int layerA, int layerB) const {
    return (touchMask_[layerA & 31] >> (layerB & 31)) & 1u;
  }

  void Step(float deltaSeconds);
  const std::vector<TriggerEvent>& events() const { return events_; }

  // Of the colliders containing the point, the one created first (lowest serial).
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
  // Every collider overlapping the circle, in creation order. Shapes are as of the last
  // step, or of registration for colliders added since.
  void OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                        uint32_t layerMask = kAllLayers) const;
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            uint32_t layerMask = kAllLayers) const;

  size_t colliderCount() const { return proxies_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  size_t contactCount() const { return contacts_.size(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Contact {
    uint64_t otherId;
    Ref<Collider2D> other;
  };
  struct Proxy {
    uint64_t id;  // fresh per registration, so a re-enabled collider starts anew
    Collider2D* collider;
    GameObject* object;
    Rigidbody2D* body;  // null for static colliders
    Ref<Collider2D> self;
    uint64_t serial;
    uint32_t layerBit;
    uint32_t contactStart;  // this proxy's contacts from the last step, in contacts_
    uint32_t contactCount;
    Vec2 displacement;  // the body's move in the last step
    Aabb sweptBox;
  };

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void ShapeChanged(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void ReattachColliders(GameObject& object);

  void MoveBodies(float deltaSeconds);
  void RefreshShapes(float deltaSeconds);
  void RebuildStaticGrid();
  void RebuildMovingGrid();
  void FindContacts();
  void TestPair(uint32_t self, uint32_t other, std::vector<Contact>& next, uint32_t prevStart,
                uint32_t prevCount);
  bool HadContact(uint32_t prevStart, uint32_t prevCount, uint64_t otherId) const;
  void DiffContacts(uint32_t index, uint32_t prevStart, uint32_t prevCount, uint32_t nextStart);
  void OrderEvents();

  std::array<uint32_t, 32> touchMask_;
  uint64_t nextProxyId_ = 1;

  std::vector<Proxy> proxies_;
  std::vector<WorldShape> shapes_;  // parallel to proxies_
  std::vector<Rigidbody2D*> bodies_;
  std::vector<uint32_t> movingProxies_;  // indices into proxies_, rebuilt each step
  std::vector<uint32_t> staticProxies_;

  UniformGrid staticGrid_;
  std::vector<uint32_t> staticGridItems_;  // grid item -> proxy index
  std::vector<Aabb> gridBoxes_;
  bool staticGridDirty_ = true;
  UniformGrid movingGrid_;
  std::vector<uint32_t> movingGridItems_;

  std::vector<Contact> contacts_;      // last step's, grouped by owning proxy
  std::vector<Contact> nextContacts_;  // being built

  struct OrderedEvent {
    uint8_t group;  // 0: end of an earlier contact, 1: begin, 2: end of a pass-through
    uint64_t firstId, secondId;
    TriggerEvent event;
  };
  std::vector<OrderedEvent> ordered_;
  std::vector<OrderedEvent> pendingEnds_;  // from colliders that left between steps
  std::vector<TriggerEvent> events_;
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/StaticGrid.h"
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
// Events of one step are told in the order they happened during the move, however long the
// step: a body that leaves one trigger and enters another in one step sees the exit first,
// and one that crosses several triggers meets them in the order its path crosses them.
// Events of the same moment come ends of contacts that held before the step first, then
// begins, then the ends of contacts that began and ended within the step (a graze).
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
  // The same among the colliders without a body only: what never moves.
  void OverlapCircleAllStatic(Vec2 center, float radius, std::vector<Collider2D*>& out,
                              uint32_t layerMask = kAllLayers) const;
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            uint32_t layerMask = kAllLayers) const;

  size_t colliderCount() const { return statics_.size() + movers_.size(); }
  size_t staticColliderCount() const { return statics_.size(); }
  // Room for `count` more moving colliders with their bodies, their contacts and events, so
  // that as many more in flight later cost no allocation.
  void ReserveMovers(size_t count);
  size_t bodyCount() const { return bodies_.size(); }
  size_t contactCount() const { return contacts_.size(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Contact {
    uint64_t otherId;
    Ref<Collider2D> other;
  };
  // What a registration is known by, static or moving.
  struct Identity {
    uint64_t id;  // fresh per registration, so a re-enabled collider starts anew
    Collider2D* collider;
    Ref<Collider2D> self;
    uint64_t serial;
    uint32_t layerBit;
  };
  // A moving collider's data for the step, in one flat array read front to back: thousands
  // of these are moved and tested each step against the few static ones.
  struct Mover {
    GameObject* object;
    uint32_t bodySlot;  // in bodies_
    uint8_t layer;
    bool circle;
    bool frameKnown;   // whether `frame`, `linearOffset` and `worldRadius` below are set
    Vec2 localOffset;  // the circle in its object's frame (polygons ask their collider)
    float localRadius;
    // A circle on an object at the top level whose rotation and scale stay as they were
    // moves with its object's position alone: the rest of its placing is kept.
    std::array<float, 4> frame;  // the object's rotation cosine and sine, and scale
    Vec2 linearOffset;
    float worldRadius;
    uint32_t contactStart;  // this collider's contacts from the last step, in contacts_
    uint32_t contactCount;
    Vec2 displacement;  // the body's move in the last step
    Aabb sweptBox;
    // While the swept box stays strictly inside this one, the static colliders it may touch
    // are the ones listed: most steps of a packet, between two bases or inside one, ask
    // the grid nothing.
    Aabb nearBox;
    uint32_t nearGeneration;  // valid while it equals nearGeneration_
    uint32_t nearCount;
    std::array<uint32_t, StaticGrid::kMaxNear> near;  // in statics_
  };
  // What a static collider's shape was last placed from, for an object at most one level
  // down: its own and its parent's transforms. Static colliders seldom move, and reading
  // this is cheaper than placing them again each step.
  using Transform = std::array<float, 6>;  // position, scale, rotation cosine and sine
  struct StaticFrame {
    const GameObject* object;  // the collider's, read without going through it
    bool known;
    const GameObject* parent;
    Transform own, parents;
  };
  struct Body {
    Rigidbody2D* body;
    GameObject* object;
    Vec2 velocity;  // the body's own, copied so that a step reads no component
  };
  // One side of a pair under test, with the moving side's contacts of the last step.
  struct Side {
    const Identity& identity;
    const WorldShape& shape;
    Vec2 displacement;
    uint32_t prevStart = 0, prevCount = 0;
  };

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void ShapeChanged(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void VelocityChanged(Rigidbody2D& body);
  void ReattachColliders(GameObject& object);
  static Identity MakeIdentity(Collider2D& collider, uint64_t id);
  static void CopyLocalShape(const Collider2D& collider, Mover& mover);

  void MoveBodies(float deltaSeconds);
  void RefreshMover(uint32_t m);
  void PlaceMover(uint32_t m);
  void TestMover(uint32_t m, bool movingTouchMoving, uint32_t movingLayers);
  void RefreshStaticShapes();
  static Transform TransformOf(const GameObject& object);
  static bool SameFrame(const GameObject& object, const StaticFrame& frame);
  bool StaticSetChanged() const;
  void RebuildStaticGrid();
  void RebuildMovingGrid();
  uint32_t NoBox() const { return static_cast<uint32_t>(staticBoxes_.size() - 1); }
  bool InsideNearBox(const Mover& mover) const;
  bool KeepsItsContacts(uint32_t m);
  void TestStatics(Mover& mover, const Side& side, uint32_t touches);
  void FindContacts();
  void TestPair(const Side& a, const Side& b);
  bool HadContact(uint32_t prevStart, uint32_t prevCount, uint64_t otherId) const;
  float ExitTime(uint64_t otherId) const;
  float EnterTime(const Side& side, const Contact& contact) const;
  void DiffContacts(const Side& side, uint32_t nextStart);
  void OrderEvents();

  std::array<uint32_t, 32> touchMask_;
  float stepSeconds_ = 0;  // the step under way's
  uint64_t nextProxyId_ = 1;

  std::vector<Body> bodies_;
  std::vector<Mover> movers_;
  std::array<uint32_t, 32> moversOnLayer_{};
  std::vector<Identity> moverIds_;       // parallel to movers_
  std::vector<WorldShape> moverShapes_;  // parallel to movers_
  std::vector<Identity> statics_;
  std::vector<WorldShape> staticShapes_;   // parallel to statics_
  std::vector<StaticFrame> staticFrames_;  // parallel to statics_

  StaticGrid staticGrid_;
  std::vector<uint64_t> staticGridIds_;  // the static colliders the grid was built from
  // As the grid has them, parallel to statics_, then one that overlaps nothing.
  std::vector<Aabb> staticBoxes_;
  std::vector<uint32_t> staticLayers_;
  std::vector<Aabb> movingBoxes_;
  bool staticGridDirty_ = true;
  bool staticSetChanged_ = false;  // a static collider joined or left since the last step
  uint32_t nearGeneration_ = 1;    // moves on whenever the movers' near boxes may be wrong
  UniformGrid movingGrid_;

  std::vector<Contact> contacts_;      // last step's, grouped by owning mover
  std::vector<Contact> nextContacts_;  // being built

  struct OrderedEvent {
    float time;     // within the step, from 0 to 1
    uint8_t group;  // 0: end of an earlier contact, 1: begin, 2: end of a pass-through
    uint64_t firstId, secondId;
    TriggerEvent event;
  };
  // When the mover under test left a contact during its move, by the other side.
  struct NotedTime {
    uint64_t otherId;
    float time;
  };
  std::vector<NotedTime> exitTimes_;
  std::vector<OrderedEvent> ordered_;
  std::vector<OrderedEvent> pendingEnds_;  // from colliders that left between steps
  std::vector<TriggerEvent> events_;
};

}  // namespace engine

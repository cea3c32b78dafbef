#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/HandleTable.h"
#include "platform/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Scene;

namespace detail {
// One address per component class: a final class is told by comparing it, far cheaper
// than comparing type names as typeid does when the types differ.
template <class T>
inline constexpr char kTypeKey = 0;
}  // namespace detail

// Which per-frame hooks a component class overrides; the scene dispatches only to those.
enum HookFlags : uint8_t {
  kHookUpdate = 1 << 0,
  kHookLateUpdate = 1 << 1,
};

// A behaviour attached to a scene object. Hooks are called by the scene in the order the
// frame defines; any of them may throw, which ends that call only.
//
// Derive from ComponentOf<YourClass> rather than from Component directly: it supplies
// cloning and tells the scene which per-frame hooks the class overrides. Hooks must be
// public for that detection.
class Component {
 public:
  Component() = default;
  // Copies configuration only: the copy belongs to no object until attached.
  Component(const Component& other) : enabled_(other.enabled_), hooks_(other.hooks_) {}
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  // `other` is null when the other collider was destroyed.
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Lists every Ref field (and list of refs) the component holds.
  virtual void VisitRefs(RefVisitor& /*visit*/) {}
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Whether AssignFrom works for this class.
  virtual bool reassignable() const = 0;
  // Makes this component what Clone() of `original`, of the same class, would be, in the
  // memory it already has.
  virtual void AssignFrom(const Component& original) = 0;
  // The most derived class's key (see ComponentCast).
  virtual const void* typeKey() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Scene& scene() const;
  HandleId handle() const { return handle_; }
  // Scene-wide creation order; clones get a fresh one.
  uint64_t serial() const { return serial_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled on an object that is active in the hierarchy, with OnEnable delivered.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }
  uint8_t hooks() const { return hooks_; }

 protected:
  // Configuration only, as the copy: the target keeps its object and its state there.
  Component& operator=(const Component& other) {
    if (this == &other) return *this;
    enabled_ = other.enabled_;
    hooks_ = other.hooks_;
    return *this;
  }
  void SetHooks(uint8_t hooks) { hooks_ = hooks; }

 private:
  friend class Scene;
  friend class GameObject;
  friend class Drawables;

  GameObject* owner_ = nullptr;  // the owning object; set on attach
  HandleId handle_;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  uint8_t hooks_ = 0;
  int32_t drawSlot_ = -1;  // its record among the scene's drawables, -1 for none
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  ComponentOf() { this->SetHooks(DetectHooks()); }
  ComponentOf(const ComponentOf&) = default;
  ComponentOf& operator=(const ComponentOf&) = default;

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  bool reassignable() const override { return std::is_copy_assignable_v<Derived>; }
  void AssignFrom(const Component& original) override {
    if constexpr (std::is_copy_assignable_v<Derived>)
      static_cast<Derived&>(*this) = static_cast<const Derived&>(original);
  }
  const void* typeKey() const override { return &detail::kTypeKey<Derived>; }

 private:
  // A hook that Derived (or a base between it and Component) overrides has a member
  // pointer type of that class, not Component's.
  static constexpr uint8_t DetectHooks() {
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>)
      hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>)
      hooks |= kHookLateUpdate;
    return hooks;
  }
};

// The component as a T, or null. A final class is matched by its exact type alone, which
// is what every lookup of a game component does; other classes go through dynamic_cast.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_final_v<T>) {
    return component->typeKey() == &detail::kTypeKey<T> ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine

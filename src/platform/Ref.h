#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/HandleTable.h"

namespace engine {

class Component;
class GameObject;

// Thrown when code dereferences a handle whose target is gone (or was never set). The
// scene catches it like any other callback error.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The target of a pointer that code needs, or a MissingReference naming what was missing.
template <class T>
T& Require(T* target, const char* what) {
  if (target == nullptr) throw MissingReference(std::string("missing ") + what);
  return *target;
}

// A weak handle to a scene object or a component. It never owns its target and resolves
// to null once the target is destroyed. Handles of different kinds are different types.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target != nullptr) id_ = target->handle();
  }
  Ref(T& target) : id_(target.handle()) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : id_(other.id()) {}

  T* Get() const {
    const HandleTable* handles = ActiveHandles();
    void* raw = handles != nullptr ? handles->Resolve(id_) : nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return static_cast<GameObject*>(raw);
    } else {
      return static_cast<T*>(static_cast<Component*>(raw));
    }
  }

  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity of the targets: a handle to a destroyed object equals null.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  // A handle of a derived component type, null when the target is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  HandleId id() const { return id_; }
  HandleId& MutableId() { return id_; }

 private:
  T& Checked() const {
    T* target = Get();
    if (target == nullptr) throw MissingReference("reference to a destroyed or unset object");
    return *target;
  }

  HandleId id_;
};

// Walks the handles a component holds, so that cloning can remap the ones that point
// inside the cloned subtree.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void Visit(HandleId& id) = 0;

  template <class T>
  RefVisitor& operator()(Ref<T>& ref) {
    Visit(ref.MutableId());
    return *this;
  }
  template <class T>
  RefVisitor& operator()(std::vector<Ref<T>>& refs) {
    for (Ref<T>& ref : refs) (*this)(ref);
    return *this;
  }
  template <class T, size_t N>
  RefVisitor& operator()(std::array<Ref<T>, N>& refs) {
    for (Ref<T>& ref : refs) (*this)(ref);
    return *this;
  }
};

}  // namespace engine

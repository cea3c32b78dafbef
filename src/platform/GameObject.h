#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/HandleTable.h"
#include "platform/Vec2.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, active flag, local transform, ordered children and
// ordered components. It owns its children and components; everything else refers to it
// through Ref<GameObject>.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Local transform (relative to the parent); rotation in degrees, counter-clockwise.
  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 position) { localPosition_ = position; }
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 scale) { localScale_ = scale; }
  float localRotation() const { return localRotation_; }
  // The local rotation's cosine and sine, as the transforms use them.
  float localRotationCos() const { return rotationCos_; }
  float localRotationSin() const { return rotationSin_; }
  void SetLocalRotation(float degrees);

  // World transform, through the parents.
  Affine2 localToWorld() const {
    Affine2 local = Affine2::FromTrs(localPosition_, rotationCos_, rotationSin_, localScale_);
    return parent_ != nullptr ? ParentToWorld() * local : local;
  }
  Vec2 position() const;
  void SetPosition(Vec2 worldPosition);
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }

  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject& child(size_t index) const { return *children_[index]; }
  // First direct child with that name, active or not.
  GameObject* FindChild(std::string_view name) const;
  // Moves this object under `parent` (null: to the top level), as its last child.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsDescendantOf(const GameObject& ancestor) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_final_v<T>) {
      // The classes are kept beside the components: a lookup reads no component.
      for (size_t i = 0; i < componentKeys_.size(); ++i) {
        if (componentKeys_[i] == &detail::kTypeKey<T>) return static_cast<T*>(components_[i].get());
      }
    } else {
      for (const auto& component : components_) {
        if (T* match = As<T>(component.get())) return match;
      }
    }
    return nullptr;
  }

  // This object first, then its descendants depth first; inactive descendants are skipped
  // unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* match = GetComponent<T>()) return match;
    for (const auto& childObject : children_) {
      if (!includeInactive && !childObject->activeInHierarchy_) continue;
      if (auto* match = childObject->GetComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& component : components_) {
      if (T* match = As<T>(component.get())) out.push_back(match);
    }
    for (const auto& childObject : children_) {
      if (includeInactive || childObject->activeInHierarchy_)
        childObject->GetComponentsInChildren(out, includeInactive);
    }
  }

  size_t componentCount() const { return components_.size(); }
  Component& component(size_t index) const { return *components_[index]; }
  // That component's class key (Component::typeKey), read without touching the component.
  const void* componentKey(size_t index) const { return componentKeys_[index]; }

  Scene& scene() const { return *scene_; }
  HandleId handle() const { return handle_; }

  // A template cloned and destroyed all match long (a packet, a floating label) keeps its
  // destroyed clones and refills one on the next Instantiate instead of allocating anew.
  void SetRecyclesClones(bool recycles) { recyclesClones_ = recycles; }
  size_t spareCloneCount() const { return spareClones_.size(); }

 private:
  friend class Scene;
  GameObject(Scene& scene, std::string name);

  template <class T>
  static T* As(Component* component) {
    return ComponentCast<T>(component);
  }

  Affine2 ParentToWorld() const;
  void Attach(std::unique_ptr<Component> component);
  void AddHookedCount(int delta);
  void AddToAncestors(int hookedDelta);

  // The transform comes first, in one run of memory: physics reads it for thousands of
  // bodies each step.
  Vec2 localPosition_;
  Vec2 localScale_{1, 1};
  float localRotation_ = 0;
  float rotationCos_ = 1;
  float rotationSin_ = 0;
  GameObject* parent_ = nullptr;  // the owner; null at the top level

  Scene* scene_;
  HandleId handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;

  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<const void*> componentKeys_;  // each component's typeKey(), in step
  // Components with Update or LateUpdate in this subtree, so that rebuilding the
  // dispatch lists can skip subtrees that have none.
  int hookedInSubtree_ = 0;

  HandleId clonedFrom_;  // the recycling template this tree was cloned from, if any
  bool recyclesClones_ = false;
  // Destroyed clones kept for the next Instantiate; taken even through a const template.
  mutable std::vector<std::unique_ptr<GameObject>> spareClones_;
  mutable size_t clonesMade_ = 0;  // fresh clones, each of which may come back
};

}  // namespace engine

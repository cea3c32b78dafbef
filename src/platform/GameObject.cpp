/*
 * Keeps the tree of scene objects: their active state, their placement relative to a parent and
 * their components. A unique_ptr in the sibling list owns each object, so changing parent moves
 * that pointer between lists. hookedInSubtree_ counts the components with per-frame hooks on an
 * object and below it, and has to be kept right along the whole chain of ancestors.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  // Under an inactive parent only the flag changes, as the object is not live either way.
  if (!parentActive) return;
  if (active) {
    scene_->Activate(*this);
  } else {
    scene_->Deactivate(*this);
  }
}

// The cosine and sine are cached with the angle, so a rotation has to be set through here to keep
// the three in step.
void GameObject::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  rotationCos_ = std::cos(radians);
  rotationSin_ = std::sin(radians);
}

// Out of line, so that the usual case, an object at the top level, stays short where it is
// inlined.
Affine2 GameObject::ParentToWorld() const {
  return parent_->localToWorld();
}

Vec2 GameObject::position() const {
  return parent_ != nullptr ? parent_->localToWorld().Apply(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec2 worldPosition) {
  // With an unrotated, unscaled parent at (10, 0), world (12, 3) becomes local (2, 3).
  localPosition_ =
      parent_ != nullptr ? parent_->localToWorld().Inverse().Apply(worldPosition) : worldPosition;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& childObject : children_) {
    if (childObject->name_ == name) return childObject.get();
  }
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this)))
    throw std::invalid_argument("cannot move \"" + name_ + "\" under itself");

  // Taken before the move, since localToWorld follows parent_.
  Affine2 world = localToWorld();
  bool wasActive = activeInHierarchy_;

  auto& oldSiblings = scene_->SiblingsOf(parent_);
  auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                         [this](const auto& sibling) { return sibling.get() == this; });
  // Holds the object while it is in no list; erasing the entry without this would destroy it in
  // the middle of the call.
  std::unique_ptr<GameObject> self = std::move(*it);
  oldSiblings.erase(it);
  // The walk starts at parent_, so the old chain is reduced before parent_ changes and the new one
  // raised after it.
  AddToAncestors(-hookedInSubtree_);
  parent_ = parent;
  scene_->SiblingsOf(parent_).push_back(std::move(self));
  AddToAncestors(hookedInSubtree_);
  if (hookedInSubtree_ != 0) scene_->dispatchDirty_ = true;  // hierarchy order changed
  if (wasActive) scene_->drawables_.OnMoved();

  if (worldPositionStays) {
    Affine2 local = parent_ != nullptr ? parent_->localToWorld().Inverse() * world : world;
    float scaleX = std::hypot(local.a, local.b);
    // The determinant over the x scale gives the y scale, negative for a mirrored object. For a =
    // 0, b = 2, c = -3, d = 0 the scales are 2 and 6 / 2 = 3, and the angle is 90 degrees. Shear
    // has no field to go to and is lost.
    float determinant = local.a * local.d - local.b * local.c;
    localPosition_ = local.Translation();
    localScale_ = {scaleX, scaleX != 0 ? determinant / scaleX : 0};
    SetLocalRotation(std::atan2(local.b, local.a) * 180.0f / std::numbers::pi_v<float>);
  }

  // Compared last, so the object is already placed under its new parent when the scene activates
  // it.
  bool nowActive = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (nowActive && !wasActive) {
    scene_->Activate(*this);
  } else if (!nowActive && wasActive) {
    scene_->Deactivate(*this);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  scene_->Register(attached, *this);
  // Pushed together with components_, so that a key and its component share an index.
  componentKeys_.push_back(attached.typeKey());
  components_.push_back(std::move(component));
  if (attached.hooks() != 0) AddHookedCount(1);
  // Waking comes last, once the component is registered, listed and counted.
  if (activeInHierarchy_) scene_->Wake(attached);
}

void GameObject::AddHookedCount(int delta) {
  hookedInSubtree_ += delta;
  AddToAncestors(delta);
  if (activeInHierarchy_) scene_->dispatchDirty_ = true;
}

void GameObject::AddToAncestors(int hookedDelta) {
  for (GameObject* o = parent_; o != nullptr; o = o->parent_) o->hookedInSubtree_ += hookedDelta;
}

}  // namespace engine

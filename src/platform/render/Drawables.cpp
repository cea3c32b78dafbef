/*
 * Keeps the scene's live drawable components in one vector in hierarchy order, so that drawing
 * need not visit the tree. A recorded component stores the index of its record, which lets OnDead
 * blank the record in place. OnLive appends only what comes after every record; otherwise it sets
 * needsWalk_, and the next Current() collects everything again. The records are therefore complete
 * only as Current() returns them.
 */
#include "platform/render/Drawables.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// A RectTransform gives a frame whether enabled or not, a canvas only while active and enabled.
// WalkFrom applies the same rule on its way down; the two must agree, or a record's frame owner
// would depend on how it was added.
bool HasFrame(const GameObject& object) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    const void* kind = object.componentKey(i);
    if (kind == &detail::kTypeKey<RectTransform>) return true;
    if (kind == &detail::kTypeKey<Canvas> && object.component(i).isActiveAndEnabled()) return true;
  }
  return false;
}

const GameObject* FrameOwnerOf(const GameObject& object) {
  for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
    if (HasFrame(*o)) return o;
  }
  return nullptr;
}

size_t IndexOn(const GameObject& object, const Component& component) {
  size_t i = 0;
  while (i < object.componentCount() && &object.component(i) != &component) ++i;
  return i;
}

}  // namespace

bool Drawables::IsDrawable(const Component& component, Kind& kind) {
  const void* key = component.typeKey();
  if (key == &detail::kTypeKey<SpriteRenderer>) {
    kind = Kind::kSprite;
  } else if (key == &detail::kTypeKey<Canvas>) {
    kind = Kind::kCanvas;
  } else if (key == &detail::kTypeKey<ParticleEffect>) {
    kind = Kind::kEffect;
  } else {
    return false;
  }
  return true;
}

void Drawables::OnLive(Component& component) {
  Kind kind;
  // With a walk pending nothing is recorded here, because the walk will find the component itself.
  if (needsWalk_ || !IsDrawable(component, kind)) return;
  if (!FollowsEveryEntry(component)) {
    needsWalk_ = true;
    return;
  }
  Append(component, kind, FrameOwnerOf(component.gameObject()));
}

// The record stays as a gap: removing it would shift those behind it and put their stored slots
// out of date.
void Drawables::OnDead(Component& component) {
  if (component.drawSlot_ < 0) return;
  entries_[size_t(component.drawSlot_)].component = nullptr;
  component.drawSlot_ = -1;
  ++gaps_;
}

bool Drawables::FollowsEveryEntry(const Component& component) const {
  const GameObject& object = component.gameObject();
  // Only its own subtree follows an object that is the last child all the way up.
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const GameObject* parent = o->parent();
    const GameObject& last = parent != nullptr ? parent->child(parent->childCount() - 1)
                                               : scene_.root(scene_.rootCount() - 1);
    if (&last != o) return false;
  }
  auto last = entries_.rbegin();
  while (last != entries_.rend() && last->component == nullptr) ++last;
  if (last == entries_.rend()) return true;
  if (last->object == &object)
    return IndexOn(object, component) > IndexOn(object, *last->component);
  // The object is last at every level, so whatever follows it in hierarchy order lies in its own
  // subtree; if the last record is not there, it comes before.
  return !last->object->IsDescendantOf(object);
}

void Drawables::Append(Component& component, Kind kind, const GameObject* frameOwner) {
  component.drawSlot_ = static_cast<int32_t>(entries_.size());
  entries_.push_back({&component, &component.gameObject(), frameOwner, kind});
}

const std::vector<Drawables::Entry>& Drawables::Current() {
  if (needsWalk_) {
    Walk();
  } else if (gaps_ * 4 > entries_.size()) {
    // With 8 records, 2 gaps are kept (8 is not more than 8) and 3 are reclaimed.
    Compact();
  }
  return entries_;
}

void Drawables::Compact() {
  size_t kept = 0;
  for (Entry& entry : entries_) {
    if (entry.component == nullptr) continue;
    entry.component->drawSlot_ = static_cast<int32_t>(kept);
    entries_[kept++] = entry;
  }
  entries_.resize(kept);
  gaps_ = 0;
}

void Drawables::Walk() {
  for (Entry& entry : entries_) {
    // Components the walk does not reach again must not keep an old slot, or their OnDead would
    // blank another's record.
    if (entry.component != nullptr) entry.component->drawSlot_ = -1;
  }
  entries_.clear();
  gaps_ = 0;
  needsWalk_ = false;
  for (size_t i = 0; i < scene_.rootCount(); ++i) WalkFrom(scene_.root(i), nullptr);
}

void Drawables::WalkFrom(const GameObject& object, const GameObject* frameOwner) {
  if (!object.activeInHierarchy()) return;
  const GameObject* childrensFrame = frameOwner;
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.component(i);
    const void* key = component.typeKey();
    if (key == &detail::kTypeKey<RectTransform>) childrensFrame = &object;
    Kind kind;
    if (!component.isActiveAndEnabled() || !IsDrawable(component, kind)) continue;
    // The object's own components get the frame from above; a frame found on this object serves
    // only its descendants.
    Append(component, kind, frameOwner);
    if (kind == Kind::kCanvas) childrensFrame = &object;
  }
  for (size_t i = 0; i < object.childCount(); ++i) WalkFrom(object.child(i), childrensFrame);
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// What the scene can draw, kept as the components go live and dead so that a frame's draw
// list is one pass over contiguous records instead of a walk of the whole tree: sprite
// renderers, canvases (either mode) and particle effects, in hierarchy order.
//
// A component that goes live after every other record (a packet launched at the end of the
// tree, the common case) is appended; one anywhere else, or a move in the tree, asks for the
// records to be collected again by one walk before the next frame is drawn.
class Drawables {
 public:
  enum class Kind : uint8_t { kSprite, kCanvas, kEffect };
  struct Entry {
    Component* component;  // null: gone, its place not yet reclaimed
    const GameObject* object;
    // Its nearest ancestor with a RectTransform or a live canvas, whose frame a world canvas
    // lays out in; null for none.
    const GameObject* frameOwner;
    Kind kind;
  };

  // Room for a large battle, taken once, so that launches allocate nothing.
  static constexpr size_t kRoom = 32768;
  explicit Drawables(Scene& scene) : scene_(scene) { entries_.reserve(kRoom); }
  Drawables(const Drawables&) = delete;
  Drawables& operator=(const Drawables&) = delete;

  void OnLive(Component& component);
  void OnDead(Component& component);
  // The hierarchy order of live objects changed without any going live or dead.
  void OnMoved() { needsWalk_ = true; }

  // The records in hierarchy order, collected again first if needed. Gaps are reclaimed
  // once they are a quarter of the records, so that a frame where a few packets land does
  // not move every record behind them.
  const std::vector<Entry>& Current();

 private:
  static bool IsDrawable(const Component& component, Kind& kind);
  bool FollowsEveryEntry(const Component& component) const;
  void Walk();
  void WalkFrom(const GameObject& object, const GameObject* frameOwner);
  void Append(Component& component, Kind kind, const GameObject* frameOwner);
  void Compact();

  Scene& scene_;
  std::vector<Entry> entries_;
  size_t gaps_ = 0;
  bool needsWalk_ = false;
};

}  // namespace engine

#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

template <class T>
struct Keyframe {
  float time = 0;  // seconds from the start of the state
  T value{};
};

// Linear interpolation between sorted keys; the first value holds before the first key and
// the last after the last. Equal times make a step. `keys` must not be empty.
template <class T>
T Sample(const std::vector<Keyframe<T>>& keys, float time) {
  if (!(time > keys.front().time)) return keys.front().value;  // also NaN
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<T>& key) { return t < key.time; });
  auto previous = next - 1;
  float along = (time - previous->time) / (next->time - previous->time);
  return previous->value + (next->value - previous->value) * along;
}

// The keyframed channels of one object. An empty channel leaves that property alone.
struct AnimationTrack {
  // Child names from the animator's object joined by '/', as in "Body/Icon"; empty for the
  // animator's own object.
  std::string target{};
  std::vector<Keyframe<Vec2>> position{};  // offset added to the rest local position
  std::vector<Keyframe<Vec2>> scale{};     // factors on the rest local scale, per axis
  std::vector<Keyframe<float>> alpha{};    // alpha of every Tinted component of the target
};

// A named animation of an animator, in one of its layers. Every member has a default, so
// content can write designated initializers naming only what it sets.
struct AnimationState {
  std::string name{};
  float length = 1;  // seconds, > 0
  bool loop = false;
  int layer = 0;
  std::vector<AnimationTrack> tracks{};
};

inline constexpr int kMaxAnimatorLayers = 16;

// Throws std::invalid_argument naming the state, the track and what is wrong: empty name,
// length not > 0, layer outside [0, kMaxAnimatorLayers), or keys that are not finite, not
// sorted by time or outside [0, length].
void Validate(const AnimationState& state);

}  // namespace engine

/*
 * Rejects malformed animation states before they can be played. Validate checks the state's own
 * fields, then sends the three channels of each track through CheckKeys, and the first problem
 * found leaves as an exception from Fail. Sample relies on this, since its binary search needs
 * keys in time order. An empty channel passes, so it has to be tested for before sampling.
 */
#include "platform/anim/AnimationState.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

bool Finite(float value) {
  return std::isfinite(value);
}
bool Finite(Vec2 value) {
  return std::isfinite(value.x) && std::isfinite(value.y);
}

[[noreturn]] void Fail(const AnimationState& state, const std::string& what) {
  throw std::invalid_argument("animation state \"" + state.name + "\": " + what);
}

template <class T>
void CheckKeys(const AnimationState& state, size_t track, const char* channel,
               const std::vector<Keyframe<T>>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string where = "track " + std::to_string(track) + " (\"" + state.tracks[track].target +
                        "\") " + channel + " key " + std::to_string(i);
    const Keyframe<T>& key = keys[i];
    // Both ends are allowed: with a length of 2, a key at 2.0 passes and one at 2.1 throws.
    if (!Finite(key.time) || key.time < 0 || key.time > state.length)
      Fail(state, where + ": time must be within [0, " + std::to_string(state.length) +
                      "] s, got " + std::to_string(key.time));
    // Equal times pass, because Sample turns two keys at one time into a step.
    if (i > 0 && key.time < keys[i - 1].time)
      Fail(state, where + ": keys must be sorted by time, " + std::to_string(key.time) +
                      " comes after " + std::to_string(keys[i - 1].time));
    if (!Finite(key.value)) Fail(state, where + ": value must be finite");
  }
}

}  // namespace

void Validate(const AnimationState& state) {
  if (state.name.empty()) Fail(state, "name must not be empty");
  // The negated comparison also rejects NaN. This runs before CheckKeys, which uses the length as
  // its upper bound.
  if (!(state.length > 0) || !std::isfinite(state.length))
    Fail(state, "length must be > 0 seconds, got " + std::to_string(state.length));
  if (state.layer < 0 || state.layer >= kMaxAnimatorLayers)
    Fail(state, "layer must be within [0, " + std::to_string(kMaxAnimatorLayers - 1) + "], got " +
                    std::to_string(state.layer));
  for (size_t i = 0; i < state.tracks.size(); ++i) {
    const AnimationTrack& track = state.tracks[i];
    CheckKeys(state, i, "position", track.position);
    CheckKeys(state, i, "scale", track.scale);
    CheckKeys(state, i, "alpha", track.alpha);
  }
}

}  // namespace engine

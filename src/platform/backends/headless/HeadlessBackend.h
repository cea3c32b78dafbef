#pragma once

#include <cstdint>

namespace engine {

class Scene;

// Runs a scene with no window, no audio device and no display: a fixed frame time, as many
// frames as asked, the audio mixer pulled after each one for the frame's unscaled time.
// Tests, simulations and benchmarks run the whole game through it.
class HeadlessBackend {
 public:
  explicit HeadlessBackend(Scene& scene, float frameSeconds = 1.0f / 60.0f)
      : scene_(scene), frameSeconds_(frameSeconds) {}

  // Displayed frames: each runs the scene's speed() frames.
  void RunFrames(uint64_t frames);
  float frameSeconds() const { return frameSeconds_; }

  // A run that only reports its outcome has no one to hear the sound or see the music's
  // visual, and nothing of the game reads either: unheard, the mixer is not pulled at all
  // (its songs would cost more than the match).
  void SetHeard(bool heard) { heard_ = heard; }

 private:
  Scene& scene_;
  float frameSeconds_;
  bool heard_ = true;
};

}  // namespace engine

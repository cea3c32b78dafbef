#pragma once

#include <cstddef>

namespace engine {

class Log;

// The software mixer that backends pull: 48 kHz stereo float.
class AudioSystem {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  explicit AudioSystem(Log& log) : log_(log) {}

  // Mixes the next `frames` frames (interleaved stereo) into `out`.
  void Render(float* out, size_t frames);

 private:
  Log& log_;
};

}  // namespace engine

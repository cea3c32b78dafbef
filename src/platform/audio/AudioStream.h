#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// One playback of a stream: it renders the sound block by block as the mixer asks for it.
class AudioStreamReader {
 public:
  virtual ~AudioStreamReader() = default;
  // Writes up to `frames` interleaved stereo frames at the mixer's 48 kHz into `out`,
  // replacing its contents, and returns how many it wrote: fewer means the sound has ended.
  virtual size_t Read(float* out, size_t frames) = 0;
  // Back to the beginning, without allocating.
  virtual void Rewind() = 0;
};

// A sound made as it plays rather than held as samples, such as a sequenced song: shared
// and immutable like a clip, while each playing source holds a reader of its own.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  virtual const std::string& name() const = 0;
  // A reader at the beginning.
  virtual std::unique_ptr<AudioStreamReader> Open() const = 0;
};

using AudioStreamPtr = std::shared_ptr<const AudioStream>;

}  // namespace engine

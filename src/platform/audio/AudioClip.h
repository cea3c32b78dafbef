#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A named sound: PCM float samples, interleaved when stereo, at any sample rate (the mixer
// resamples to its own). Clips are shared and immutable once made; sources hold them
// through AudioClipPtr.
class AudioClip {
 public:
  // `samples` holds frames() * channels values. Throws std::invalid_argument when
  // `channels` is not 1 or 2, `sampleRate` is not positive, there is not at least one whole
  // frame, the count is not a multiple of `channels`, or a sample is not finite.
  static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                 int sampleRate, int channels);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / size_t(channels_); }
  double length() const { return double(frames()) / sampleRate_; }  // seconds
  std::span<const float> samples() const { return samples_; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  int channels_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

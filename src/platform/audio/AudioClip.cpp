/*
 * Builds clips through Create, which checks all its input before it calls the private constructor.
 * A clip therefore has a nonzero channel count and sample rate, by which frames() and length()
 * divide.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      channels_(channels) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int sampleRate, int channels) {
  std::string what = "audio clip \"" + name + "\": ";
  // Must precede the frame check below, whose modulo would divide by zero for 0 channels.
  if (channels != 1 && channels != 2)
    throw std::invalid_argument(what + "channels must be 1 or 2, got " + std::to_string(channels));
  if (sampleRate <= 0)
    throw std::invalid_argument(what + "sample rate must be positive, got " +
                                std::to_string(sampleRate));
  // Five stereo samples leave half a frame and throw; six make three frames.
  if (samples.empty() || samples.size() % size_t(channels) != 0)
    throw std::invalid_argument(what + "needs a whole number of frames (at least one), got " +
                                std::to_string(samples.size()) + " samples for " +
                                std::to_string(channels) + " channel(s)");
  // Checked once here so that one bad sample cannot turn the whole mix into NaN.
  if (!std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }))
    throw std::invalid_argument(what + "samples must be finite");
  // The constructor is private, so std::make_shared could not call it; a plain new inside the
  // class can.
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), std::move(samples), sampleRate, channels));
}

}  // namespace engine

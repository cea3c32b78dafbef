#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Log& log)
    : log_(log),
      advanceScratch_(kAdvanceChunkFrames * kChannels),
      fft_(AudioSource::kHistoryFrames),
      window_(AudioSource::kHistoryFrames),
      fftScratch_(AudioSource::kHistoryFrames) {
  // Periodic form: the window of size N/s is exactly every s-th value of the one of size N.
  double size = double(window_.size());
  for (size_t i = 0; i < window_.size(); ++i) {
    double phase = 2.0 * std::numbers::pi * double(i) / size;
    window_[i] = float(0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase));
  }
}

AudioSystem::~AudioSystem() {
  // Sources normally leave in OnDisable during the scene's teardown; never leave them
  // pointing at a dead system.
  for (AudioSource* source : sources_) source->system_ = nullptr;
}

void AudioSystem::Add(AudioSource& source) {
  if (source.system_ != nullptr) return;
  source.system_ = this;
  source.slot_ = sources_.size();
  sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  if (source.system_ != this) return;
  size_t slot = source.slot_;
  sources_[slot] = sources_.back();
  sources_[slot]->slot_ = slot;
  sources_.pop_back();
  source.system_ = nullptr;
}

void AudioSystem::Warn(const AudioSource& source, const char* what) {
  log_.Write(std::string("AudioSource on \"") + source.gameObject().name() + "\": " + what);
}

void AudioSystem::Render(float* interleavedStereo, size_t frames) {
  float* end = interleavedStereo + frames * kChannels;
  std::fill(interleavedStereo, end, 0.0f);
  for (AudioSource* source : sources_)
    source->Mix(interleavedStereo, frames, mixer_.gain(source->outputGroup()));
  for (float* sample = interleavedStereo; sample != end; ++sample)
    *sample = std::clamp(*sample, -1.0f, 1.0f);
  framesRendered_ += frames;
}

void AudioSystem::Advance(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  // A float frame time of 1/n s is a little more or less than that; left as it is, n frames
  // at 1/25 s would render a frame short of a second. Such times count as exactly 1/n s.
  double perSecond = 1.0 / double(seconds);
  double n = std::round(perSecond);
  double frames = n >= 1 && std::abs(perSecond - n) <= n * 1e-6 ? kSampleRate / n
                                                                : double(seconds) * kSampleRate;
  pendingFrames_ += frames;
  // The allowance absorbs the rounding of the double sum (7 x 48000/7 is not 48000).
  double whole = std::floor(pendingFrames_ + 1e-6);
  pendingFrames_ -= whole;
  auto remaining = uint64_t(whole);
  while (remaining > 0) {
    size_t chunk = size_t(std::min<uint64_t>(remaining, kAdvanceChunkFrames));
    Render(advanceScratch_.data(), chunk);
    remaining -= chunk;
  }
}

std::span<std::complex<float>> AudioSystem::Windowed(std::span<const float> ring, size_t next,
                                                     size_t size) {
  size_t mask = ring.size() - 1;
  size_t stride = window_.size() / size;
  size_t oldest = next - size;  // modulo the ring: unsigned wrap-around is intended
  for (size_t i = 0; i < size; ++i)
    fftScratch_[i] = {ring[(oldest + i) & mask] * window_[i * stride], 0.0f};
  return {fftScratch_.data(), size};
}

namespace {
// The periodic Blackman window sums to 0.42 * N: a bin-centred sine of amplitude A reads
// A / 2, a constant c reads c.
float SpectrumScale(size_t size) {
  return 1.0f / (0.42f * float(size));
}
}  // namespace

void AudioSystem::AnalyseSpectrum(std::span<const float> ring, size_t next, std::span<float> bins) {
  size_t size = bins.size() * 2;
  std::span<std::complex<float>> data = Windowed(ring, next, size);
  fft_.Forward(data);
  float scale = SpectrumScale(size);
  for (size_t k = 0; k < bins.size(); ++k) bins[k] = std::abs(data[k]) * scale;
}

float AudioSystem::AnalyseSpectrumBin(std::span<const float> ring, size_t next, size_t bin,
                                      size_t binCount) {
  size_t size = binCount * 2;
  return std::abs(fft_.ForwardBin(Windowed(ring, next, size), bin)) * SpectrumScale(size);
}

size_t AudioSystem::FramesToTopUp(size_t queuedFrames, float frameSeconds) {
  float seconds = std::isfinite(frameSeconds) ? frameSeconds : 0.0f;
  constexpr float kMostSeconds = float(kMostTopUpFrames) / kSampleRate;
  auto target = size_t(std::clamp(2 * seconds, 0.05f, kMostSeconds) * kSampleRate);
  return queuedFrames < target ? target - queuedFrames : 0;
}

}  // namespace engine

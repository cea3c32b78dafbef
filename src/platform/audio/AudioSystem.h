#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Fft.h"

namespace engine {

class AudioSource;
class Log;

// The software mixer that backends pull: 48 kHz stereo float. It mixes every enabled
// source through the mixer's groups. Everything runs on the game thread: a backend pulls
// Render between frames (the headless one through Advance), never from a callback thread.
class AudioSystem {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  explicit AudioSystem(Log& log);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Mixes the next `frames` frames (interleaved stereo) into `interleavedStereo`,
  // replacing its contents: each playing source times its volume, its group's gain and
  // master's, clamped to [-1, 1]. Allocates nothing.
  void Render(float* interleavedStereo, size_t frames);

  // For a run loop with no device: renders `seconds` of output and drops it, carrying the
  // fractional frame over to the next call so that no time is lost. A float rounding of
  // 1/n s counts as exactly 1/n s, so that n calls render exactly one second. Negative or
  // non-finite values count as 0.
  void Advance(float seconds);

  // How many frames a device fed from a queue needs now: enough to keep about two frames
  // of the game (50 to 250 ms) queued, and none while more is. Topping up to a level,
  // rather than queueing what each frame lasted, keeps a hitch from leaving the sound
  // late for the rest of the run.
  static size_t FramesToTopUp(size_t queuedFrames, float frameSeconds);
  // The most FramesToTopUp asks for at once, so that a buffer sized for it never grows.
  static constexpr size_t kMostTopUpFrames = kSampleRate / 4;

  // Frames rendered so far, by Render and Advance.
  uint64_t framesRendered() const { return framesRendered_; }
  // Sources enabled on active objects.
  size_t sourceCount() const { return sources_.size(); }

  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }

 private:
  friend class AudioSource;
  static constexpr size_t kAdvanceChunkFrames = 1024;

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Warn(const AudioSource& source, const char* what);

  // Fills `bins` with the windowed, normalised magnitude spectrum of the last
  // 2 * bins.size() samples of `ring`, whose oldest sample is at `next` (see
  // AudioSource::GetSpectrumData). `ring` has AudioSource::kHistoryFrames samples and
  // bins.size() is a checked power of two.
  void AnalyseSpectrum(std::span<const float> ring, size_t next, std::span<float> bins);
  // Bin `bin` alone of what AnalyseSpectrum gives for `binCount` bins.
  float AnalyseSpectrumBin(std::span<const float> ring, size_t next, size_t bin, size_t binCount);
  // The last `size` samples of `ring`, windowed, into fftScratch_.
  std::span<std::complex<float>> Windowed(std::span<const float> ring, size_t next, size_t size);

  Log& log_;
  AudioMixer mixer_;
  std::vector<AudioSource*> sources_;
  uint64_t framesRendered_ = 0;
  double pendingFrames_ = 0;
  std::vector<float> advanceScratch_;

  Fft fft_;
  std::vector<float> window_;  // periodic Blackman of the largest size; strided for smaller
  std::vector<std::complex<float>> fftScratch_;
};

}  // namespace engine

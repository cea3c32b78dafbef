#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioStream.h"

namespace engine {

class AudioSystem;

// Plays a clip, or a stream rendered as it plays, into the scene's mixer, through one of
// its groups. It is heard only while enabled on an active object: disabling or
// deactivating it stops it, and with playOnAwake it starts from the beginning each time it
// becomes enabled on an active object. A muted source keeps playing (its position
// advances) but is silent.
//
// Playback advances only when the mixer renders (a device pulling it, or the headless run
// loop), at the mixer's 48 kHz, whatever the game's time scale.
class AudioSource final : public ComponentOf<AudioSource> {
 public:
  // Channel 0 of the source's recent output, enough for the largest spectrum.
  static constexpr size_t kHistoryFrames = 16384;
  static constexpr size_t kMinSpectrumBins = 64;
  static constexpr size_t kMaxSpectrumBins = kHistoryFrames / 2;

  AudioSource();
  // Copies the settings only: a clone starts stopped and unregistered.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // Stops playback: the new clip starts with the next Play(). A source plays a clip or a
  // stream: setting one clears the other.
  void SetClip(AudioClipPtr clip);
  const AudioStreamPtr& stream() const { return stream_; }
  void SetStream(AudioStreamPtr stream);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  float volume() const { return volume_; }
  // Clamped to [0, 1]; throws std::invalid_argument for NaN.
  void SetVolume(float volume);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  AudioGroup outputGroup() const { return group_; }
  void SetOutputGroup(AudioGroup group) { group_ = group; }

  // From the beginning of the clip or stream. Logged and ignored without either, or when
  // the source is disabled or its object inactive.
  void Play();
  void Stop();
  // False once a non-looping clip or stream has played to its end.
  bool isPlaying() const { return playing_; }
  // Playback position in seconds of the clip or stream (0 when stopped).
  double time() const;

  // Magnitude spectrum of the source's most recent output, into `bins`, whose size is the
  // bin count: a power of two from 64 to 8192 (std::invalid_argument otherwise). Bin k
  // covers k * 48000 / (2 * bins) Hz, so the bins span 0 to 24 kHz. The output is tapped
  // after the source's volume and mute, before group and master gain; channel 0 only;
  // periodic Blackman window; magnitudes divided by the window's sum, so a sine of
  // amplitude A centred on a bin reads A / 2 there (0.5 at full scale).
  void GetSpectrumData(std::span<float> bins) const;
  // Bin `bin` alone of the spectrum GetSpectrumData fills when given `binCount` bins, to
  // the last bit, for about a tenth of the work; std::invalid_argument as there, or for a
  // bin past the count.
  float GetSpectrumBin(size_t bin, size_t binCount) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  // Adds this source's next `frames` (times `gain`) into interleaved stereo `out` and
  // records them, silence included, into the history.
  void Mix(float* out, size_t frames, float gain);
  // Mix's part for a stream; returns the frames played.
  size_t MixStream(float* out, size_t frames, float gain);
  void Record(float value) {
    history_[historyNext_] = value;
    historyNext_ = (historyNext_ + 1) & (kHistoryFrames - 1);
  }
  void ClearHistory();
  static void CheckBinCount(size_t count);
  // Whether the last `frames` of the history are silence: their spectrum is zero.
  bool SilentFor(size_t frames) const { return history_.empty() || silentFrames_ >= frames; }

  AudioClipPtr clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  bool playOnAwake_ = true;
  AudioGroup group_ = AudioGroup::Master;

  AudioStreamPtr stream_;
  std::unique_ptr<AudioStreamReader> reader_;  // opened with the first Play of the stream
  std::vector<float> block_;                   // one stereo block read from the stream

  bool playing_ = false;
  double position_ = 0;  // in clip frames, fractional when resampling; mixer frames for a stream

  std::vector<float> history_;  // ring of kHistoryFrames, allocated when first enabled
  size_t historyNext_ = 0;
  size_t silentFrames_ = 0;  // trailing silence in the history

  AudioSystem* system_ = nullptr;  // set while registered
  size_t slot_ = 0;                // index in the system's list while registered
};

}  // namespace engine

/*
 * Plays a clip or a stream into an interleaved stereo buffer and records what was played for
 * spectrum queries. Enabling a source allocates its history ring and registers it with the audio
 * system; disabling stops it, unregisters it and wipes the ring. Mix adds to what the buffer
 * already holds, leaves streams to MixStream, and records the left channel. SetClip and SetStream
 * clear each other's source, so at most one of the two is set.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {
constexpr size_t kStreamBlockFrames = 512;
}  // namespace

static_assert(Fft::IsPowerOfTwo(AudioSource::kHistoryFrames), "the history is a masked ring");

AudioSource::AudioSource() = default;

// Playback state, reader and history are left out: the copy shares the clip or stream but opens a
// reader of its own when played.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clip_(other.clip_),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_),
      group_(other.group_),
      stream_(other.stream_) {}

AudioSource::~AudioSource() {
  if (system_ != nullptr) system_->Remove(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Stopping first matters because the position counts frames of the old clip.
  Stop();
  stream_ = nullptr;
  reader_ = nullptr;
  clip_ = std::move(clip);
}

void AudioSource::SetStream(AudioStreamPtr stream) {
  Stop();
  clip_ = nullptr;
  // The reader belongs to the previous stream; the next Play opens one on the new stream.
  reader_ = nullptr;
  stream_ = std::move(stream);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, whereas infinities end up at 0 or 1.
  if (std::isnan(volume)) throw std::invalid_argument("audio source volume must not be NaN");
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
  // Enabled on an active object but not yet live happens while the object wakes: the
  // source's own OnEnable follows and registers it.
  if (!enabled() || !gameObject().activeInHierarchy()) {
    scene().audio().Warn(*this, "Play() ignored: the source is disabled or its object inactive");
    return;
  }
  if (clip_ == nullptr && stream_ == nullptr) {
    scene().audio().Warn(*this, "Play() ignored: no clip");
    return;
  }
  if (stream_ != nullptr) {
    // The first Play opens the reader and allocates its block, two floats per frame. Later ones
    // reuse both and only rewind.
    if (reader_ == nullptr) {
      reader_ = stream_->Open();
      block_.assign(kStreamBlockFrames * 2, 0.0f);
    } else {
      reader_->Rewind();
    }
  }
  playing_ = true;
  position_ = 0;
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
}

double AudioSource::time() const {
  if (!playing_) return 0.0;
  // A stream's position counts frames at the mixer's rate, a clip's at its own: position 22050 in
  // a 44100 Hz clip is 0.5 s.
  return stream_ != nullptr ? position_ / AudioSystem::kSampleRate
                            : position_ / clip_->sampleRate();
}

void AudioSource::OnEnable() {
  // The ring comes with the first registration: inactive templates never pay for it.
  if (history_.empty()) {
    history_.assign(kHistoryFrames, 0.0f);
    // A zeroed ring counts as entirely silent, which lets Mix return early until something plays.
    silentFrames_ = kHistoryFrames;
  }
  scene().audio().Add(*this);
  // The source is checked here so that enabling one without a clip or stream does not log Play's
  // warning.
  if (playOnAwake_ && (clip_ != nullptr || stream_ != nullptr)) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (system_ != nullptr) system_->Remove(*this);
  // Nothing is heard from a disabled source, so its spectrum is silence.
  ClearHistory();
}

void AudioSource::ClearHistory() {
  std::fill(history_.begin(), history_.end(), 0.0f);
  historyNext_ = 0;
  silentFrames_ = kHistoryFrames;
}

// Samples are recorded before gain is applied, so the spectrum follows the source's volume and
// mute but not the gain passed in.
void AudioSource::Mix(float* out, size_t frames, float gain) {
  // A quiet source whose history is silence already has nothing to add or record: most
  // sources (one per base) are quiet most of the time.
  if (!playing_ && silentFrames_ >= kHistoryFrames) return;
  size_t frame = 0;
  if (playing_ && stream_ != nullptr) {
    frame = MixStream(out, frames, gain);
  } else if (playing_) {
    const AudioClip& clip = *clip_;
    const float* samples = clip.samples().data();
    const size_t clipFrames = clip.frames();
    const size_t channels = size_t(clip.channels());
    // Clip frames to advance per output frame: 0.5 for a clip at half the mixer's rate, 2 for one
    // at twice the rate.
    const double step = double(clip.sampleRate()) / AudioSystem::kSampleRate;
    const float amplitude = mute_ ? 0.0f : volume_;
    for (; frame < frames; ++frame) {
      // Linear interpolation towards the next frame: the first one again when looping,
      // silence past the end otherwise.
      auto index = size_t(position_);
      auto fraction = float(position_ - double(index));
      size_t next = index + 1 < clipFrames ? index + 1 : 0;
      bool hasNext = index + 1 < clipFrames || loop_;
      float value[2] = {0, 0};
      for (size_t c = 0; c < channels; ++c) {
        float a = samples[index * channels + c];
        float b = hasNext ? samples[next * channels + c] : 0.0f;
        // At position 10.25, between samples 0.4 and 0.8, this gives 0.5 before the amplitude.
        value[c] = (a + (b - a) * fraction) * amplitude;
      }
      if (channels == 1) value[1] = value[0];
      Record(value[0]);
      out[frame * 2] += value[0] * gain;
      out[frame * 2 + 1] += value[1] * gain;

      position_ += step;
      if (position_ >= double(clipFrames)) {
        if (!loop_) {
          Stop();
          // The frame just written counts as played, and the break skips the loop's own increment.
          ++frame;
          break;
        }
        // Keeps the overshoot, so loops do not drift: position 100.5 in a 100-frame clip continues
        // at 0.5. It also copes with a step longer than the clip.
        position_ = std::fmod(position_, double(clipFrames));
      }
    }
  }
  size_t played = frame;
  // The rest of the block is recorded as silence, so the ring moves on by the full block even when
  // the sound ends early.
  for (; frame < frames; ++frame) Record(0.0f);
  // Counts the silent frames at the end of the history. A sound ending after 100 of 512 frames
  // leaves 412, and a further quiet block makes it 924.
  silentFrames_ = (played > 0 ? 0 : silentFrames_) + (frames - played);
}

// Returns how many frames it wrote; Mix records silence for the remainder.
size_t AudioSource::MixStream(float* out, size_t frames, float gain) {
  const float amplitude = mute_ ? 0.0f : volume_;
  size_t frame = 0;
  bool rewound = false;  // a stream that has nothing even from its beginning stops
  while (frame < frames) {
    size_t wanted = std::min(frames - frame, kStreamBlockFrames);
    // The result is capped at the request, so the loop below stays within the part of the block
    // that was asked for.
    size_t got = std::min(reader_->Read(block_.data(), wanted), wanted);
    for (size_t i = 0; i < got; ++i, ++frame) {
      float left = block_[i * 2] * amplitude;
      float right = block_[i * 2 + 1] * amplitude;
      Record(left);
      out[frame * 2] += left * gain;
      out[frame * 2 + 1] += right * gain;
    }
    position_ += double(got);
    if (got == wanted) {
      rewound = false;
      continue;
    }
    // A short read is taken as the end of the stream. When looping, a read of 300 out of 512 is
    // followed by a rewind and a request for the other 212. If the read right after a rewind
    // yields nothing, playback stops, as the loop would otherwise never finish.
    if (!loop_ || (rewound && got == 0)) {
      Stop();
      break;
    }
    reader_->Rewind();
    position_ = 0;
    rewound = true;
  }
  return frame;
}

void AudioSource::CheckBinCount(size_t count) {
  if (count < kMinSpectrumBins || count > kMaxSpectrumBins || !Fft::IsPowerOfTwo(count))
    throw std::invalid_argument("GetSpectrumData: the bin count must be a power of two from " +
                                std::to_string(kMinSpectrumBins) + " to " +
                                std::to_string(kMaxSpectrumBins) + ", got " +
                                std::to_string(count));
}

void AudioSource::GetSpectrumData(std::span<float> bins) const {
  CheckBinCount(bins.size());
  // The window is twice the bin count, so 256 bins look at the last 512 recorded samples.
  if (SilentFor(bins.size() * 2)) {  // never heard, or quiet for the whole window
    std::fill(bins.begin(), bins.end(), 0.0f);
    return;
  }
  scene().audio().AnalyseSpectrum(history_, historyNext_, bins);
}

float AudioSource::GetSpectrumBin(size_t bin, size_t binCount) const {
  CheckBinCount(binCount);
  if (bin >= binCount)
    throw std::invalid_argument("GetSpectrumBin: bin " + std::to_string(bin) + " of " +
                                std::to_string(binCount));
  // Uses the same window test as GetSpectrumData, so both report zero for the same silence.
  if (SilentFor(binCount * 2)) return 0.0f;
  return scene().audio().AnalyseSpectrumBin(history_, historyNext_, bin, binCount);
}

}  // namespace engine

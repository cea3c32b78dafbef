#include "content/Sequencer.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/audio/AudioSystem.h"

namespace content {

namespace {

constexpr double kRate = engine::AudioSystem::kSampleRate;
constexpr size_t kStepsPerBar = 16;

// Levels of the parts. The bass is loud on purpose: its fundamental, at 36-72 Hz, is what
// the music visual reads from the spectrum's lowest band.
constexpr float kBassLevel = 0.27f;
constexpr float kKickLevel = 0.32f;
constexpr float kSnareLevel = 0.13f;
constexpr float kHatLevel = 0.05f;
constexpr float kPadLevel = 0.035f;
constexpr float kLeadLevel = 0.06f;

double NoteHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The per-sample factor that closes a gap by 1 - 1/e in `seconds`.
float Approach(double seconds) {
  return float(1.0 - std::exp(-1.0 / (seconds * kRate)));
}
// The per-sample factor that decays by 1/e in `seconds`.
float Decay(double seconds) {
  return float(std::exp(-1.0 / (seconds * kRate)));
}

// One cycle of a sine, looked up with linear interpolation: cheaper than std::sin for
// every voice of every sample.
class SineTable {
 public:
  static constexpr size_t kSize = 1024;
  SineTable() {
    for (size_t i = 0; i <= kSize; ++i)
      values_[i] = float(std::sin(2.0 * std::numbers::pi * double(i) / double(kSize)));
  }
  // `phase` in [0, 1).
  float operator()(float phase) const {
    float at = phase * float(kSize);
    auto index = size_t(at);
    float fraction = at - float(index);
    return values_[index] + (values_[index + 1] - values_[index]) * fraction;
  }

 private:
  std::array<float, kSize + 1> values_{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// For the non-negative phases of the oscillators: cheaper than std::floor.
float Wrap(float phase) {
  return phase - float(int(phase));
}

// Below this a voice or drum is inaudible and skipped.
constexpr float kQuiet = 1e-4f;

// An oscillator with a level that glides towards its gate: on to 1, off to 0.
struct Voice {
  float phase = 0;
  float increment = 0;  // cycles per sample
  float level = 0;
  float target = 0;

  void On(double hz) {
    increment = float(hz / kRate);
    target = 1;
  }
  void Off() { target = 0; }
  // Gone quiet: nothing to render until the next note.
  bool Silent() const { return target == 0 && level < kQuiet; }
  float Advance(float rate) {
    level += (target - level) * rate;
    phase = Wrap(phase + increment);
    return level;
  }
};

// The chord's root folded into the octave from 36 Hz to 72 Hz, which peaks in bin 1 of
// a 512-bin spectrum: the band the music visual reads.
int BassRoot(int midi) {
  while (NoteHz(midi) < 36.0) midi += 12;
  while (NoteHz(midi) >= 72.0) midi -= 12;
  return midi;
}

int Semitones(const Score& score, int degree) {
  return score.scale[size_t(degree % 7)] + 12 * (degree / 7);
}

class SongReader final : public engine::AudioStreamReader {
 public:
  explicit SongReader(std::shared_ptr<const Score> score)
      : score_(std::move(score)),
        stepFrames_(kRate * 60.0 / (double(score_->tempo) * 4.0)),
        totalFrames_(
            uint64_t(std::llround(stepFrames_ * double(score_->bars.size() * kStepsPerBar)))) {
    Rewind();
  }

  size_t Read(float* out, size_t frames) override {
    size_t written = 0;
    for (; written < frames && frame_ < totalFrames_; ++written, ++frame_) {
      while (double(frame_) >= nextStepAt_) {
        PlayStep(step_++);
        nextStepAt_ += stepFrames_;
      }
      Sample(out + written * 2);
    }
    return written;
  }

  void Rewind() override {
    frame_ = 0;
    step_ = 0;
    nextStepAt_ = 0;
    noise_ = 0x2545F491u;
    bass_ = {};
    lead_ = {};
    pad_ = {};
    kick_ = snare_ = hat_ = kickSweep_ = snareTone_ = previousNoise_ = leadFiltered_ = 0;
    kickPhase_ = snarePhase_ = 0;
  }

 private:
  void PlayStep(size_t step) {
    const Score& score = *score_;
    const Score::Bar& bar = score.bars[step / kStepsPerBar];
    size_t at = step % kStepsPerBar;
    int rootSemitones = Semitones(score, bar.chord);
    PlayBass(bar.bass < 0 ? '.' : score.bass[size_t(bar.bass)][at], rootSemitones);
    if (bar.drums >= 0) PlayDrums(score.drums[size_t(bar.drums)][at]);
    if (at == 0) PlayPad(bar);
    PlayLead(bar.lead < 0 ? '.' : score.leads[size_t(bar.lead)][at], bar.chord);
  }

  // A note follows on from the last one's level (a reset would click); the rests between
  // the notes are what make the bass pulse.
  void PlayBass(char step, int rootSemitones) {
    int root = BassRoot(score_->tonic + rootSemitones);
    switch (step) {
      case 'R':
        bass_.On(NoteHz(root));
        break;
      case 'O':
        bass_.On(NoteHz(root + 12));
        break;
      case 'F':
        bass_.On(NoteHz(root + 7));
        break;
      case '-':
        break;
      default:
        bass_.Off();
    }
  }

  void PlayDrums(char step) {
    if (step == 'K' || step == 'B') {
      kick_ = 1;
      kickSweep_ = 1;
    }
    if (step == 'S' || step == 'T') {
      snare_ = 1;
      snareTone_ = 1;
    }
    if (step == 'H' || step == 'B' || step == 'T') hat_ = 1;
  }

  void PlayPad(const Score::Bar& bar) {
    for (size_t i = 0; i < pad_.size(); ++i) {
      if (!bar.pad) {
        pad_[i].Off();
        continue;
      }
      int note = score_->tonic + 36 + Semitones(*score_, bar.chord + int(i) * 2);
      pad_[i].On(NoteHz(note));
    }
  }

  void PlayLead(char step, int chord) {
    if (step >= '1' && step <= '9') {
      lead_.On(NoteHz(score_->tonic + 36 + Semitones(*score_, chord + (step - '1'))));
    } else if (step != '-') {
      lead_.Off();
    }
  }

  float Noise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return float(noise_) / 2147483648.0f - 1.0f;
  }

  // Per-sample factors of the envelopes and filters.
  struct Rates {
    float bass = Approach(0.006), pad = Approach(0.35), lead = Approach(0.012);
    float kick = Decay(0.16), sweep = Decay(0.025), snare = Decay(0.07), tone = Decay(0.04);
    float hat = Decay(0.02);
    float leadSmoothing = Approach(1.0 / (2.0 * std::numbers::pi * 2500.0));
    // The kick falls from about 140 Hz to 45 Hz: its tail lands in the bass band too.
    float kickLow = float(45.0 / kRate), kickFall = float(95.0 / kRate);
    float snareTone = float(185.0 / kRate);
  };

  // Quiet voices and drums cost nothing: most of the time most of them are.
  void Sample(float* out) {
    const SineTable& sine = Sine();
    float centre = 0, left = 0, right = 0;
    if (!bass_.Silent()) {
      float level = bass_.Advance(rates_.bass);
      float p = bass_.phase;
      centre +=
          kBassLevel * level * (sine(p) + 0.35f * sine(Wrap(2 * p)) + 0.12f * sine(Wrap(3 * p)));
    }
    if (kick_ > kQuiet) {
      kickPhase_ = Wrap(kickPhase_ + rates_.kickLow + rates_.kickFall * kickSweep_);
      centre += kKickLevel * kick_ * sine(kickPhase_);
      kick_ *= rates_.kick;
      kickSweep_ *= rates_.sweep;
    }
    if (snare_ > kQuiet || hat_ > kQuiet) {
      float noise = Noise();
      snarePhase_ = Wrap(snarePhase_ + rates_.snareTone);
      centre += kSnareLevel * (snare_ * noise + 0.6f * snareTone_ * sine(snarePhase_));
      snare_ *= rates_.snare;
      snareTone_ *= rates_.tone;
      float hat = kHatLevel * hat_ * (noise - previousNoise_);
      previousNoise_ = noise;
      hat_ *= rates_.hat;
      left += 0.8f * hat;
      right += 0.5f * hat;
    }
    for (size_t i = 0; i < pad_.size(); ++i) {
      if (pad_[i].Silent()) continue;
      float level = pad_[i].Advance(rates_.pad);
      float triangle = 4.0f * std::abs(pad_[i].phase - 0.5f) - 1.0f;
      float value = kPadLevel * level * triangle;
      float pan = 0.3f + 0.2f * float(i);  // spread left to right
      left += value * (1 - pan);
      right += value * pan;
    }
    if (!lead_.Silent()) {
      float level = lead_.Advance(rates_.lead);
      float square = lead_.phase < 0.5f ? 1.0f : -1.0f;
      leadFiltered_ += (square - leadFiltered_) * rates_.leadSmoothing;
      float lead = kLeadLevel * level * leadFiltered_;
      left += 0.4f * lead;
      right += 0.6f * lead;
    }
    out[0] = centre + left;
    out[1] = centre + right;
  }

  std::shared_ptr<const Score> score_;
  Rates rates_;
  double stepFrames_;
  uint64_t totalFrames_;

  uint64_t frame_ = 0;
  size_t step_ = 0;
  double nextStepAt_ = 0;
  uint32_t noise_ = 0;
  Voice bass_, lead_;
  std::array<Voice, 3> pad_{};
  float kick_ = 0, kickSweep_ = 0, kickPhase_ = 0;
  float snare_ = 0, snareTone_ = 0, snarePhase_ = 0;
  float hat_ = 0, previousNoise_ = 0, leadFiltered_ = 0;
};

class Song final : public engine::AudioStream {
 public:
  explicit Song(Score score) : score_(std::make_shared<const Score>(std::move(score))) {}
  const std::string& name() const override { return score_->name; }
  std::unique_ptr<engine::AudioStreamReader> Open() const override {
    return std::make_unique<SongReader>(score_);
  }

 private:
  std::shared_ptr<const Score> score_;
};

void CheckPatterns(const Score& score, const std::vector<std::string>& patterns,
                   std::string_view part, std::string_view allowed) {
  for (size_t i = 0; i < patterns.size(); ++i) {
    const std::string& pattern = patterns[i];
    std::string where =
        "song \"" + score.name + "\": " + std::string(part) + " pattern " + std::to_string(i);
    if (pattern.size() != kStepsPerBar)
      throw std::invalid_argument(where + " has " + std::to_string(pattern.size()) +
                                  " steps, not 16");
    for (char step : pattern)
      if (allowed.find(step) == std::string_view::npos)
        throw std::invalid_argument(where + " has the unknown step '" + std::string(1, step) + "'");
  }
}

void CheckIndex(const Score& score, size_t bar, int index, size_t count, std::string_view part) {
  if (index < -1 || index >= int(count))
    throw std::invalid_argument("song \"" + score.name + "\": bar " + std::to_string(bar) +
                                " names " + std::string(part) + " pattern " +
                                std::to_string(index) + " of " + std::to_string(count));
}

}  // namespace

double Score::seconds() const {
  return double(bars.size() * kStepsPerBar) * 60.0 / (double(tempo) * 4.0);
}

void CheckScore(const Score& score) {
  if (!(score.tempo >= 40 && score.tempo <= 240) || score.bars.empty())
    throw std::invalid_argument("song \"" + score.name +
                                "\": needs a tempo of 40-240 and at least one bar");
  CheckPatterns(score, score.bass, "bass", "ROF-.");
  CheckPatterns(score, score.drums, "drum", "KSHBT.");
  CheckPatterns(score, score.leads, "lead", "123456789-.");
  for (size_t i = 0; i < score.bars.size(); ++i) {
    const Score::Bar& bar = score.bars[i];
    if (bar.chord < 0 || bar.chord > 6)
      throw std::invalid_argument("song \"" + score.name + "\": bar " + std::to_string(i) +
                                  " has the chord degree " + std::to_string(bar.chord));
    CheckIndex(score, i, bar.bass, score.bass.size(), "bass");
    CheckIndex(score, i, bar.drums, score.drums.size(), "drum");
    CheckIndex(score, i, bar.lead, score.leads.size(), "lead");
  }
}

engine::AudioStreamPtr MakeSong(Score score) {
  CheckScore(score);
  return std::make_shared<const Song>(std::move(score));
}

}  // namespace content

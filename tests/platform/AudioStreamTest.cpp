// Streamed sources: rendered block by block as the mix pulls them; and where a bass note
// lands in the spectrum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/AudioSystem.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Scene;

namespace {

constexpr int kRate = engine::AudioSystem::kSampleRate;

// Starts at 1/4096 rather than 0, so the first frame differs from silence. Dividing by a power of
// two is exact, and a ramp of 1000 frames stays below 0.25, so two of them sum without clamping.
float RampValue(size_t frame) {
  return float(frame + 1) / 4096.0f;
}

// `frames` frames of a rising ramp on the left and its negative on the right; counts the
// readers it opens.
class Ramp final : public engine::AudioStream {
 public:
  explicit Ramp(size_t frames) : frames_(frames) {}
  const std::string& name() const override { return name_; }
  std::unique_ptr<engine::AudioStreamReader> Open() const override {
    ++opened;
    return std::make_unique<Reader>(frames_);
  }
  // Mutable because Open is const and the tests hold the stream as a pointer to const.
  mutable int opened = 0;

 private:
  // Each reader keeps its own position, so several can play the same ramp without disturbing each
  // other.
  class Reader final : public engine::AudioStreamReader {
   public:
    explicit Reader(size_t frames) : frames_(frames) {}
    // Writes interleaved left and right samples. Returns fewer frames than asked when the ramp
    // runs out, and 0 from then on until Rewind; the rest of the buffer is left untouched.
    size_t Read(float* out, size_t frames) override {
      size_t written = 0;
      for (; written < frames && next_ < frames_; ++written, ++next_) {
        out[written * 2] = RampValue(next_);
        out[written * 2 + 1] = -RampValue(next_);
      }
      return written;
    }
    void Rewind() override { next_ = 0; }

   private:
    size_t frames_;
    size_t next_ = 0;
  };

  std::string name_ = "ramp";
  size_t frames_;
};

// The object is inactive while the source is set up, so that activating it starts playback with
// the stream and loop flag already in place.
AudioSource& AddStreamed(Scene& scene, std::shared_ptr<const Ramp> ramp, bool loop) {
  GameObject& object = scene.CreateObject("streamed");
  object.SetActive(false);
  auto& source = object.AddComponent<AudioSource>();
  source.SetStream(std::move(ramp));
  source.SetLoop(loop);
  object.SetActive(true);
  return source;
}

std::vector<float> Render(Scene& scene, size_t frames) {
  // The filler is far from any sample the mix can give, so a frame that was not overwritten shows.
  std::vector<float> out(frames * 2, 123.0f);
  scene.audio().Render(out.data(), frames);
  return out;
}

}  // namespace

TEST(AudioStream, PlaysBlockByBlockThenLoopsOrStopsAtItsEnd) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    Scene scene;
    auto ramp = std::make_shared<const Ramp>(1000);
    AudioSource& source = AddStreamed(scene, ramp, loop);
    source.SetVolume(0.5f);
    // 2500 frames are two whole passes of 1000 and half of a third, which is why a looping source
    // ends at frame 500. A source that plays once goes silent at frame 1000 and its time returns
    // to 0.
    std::vector<float> out = Render(scene, 2500);  // more than one block, past two ends
    for (size_t frame = 0; frame < 2500; ++frame) {
      float expected = loop || frame < 1000 ? 0.5f * RampValue(frame % 1000) : 0.0f;
      ASSERT_FLOAT_EQ(out[frame * 2], expected) << "frame " << frame;
      ASSERT_FLOAT_EQ(out[frame * 2 + 1], -expected) << "frame " << frame;
    }
    EXPECT_EQ(source.isPlaying(), loop);
    EXPECT_DOUBLE_EQ(source.time(), loop ? 500.0 / kRate : 0.0);
    EXPECT_EQ(ramp->opened, 1) << "one reader, rewound at each loop";
  }
}

TEST(AudioStream, EveryPlayingSourceReadsItsOwnPlaybackFromTheBeginning) {
  Scene scene;
  auto ramp = std::make_shared<const Ramp>(1000);
  AudioSource& first = AddStreamed(scene, ramp, true);
  // Moves the first source to frame 300, so that the copy, which must begin at frame 0, can be
  // told apart from it in the sum.
  Render(scene, 300);
  GameObject& copy = scene.Instantiate(first.gameObject());
  copy.SetActive(true);
  std::vector<float> out = Render(scene, 1);
  EXPECT_FLOAT_EQ(out[0], RampValue(300) + RampValue(0));
  // The copy has played one frame by now, so it gives RampValue(1) while the restarted source
  // gives RampValue(0). The count of opened readers stays at two, one for each source.
  first.Play();  // starts over on the reader it has
  out = Render(scene, 1);
  EXPECT_FLOAT_EQ(out[0], RampValue(0) + RampValue(1));
  EXPECT_EQ(ramp->opened, 2);
}

TEST(AudioStream, AClipAndAStreamReplaceEachOther) {
  Scene scene;
  // The object is active before it has any sound, so nothing plays here until Play is called.
  auto& source = scene.CreateObject("source").AddComponent<AudioSource>();
  source.SetClip(engine::AudioClip::Create("one", {1.0f}, kRate, 1));
  source.SetStream(std::make_shared<const Ramp>(10));
  EXPECT_EQ(source.clip(), nullptr);
  source.Play();
  EXPECT_FLOAT_EQ(Render(scene, 1)[0], RampValue(0));
  // The stream is still playing at this point: replacing it must drop the stream and also stop the
  // source, not carry on with the new clip.
  source.SetClip(engine::AudioClip::Create("one", {1.0f}, kRate, 1));
  EXPECT_EQ(source.stream(), nullptr);
  EXPECT_FALSE(source.isPlaying()) << "a new sound waits for Play";
}

// The music visual reads bin 1 of 512 (centred on 46.9 Hz, 46.9 Hz wide). A bass note
// peaks there from about 40 to 70 Hz, and every root the songs' bass plays, 36 to 72 Hz,
// reads about half its amplitude there.
TEST(AudioSpectrum, ABassToneLandsInTheSecondOf512Bins) {
  // At 36 and 71.9 Hz the tone lies nearer the edge of bin 1, so only its level there is checked,
  // not that it is the peak.
  const struct {
    double hz;
    bool peaks;
  } cases[] = {{36.0, false}, {41.2, true}, {46.875, true},
               {55.0, true},  {65.4, true}, {71.9, false}};
  for (const auto& tone : cases) {
    SCOPED_TRACE(tone.hz);
    Scene scene;
    std::vector<float> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = float(0.3 * std::sin(2 * std::numbers::pi * tone.hz * double(i) / kRate));
    auto& source = scene.CreateObject("bass").AddComponent<AudioSource>();
    source.SetClip(engine::AudioClip::Create("bass", std::move(samples), kRate, 1));
    source.Play();
    // 512 bins look at the latest 1024 frames, so 4096 fill that window with the tone and stay
    // within the one-second clip.
    Render(scene, 4096);
    std::vector<float> bins(512);
    source.GetSpectrumData(bins);
    if (tone.peaks) {
      EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 1);
    }
    // Half of the amplitude 0.3, give or take a fifth, over the whole range of the bass.
    EXPECT_NEAR(bins[1], 0.15f, 0.03f);
  }
}

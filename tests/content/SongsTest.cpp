// The songs: their length, their loop, and a bass that the music visual can see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Sequencer.h"
#include "content/Songs.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

constexpr double kRate = engine::AudioSystem::kSampleRate;

// Bin 1 of the 512-bin spectrum at every frame of `seconds` at 60 frames per second, and
// the loudest bin above 8 at each of those frames.
struct Reading {
  std::vector<float> bassBin, highest;
};

Reading Listen(const engine::AudioStreamPtr& song, double seconds) {
  engine::Scene scene;
  scene.log().SetEcho(false);
  auto& source = scene.CreateObject(song->name()).AddComponent<engine::AudioSource>();
  source.SetStream(song);
  source.Play();
  std::vector<float> bins(512);
  Reading reading;
  for (int frame = 0; frame < int(seconds * 60); ++frame) {
    scene.audio().Advance(1.0f / 60);
    source.GetSpectrumData(bins);
    reading.bassBin.push_back(bins[1]);
    reading.highest.push_back(*std::max_element(bins.begin() + 8, bins.end()));
  }
  return reading;
}

float Quantile(std::vector<float> values, double q) {
  std::sort(values.begin(), values.end());
  return values[size_t(q * double(values.size() - 1))];
}

}  // namespace

TEST(Songs, EachPlaysOneToTwoMinutesThenEndsWhereItsBarsEnd) {
  std::vector<content::Score> scores = content::SongScores();
  ASSERT_GE(scores.size(), 3u);
  for (const content::Score& score : scores) {
    SCOPED_TRACE(score.name);
    EXPECT_GE(score.seconds(), 60);
    EXPECT_LE(score.seconds(), 120);
    auto reader = content::MakeSong(score)->Open();
    constexpr size_t kBlock = 4096;
    std::vector<float> first(2 * kBlock), block(2 * kBlock);
    size_t frames = reader->Read(first.data(), kBlock);
    for (size_t got = frames; got == kBlock; frames += got)
      got = reader->Read(block.data(), kBlock);
    EXPECT_NEAR(double(frames), score.seconds() * kRate, 1);
    EXPECT_EQ(reader->Read(block.data(), kBlock), 0u) << "ended";
    reader->Rewind();
    reader->Read(block.data(), kBlock);
    EXPECT_EQ(block, first) << "a rewound song starts over as it began";
  }
}

// The visual adds bin 1 to its scale: a bass note should read about 0.05 to 0.2 there, far
// above what the upper bins carry, and the bin should fall quiet between the beats so
// that the hexagon pulses rather than grows.
TEST(Songs, TheBassPulsesInTheLowestBinAtAboutATenth) {
  for (const engine::AudioStreamPtr& song : content::MakeSongs()) {
    SCOPED_TRACE(song->name());
    Reading reading = Listen(song, 30);
    float note = Quantile(reading.bassBin, 0.9);
    EXPECT_GE(note, 0.05);
    EXPECT_LE(note, 0.2);
    EXPECT_LE(Quantile(reading.bassBin, 1.0), 0.4) << "the loudest beat stays near the range";
    EXPECT_LE(Quantile(reading.bassBin, 0.25), 0.03) << "quiet between the beats";
    EXPECT_GT(note, 4 * Quantile(reading.highest, 0.9));
  }
}

TEST(Songs, MalformedScoresAreRefusedNamingTheSongAndTheFault) {
  struct Case {
    const char* fault;
    void (*spoil)(content::Score&);
    const char* message;
  };
  const Case cases[] = {
      {"short pattern", [](content::Score& s) { s.bass[0] = "R---"; },
       "bass pattern 0 has 4 steps"},
      {"unknown step", [](content::Score& s) { s.drums[1][3] = 'X'; },
       "drum pattern 1 has the unknown step 'X'"},
      {"missing pattern", [](content::Score& s) { s.bars[2].lead = 99; },
       "bar 2 names lead pattern 99"},
      {"chord", [](content::Score& s) { s.bars[0].chord = 7; }, "bar 0 has the chord degree 7"},
      {"tempo", [](content::Score& s) { s.tempo = 0; }, "tempo"},
      {"no bars", [](content::Score& s) { s.bars.clear(); }, "at least one bar"},
  };
  for (const Case& c : cases) {
    content::Score score = content::SongScores().front();
    c.spoil(score);
    try {
      content::MakeSong(score);
      ADD_FAILURE() << c.fault << ": accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("song \"" + score.name + "\""), std::string::npos)
          << c.fault << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.fault << ": " << error.what();
    }
  }
}

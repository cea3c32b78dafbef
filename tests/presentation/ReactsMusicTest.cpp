// The music visual: one song chosen and woken, and the hexagon stepping towards one plus
// the spectrum's second bin by a fixed step every frame, game time or not.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "presentation/ReactsMusic.h"

using engine::GameObject;
using engine::Vec2;
using game::ReactsMusic;

namespace {

constexpr int kRate = engine::AudioSystem::kSampleRate;

// Always draws `index`, and counts the draws.
class Scripted final : public engine::RandomSource {
 public:
  // The counter belongs to the test, because the scene takes ownership of this source and the test
  // still has to read the count afterwards.
  Scripted(int32_t index, int* draws) : index_(index), draws_(draws) {}
  float Range(float low, float) override { return low; }
  int32_t Below(int32_t) override {
    ++*draws_;
    return index_;
  }

 private:
  int32_t index_;
  int* draws_;
};

// One second of a mono sine wave: kRate samples at kRate samples per second, swinging between plus
// and minus the amplitude.
engine::AudioClipPtr BassTone(double hz, float amplitude) {
  std::vector<float> samples(kRate);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / kRate));
  return engine::AudioClip::Create("bass", std::move(samples), kRate, 1);
}

// A visual under `root` with `songs` inactive song objects (silent unless given a clip)
// and a hexagon at scale 1; asleep until Wake.
struct Visual {
  Visual(engine::Scene& scene, size_t songs, const engine::AudioClipPtr& clip = nullptr,
         GameObject* parent = nullptr) {
    root = &scene.CreateObject("Visual", parent);
    // The root is put to sleep before the component is added. ReactsMusic chooses its song when
    // first enabled, so an active root would make it choose while Canciones is still empty.
    root->SetActive(false);
    hexagon = &scene.CreateObject("Hexagon", root);
    music = &root->AddComponent<ReactsMusic>();
    music->Affected = *hexagon;
    for (size_t i = 0; i < songs; ++i) {
      GameObject& song = scene.CreateObject("Song" + std::to_string(i), root);
      song.SetActive(false);
      auto& source = song.AddComponent<engine::AudioSource>();
      source.SetClip(clip);
      source.SetLoop(true);
      music->Canciones.emplace_back(source);
    }
  }
  void Wake() { root->SetActive(true); }
  // Reads the song's own flag, not whether its parents are active, so it tells whether the visual
  // woke this song even under a sleeping root.
  bool Awake(size_t song) const { return music->Canciones[song]->gameObject().activeSelf(); }

  GameObject* root;
  GameObject* hexagon;
  ReactsMusic* music;
};

}  // namespace

// With a single song, any draw must land on index 0; twenty seeds guard against a range that
// reaches past the end of the list.
TEST(ReactsMusic, WithOneSongThatSongIsAlwaysChosenAndWoken) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Scene scene;
    scene.random().Seed(seed);
    Visual visual(scene, 1);
    visual.Wake();
    EXPECT_EQ(visual.music->chosenSong(), 0) << "seed " << seed;
    EXPECT_TRUE(visual.Awake(0)) << "seed " << seed;
    EXPECT_EQ(visual.music->_audioSource, visual.music->Canciones[0]);
  }
}

TEST(ReactsMusic, TheDrawPicksTheSongOnceAndLeavesTheOthersAsleep) {
  engine::Scene scene;
  int draws = 0;
  scene.random().SetSource(std::make_unique<Scripted>(2, &draws));
  Visual visual(scene, 3, BassTone(55, 0.3f));
  visual.Wake();
  // Sleeping and waking again enables the component a second time, which must not draw again: the
  // count stays at 1 and song 2 remains the choice.
  visual.root->SetActive(false);
  visual.Wake();
  EXPECT_EQ(draws, 1) << "chosen when first enabled only";
  EXPECT_EQ(visual.music->chosenSong(), 2);
  EXPECT_FALSE(visual.Awake(0));
  EXPECT_FALSE(visual.Awake(1));
  EXPECT_TRUE(visual.Awake(2));
  EXPECT_TRUE(visual.music->Canciones[2]->isPlaying()) << "it plays because it woke";
}

// The copy must refer to its own song and hexagon, not to the template's. The original is never
// active in the hierarchy, so it has chosen nothing before the cloning, and its song must still be
// asleep after the copy has woken.
TEST(ReactsMusic, AClonedVisualWakesItsOwnSong) {
  engine::Scene scene;
  GameObject& level = scene.CreateObject("Level");
  level.SetActive(false);
  Visual original(scene, 1, nullptr, &level);
  original.Wake();  // awake within an inactive template: not yet enabled
  GameObject& copy = scene.Instantiate(level);
  copy.SetActive(true);
  auto* music = copy.GetComponentInChildren<ReactsMusic>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject().parent(), &copy);
  EXPECT_EQ(music->Canciones[0]->gameObject().parent(), &music->gameObject());
  EXPECT_EQ(music->Affected->parent(), &music->gameObject());
  EXPECT_TRUE(music->Canciones[0]->gameObject().activeInHierarchy());
  EXPECT_FALSE(original.Awake(0));
}

// One step towards `tamano`, per call, of exactly 0.002 on x and y, decided by x alone.
TEST(ReactsMusic, EachFrameStepsTowardsTheTargetByTheFixedStep) {
  struct Case {
    const char* what;
    Vec2 start;
    float target;
    std::vector<Vec2> after;  // the scale after each frame
  };
  // Since x alone decides, y can move away from the target: from {1, 1.5} towards 1.2, x is too
  // small, so both grow and y becomes 1.502. A target between two steps is never met: at 1.004 the
  // scale is below 1.005 and goes to 1.006, then back to 1.004, and so on.
  const Case cases[] = {
      {"x at the target", {1.01f, 1.3f}, 1.01f, {{1.01f, 1.3f}, {1.01f, 1.3f}}},
      {"up from rest",
       {1, 1},
       1.01f,
       {{1.002f, 1.002f}, {1.004f, 1.004f}, {1.006f, 1.006f}, {1.008f, 1.008f}, {1.01f, 1.01f}}},
      {"y follows x up", {1, 1.5f}, 1.2f, {{1.002f, 1.502f}}},
      {"y follows x down", {1.3f, 0.9f}, 1.2f, {{1.298f, 0.898f}}},
      {"overshoot, then around the target",
       {1, 1},
       1.005f,
       {{1.002f, 1.002f},
        {1.004f, 1.004f},
        {1.006f, 1.006f},
        {1.004f, 1.004f},
        {1.006f, 1.006f},
        {1.004f, 1.004f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Scene scene;
    Visual visual(scene, 1);
    visual.hexagon->SetLocalScale(c.start);
    visual.music->tamano = c.target;
    for (size_t frame = 0; frame < c.after.size(); ++frame) {
      // Called directly while the visual is asleep, so no frame runs and tamano keeps the row's
      // target instead of one taken from the spectrum.
      visual.music->GoToTarget();
      Vec2 scale = visual.hexagon->localScale();
      EXPECT_NEAR(scale.x, c.after[frame].x, 1e-5f) << "frame " << frame + 1;
      EXPECT_NEAR(scale.y, c.after[frame].y, 1e-5f) << "frame " << frame + 1;
    }
  }
}

TEST(ReactsMusic, KeepsSteppingWhileGameTimeStandsStill) {
  engine::Scene scene;
  Visual visual(scene, 1);  // a silent song: the target is 1
  visual.hexagon->SetLocalScale({1.05f, 1.05f});
  visual.Wake();
  scene.time().SetTimeScale(0);
  // One frame takes a single step down, from 1.05 to 1.048, although the time scale is 0.
  scene.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(visual.music->tamano, 1.0f);
  EXPECT_NEAR(visual.hexagon->localScale().x, 1.048f, 1e-5f);
  // With the frame above this makes 25 steps of 0.002, or 0.05 in all, just the way from 1.05 to
  // 1. Rounding may leave the scale a step to either side, hence the tolerance of 0.002.
  for (int frame = 1; frame < 25; ++frame) scene.Frame(1.0f / 60);
  EXPECT_NEAR(visual.hexagon->localScale().x, 1.0f, 0.002f);
  EXPECT_NEAR(visual.hexagon->localScale().y, 1.0f, 0.002f);
}

TEST(ReactsMusic, ALoudBassNoteRaisesTheTargetByItsSecondBin) {
  engine::Scene scene;
  Visual visual(scene, 1, BassTone(46.875, 0.3f));
  visual.Wake();
  // The audio moves on first, so that the song has played some samples by the time the frame reads
  // its spectrum.
  scene.audio().Advance(0.1f);
  scene.Frame(1.0f / 60);
  // An amplitude of 0.3 gives about 0.15 in the second bin, and 1 is added to that. The hexagon
  // still moves by only one step, to 1.002, however far off the target is.
  EXPECT_NEAR(visual.music->tamano, 1.15f, 0.02f) << "about half the amplitude";
  EXPECT_NEAR(visual.hexagon->localScale().x, 1.002f, 1e-5f);
}

// Five frames must add no further line to the one logged. The scale is compared exactly, because
// without a song the hexagon is not to be touched, and chosenSong stays at -1.
TEST(ReactsMusic, WithoutSongsItLogsOnceAndThenDoesNothing) {
  engine::Scene scene;
  scene.log().SetEcho(false);
  Visual visual(scene, 0);
  visual.hexagon->SetLocalScale({1.1f, 1.1f});
  visual.Wake();
  for (int frame = 0; frame < 5; ++frame) scene.Frame(1.0f / 60);
  ASSERT_EQ(scene.log().lines().size(), 1u);
  EXPECT_NE(scene.log().lines().front().find("no hay canciones"), std::string::npos);
  EXPECT_EQ(visual.hexagon->localScale().x, 1.1f);
  EXPECT_EQ(visual.music->chosenSong(), -1);
}

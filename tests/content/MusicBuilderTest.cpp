// The music of the menu and of a level: a song playing through the Music group, a hexagon
// pulsing with it behind the menu's logo and the map, and the song muted when a match ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixtures.h"
#include "battle/Base.h"
#include "content/Art.h"
#include "content/Run.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "presentation/ReactsMusic.h"

using engine::GameObject;

namespace {

// Counts up to the child's place among its siblings. For an object that is not a direct child the
// result is childCount(), one past the last index.
size_t ChildIndex(const GameObject& parent, const GameObject& child) {
  size_t index = 0;
  while (index < parent.childCount() && &parent.child(index) != &child) ++index;
  return index;
}

// The constructor builds the run with one level and runs its first frame, so each test starts at
// the main menu with the components already at work.
class Music : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art_ = new content::Art(content::MakeArt()); }
  static void TearDownTestSuite() {
    delete art_;
    art_ = nullptr;
  }

  Music() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, *art_,
                            {Duel("Andaluc\xC3\xAD"
                                  "a")});
    scene.Frame(0);
  }

  // Plays `seconds` of sound and frames at 60 per second; the largest x the pulse reached.
  float Play(const GameObject& pulse, float seconds) {
    // Starts at 0, so a time shorter than one frame gives 0. Two seconds make 120 frames.
    float largest = 0;
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      // The sound moves on before the frame, so the pulse in that frame follows what has just been
      // played.
      scene.audio().Advance(1.0f / 60);
      scene.Frame(1.0f / 60);
      largest = std::max(largest, pulse.localScale().x);
    }
    return largest;
  }

  static engine::AudioSource& Song(const game::ReactsMusic& music) {
    // A negative number means no song was chosen. The expectation does not stop the helper, but
    // the number then turns into a huge index and at() throws, which ends the test.
    EXPECT_GE(music.chosenSong(), 0);
    return *music.Canciones.at(size_t(music.chosenSong()));
  }

  static content::Art* art_;
  // Stands before the scene so that the folder is removed after the scene is gone.
  TempDir folder;
  engine::Scene scene;
  content::Run run;
};

content::Art* Music::art_ = nullptr;

}  // namespace

TEST_F(Music, TheMenuPlaysASongWithAHexagonBehindTheLogo) {
  auto* music = run.menu->GetComponentInChildren<game::ReactsMusic>();
  ASSERT_NE(music, nullptr);
  // One entry for each song of the art, so that any of them can be the chosen one.
  EXPECT_EQ(music->Canciones.size(), art_->songs.size());
  engine::AudioSource& song = Song(*music);
  EXPECT_TRUE(song.isPlaying());
  EXPECT_EQ(song.outputGroup(), engine::AudioGroup::Music);
  GameObject& hexagon = *music->Affected;
  EXPECT_EQ(hexagon.parent(), run.menu);
  // A lower index among the menu's children is drawn earlier and so lies underneath.
  EXPECT_LT(ChildIndex(*run.menu, hexagon),
            ChildIndex(*run.menu, *run.menu->FindChild("Logo_Initial")))
      << "drawn first";
  EXPECT_FALSE(hexagon.GetComponent<engine::Image>()->raycastTarget) << "clicks pass through";
  // Looks for the largest scale in 120 frames, since a single frame could fall between two beats.
  EXPECT_GT(Play(hexagon, 2), 1.02f) << "it pulses";
}

TEST_F(Music, EveryLevelPlaysItsOwnSongAndTheEndOfTheMatchMutesIt) {
  // Returns the started level, and the song is looked up in it rather than in the template.
  GameObject& level = content::StartLevel(run, *run.levels.at(0));
  auto* music = level.GetComponentInChildren<game::ReactsMusic>();
  ASSERT_NE(music, nullptr);
  engine::AudioSource& song = Song(*music);
  EXPECT_TRUE(song.isPlaying());
  EXPECT_EQ(song.gameObject().parent()->parent()->name(), "GameManager");
  EXPECT_FALSE(run.menu->activeSelf()) << "the menu's song is silent with it";
  EXPECT_GT(Play(*music->Affected, 2), 1.02f) << "it pulses";

  // B1 is the human team's one base in the duel. Handing it to IA1 leaves Jugador1 without a base,
  // which ends the match without any fighting.
  scene.Find("B1")->GetComponent<game::Base>()->DuenioBase1(*scene.Find("IA1"));
  scene.Frame(1.0f / 60);
  // The frame above gives the end of the match its turn. What is checked is the mute, not whether
  // the source still plays.
  EXPECT_TRUE(song.mute());
}

TEST_F(Music, BothTutorialBattlesPlayASong) {
  for (GameObject* tutorial : {run.tutorials.first, run.tutorials.third}) {
    ASSERT_NE(tutorial, nullptr);
    // The tutorials in the run are templates, so a copy is made and switched on, and the template
    // stays as it is for other uses.
    GameObject& instance = scene.Instantiate(*tutorial);
    instance.SetActive(true);
    scene.Frame(1.0f / 60);
    auto* music = instance.GetComponentInChildren<game::ReactsMusic>();
    ASSERT_NE(music, nullptr) << tutorial->name();
    EXPECT_TRUE(Song(*music).isPlaying()) << tutorial->name();
    EXPECT_GT(Play(*music->Affected, 2), 1.02f) << tutorial->name() << " pulses";
    // This battle is removed, and a frame run, before the next one is made, so the two do not play
    // side by side.
    scene.Destroy(instance);
    scene.Frame(1.0f / 60);
  }
}

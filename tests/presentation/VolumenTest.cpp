// The volume sliders: the mixer follows them, the stored volumes come back once, and every
// hiding stores both.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/ui/Slider.h"
#include "presentation/Volumen.h"

using engine::Slider;
using game::Volumen;

namespace {

// One run of the game on `folder`: a hidden options panel with its two sliders, bound to
// `Volumen` as the menu binds them.
class GameRun {
 public:
  // The default range of -80 to 0 is in decibels; a test passes another range to see what happens
  // when 0 lies outside it.
  explicit GameRun(const fs::path& folder, float lowest = -80, float highest = 0) {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder);
    panel = &scene.CreateObject("OptionsMenu");
    // The panel is hidden before the sliders and the component are added, so the first showing
    // happens only when a test asks for it, after it has prepared the sliders, the mixer or the
    // store.
    panel->SetActive(false);
    music = &AddSlider("musicSlider", lowest, highest);
    effects = &AddSlider("sfxSlider", lowest, highest);
    volumes = &panel->AddComponent<Volumen>();
    volumes->masterMixer = &mixer();
    volumes->musicSlider = *music;
    volumes->sfxSlider = *effects;
    // This binding is the path from slider to mixer: a change that notifies calls the setter,
    // which sets the mixer's parameter.
    music->onValueChanged.AddListener(*volumes, &Volumen::SetMusicVolume);
    effects->onValueChanged.AddListener(*volumes, &Volumen::SetEffectsVolume);
  }

  engine::AudioMixer& mixer() { return scene.audio().mixer(); }
  float Parameter(const char* name) {
    // A start value outside every slider range used here, so a parameter that was not read cannot
    // pass for a volume.
    float decibels = 1234;
    EXPECT_TRUE(mixer().GetFloat(name, decibels)) << name;
    return decibels;
  }

  engine::Scene scene;
  engine::GameObject* panel;
  Slider* music;
  Slider* effects;
  Volumen* volumes;

 private:
  Slider& AddSlider(const char* name, float lowest, float highest) {
    auto& slider = scene.CreateObject(name, panel).AddComponent<Slider>();
    slider.SetMinValue(lowest);
    slider.SetMaxValue(highest);
    return slider;
  }
};

// Reads the file on disk rather than the scene's preferences, so a value that was set but not yet
// written out does not count.
nlohmann::json Stored(const fs::path& folder) {
  return nlohmann::json::parse(ReadBytes(folder / engine::Preferences::kFileName));
}

// Comparing bits is stricter than comparing floats, which would take 0.0 and -0.0 as equal.
uint32_t Bits(float value) {
  return std::bit_cast<uint32_t>(value);
}

}  // namespace

TEST(Volumen, NothingStoredGivesBothSlidersZeroOrTheNearestEndAndTheMixerFollows) {
  struct Case {
    float lowest, highest, expected;
  };
  // With a range of -80 to 0 the sliders land on 0; with -80 to -10 that is out of reach and they
  // stop at -10, the nearest end.
  for (Case c : {Case{-80, 0, 0}, Case{-80, -10, -10}}) {
    SCOPED_TRACE(c.highest);
    TempDir folder;
    GameRun run(folder.path(), c.lowest, c.highest);
    // The sliders start at -40 without telling their listeners and the mixer at -50. Neither is an
    // expected result, so the values checked below can only come from the showing.
    run.music->SetValueWithoutNotify(-40);
    run.effects->SetValueWithoutNotify(-40);
    run.mixer().SetFloat("Music", -50);
    run.mixer().SetFloat("Effects", -50);
    run.panel->SetActive(true);
    EXPECT_EQ(run.music->value(), c.expected);
    EXPECT_EQ(run.effects->value(), c.expected);
    EXPECT_EQ(run.Parameter("Music"), c.expected) << "through the slider's binding";
    EXPECT_EQ(run.Parameter("Effects"), c.expected);
  }
}

TEST(Volumen, TheVolumesOfOneRunAreTheSlidersOfTheNextBitForBit) {
  // Both values are hard to carry through text: one has many digits, the other is the float next
  // to -80 on the way to 0, which any rounding would turn into -80 itself.
  const float music = -37.123457f, effects = std::nextafter(-80.0f, 0.0f);
  TempDir folder;
  {
    GameRun first(folder.path());
    first.panel->SetActive(true);
    first.music->SetValue(music);
    first.effects->SetValue(effects);
    first.panel->SetActive(false);
  }
  // The first run's scene is destroyed by now, so the folder is all that links the two runs.
  GameRun second(folder.path());
  second.panel->SetActive(true);
  EXPECT_EQ(Bits(second.music->value()), Bits(music));
  EXPECT_EQ(Bits(second.effects->value()), Bits(effects));
  EXPECT_EQ(Bits(second.Parameter("Music")), Bits(music));
  EXPECT_EQ(Bits(second.Parameter("Effects")), Bits(effects));
}

TEST(Volumen, EveryHidingWritesBothSlidersOutEvenUntouchedAndOnlyTheFirstShowingRestores) {
  TempDir folder;
  // Only the music is stored. After one showing and hiding the file must also hold 0.0 for the
  // effects, though nobody moved that slider.
  WriteBytes(folder.path() / engine::Preferences::kFileName, R"({"Music":-12.5})");
  GameRun run(folder.path());
  run.panel->SetActive(true);
  run.panel->SetActive(false);
  EXPECT_EQ(Stored(folder.path()), nlohmann::json::parse(R"({"Effects":0.0,"Music":-12.5})"));

  // The store is changed behind the component's back. The second showing must leave the slider at
  // -12.5, and hiding then overwrites the -60.
  run.scene.preferences().SetFloat("Music", -60);
  run.panel->SetActive(true);
  EXPECT_EQ(run.music->value(), -12.5f) << "restored once in the component's life";
  run.panel->SetActive(false);
  EXPECT_EQ(Stored(folder.path())["Music"], -12.5) << "the slider's value, written again";
}

TEST(Volumen, EachSliderMovesOnlyItsOwnParameter) {
  struct Case {
    bool moveMusic;
    const char* moved;
    const char* untouched;
  };
  for (Case c : {Case{true, "Music", "Effects"}, Case{false, "Effects", "Music"}}) {
    SCOPED_TRACE(c.moved);
    TempDir folder;
    GameRun run(folder.path());
    run.panel->SetActive(true);
    // Set after the showing, because the showing itself moves both parameters. From -5 on, a
    // setter that touched the wrong one would be seen.
    run.mixer().SetFloat("Music", -5);
    run.mixer().SetFloat("Effects", -5);
    (c.moveMusic ? run.music : run.effects)->SetValue(-30);
    EXPECT_EQ(run.Parameter(c.moved), -30);
    EXPECT_EQ(run.Parameter(c.untouched), -5);
  }
}

// The page may be closed, or the game ended by the system, with the options still open: a
// moved slider is in the store at once, and the focus lost writes it out.
TEST(Volumen, AVolumeMovedWithTheOptionsOpenIsOnDiskOnceTheFocusGoes) {
  TempDir folder;
  WriteBytes(folder.path() / engine::Preferences::kFileName, R"({"Effects":-12.5})");
  GameRun run(folder.path());
  auto loseFocus = [&run] {
    // The lost focus is part of one frame's input, so a frame has to run before the file is read.
    run.scene.input().SetFrame({}, 0, {}, {.focusLost = true});
    run.scene.Frame(1.0f / 60);
  };
  run.music->SetValue(-40);  // before the first showing: not the player's, nothing stored
  loseFocus();
  EXPECT_EQ(Stored(folder.path()), nlohmann::json::parse(R"({"Effects":-12.5})"));
  run.panel->SetActive(true);
  run.music->SetValue(-80);
  loseFocus();
  // The panel must still be open, otherwise the write could be the one made by hiding it.
  ASSERT_TRUE(run.panel->activeSelf());
  EXPECT_EQ(Stored(folder.path()), nlohmann::json::parse(R"({"Effects":-12.5,"Music":-80.0})"));
}

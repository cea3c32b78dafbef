// The options panel as a run builds it: its volumes kept from run to run, its language
// choice, its layout on every screen shape, and where every sound of a run is mixed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "LevelFixtures.h"
#include "battle/Base.h"
#include "battle/GameManager.h"
#include "campaign/LevelRecords.h"
#include "campaign/ProgressFile.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/Run.h"
#include "control/Controls.h"
#include "localisation/Traducciones.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/LanguageButton.h"
#include "presentation/ReactsMusic.h"
#include "tutorial/BaseTutorial1.h"
#include "tutorial/ControlsTutorial1.h"
#include "tutorial/GameManagerTutorial1.h"

using engine::GameObject;
using engine::Rect;

namespace {

// One start of the game on a data folder, at the main menu, its device speaking English.
class Game {
 public:
  // The folder, the locale and the screen size are in place before the run is built, and one frame
  // of no length then settles the start. Two games one after the other on the same folder stand
  // for a restart, since only what was written to the folder passes from one to the next.
  Game(const content::Art& art, const fs::path& folder, engine::Vec2 screen = {1920, 1080}) {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder);
    scene.locale() = engine::Locale(FakeEnvironment({{"LANG", "en_GB"}}));
    scene.screen().SetSize(int(screen.x), int(screen.y));
    run = content::BuildRun(scene, art,
                            {Duel("Andaluc\xC3\xAD"
                                  "a")});
    scene.Frame(0);
  }

  void Click(const std::string& name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  GameObject& Options() { return *run.menu->FindChild("OptionsMenu"); }
  engine::Slider& Slider(const char* name) {
    return *Options().FindChild(name)->GetComponent<engine::Slider>();
  }
  float Parameter(const char* name) {
    // Outside the sliders' range of -80 to 0, so a parameter the mixer does not know cannot pass
    // for a volume.
    float decibels = 1234;
    EXPECT_TRUE(scene.audio().mixer().GetFloat(name, decibels)) << name;
    return decibels;
  }
  // The text on the options' label `name`, or on the label of its button.
  std::string Text(const char* name) {
    GameObject* object = scene.Find(name);
    if (object == nullptr) return "(not shown)";
    // A button keeps its text on a child named Label; an object without such a child holds the
    // text itself.
    if (GameObject* label = object->FindChild("Label")) object = label;
    return object->GetComponent<engine::Text>()->text();
  }
  // The language buttons that look chosen.
  std::vector<std::string> LooksChosen() {
    std::vector<std::string> chosen;
    std::vector<game::LanguageButton*> buttons;
    Options().GetComponentsInChildren(buttons);
    for (game::LanguageButton* button : buttons) {
      // Judges by the colour of the button's graphic, not by the language in force, so a button
      // whose look was not brought up to date is caught.
      if (button->gameObject().GetComponent<engine::Button>()->targetGraphic->color() ==
          button->chosenColor)
        chosen.push_back(button->gameObject().name());
    }
    return chosen;
  }

  engine::Scene scene;
  content::Run run;
};

class OptionsPanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art_ = new content::Art(content::MakeArt()); }
  static void TearDownTestSuite() { delete art_; }

  // Reads the file afresh each time, so it shows what has reached the folder and not what a
  // running game holds in memory.
  nlohmann::json Stored() {
    return nlohmann::json::parse(ReadBytes(folder.path() / engine::Preferences::kFileName));
  }

  static content::Art* art_;
  TempDir folder;
};

content::Art* OptionsPanel::art_ = nullptr;

// Lets floats be compared by their bits, which is stricter than ==: 0 and -0 are equal as values
// but differ here.
uint32_t Bits(float value) {
  return std::bit_cast<uint32_t>(value);
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

// Rectangles that only touch count as apart, and one free axis is enough: spans of 0 to 10 and 10
// to 20 in x pass whatever their y.
bool Apart(const Rect& a, const Rect& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

Rect Union(const Rect& a, const Rect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// For a given T this is a plain function of the object, so it can stand in a table beside a
// lambda.
template <class T>
bool Has(const GameObject& object) {
  return object.GetComponent<T>() != nullptr;
}

// The first tutorial plays its music on an object of its own, the director's.
bool IsFirstTutorialMusic(const GameObject& object) {
  // Goes up to the parent, looks for the director beneath it and asks whether that director names
  // this very object as its music. An object with no parent is never it.
  const GameObject* root = object.parent();
  const auto* director =
      root != nullptr ? root->GetComponentInChildren<game::GameManagerTutorial1>(true) : nullptr;
  return director != nullptr && director->backgroundMusic.Get() == &object;
}

Rect ScreenRect(const GameObject& object) {
  return object.GetComponent<engine::RectTransform>()->ScreenRect();
}

}  // namespace

TEST_F(OptionsPanel, FirstStartHearsBothAtZeroWritesNothingUntilTheOptionsAreLeft) {
  Game game(*art_, folder.path());
  EXPECT_EQ(game.Parameter("Music"), 0);
  EXPECT_EQ(game.Parameter("Effects"), 0);
  EXPECT_THAT(ListDirectory(folder.path()), ::testing::Not(::testing::Contains("preferences.json")))
      << "a start alone writes no preferences";
  game.Click("btnOptions");
  EXPECT_EQ(game.Slider("musicSlider").value(), 0);
  EXPECT_EQ(game.Slider("sfxSlider").value(), 0);
  EXPECT_EQ(game.Slider("musicSlider").minValue(), -80) << "decibels, down to silence";
  EXPECT_EQ(game.Slider("musicSlider").maxValue(), 0);
  game.Click("btnBackOptions");
  // Compares the whole file, so it also shows that no language and no vibration is stored while
  // the player has chosen neither.
  EXPECT_EQ(Stored(), nlohmann::json::parse(R"({"Effects":0.0,"Music":0.0})"))
      << "leaving the options untouched still writes both";
}

TEST_F(OptionsPanel, VolumesSetInOneRunAreHeardFromTheNextStartAndShownBitForBit) {
  // Has no exact short decimal form, so digits lost on the way through the file would come back as
  // different bits.
  const float music = -33.333336f;
  {
    // The block ends the first game before the second starts, so the values can reach it only
    // through the folder.
    Game first(*art_, folder.path());
    first.Click("btnOptions");
    first.Slider("musicSlider").SetValue(music);
    EXPECT_EQ(Bits(first.Parameter("Music")), Bits(music));
    EXPECT_EQ(first.Parameter("Effects"), 0) << "the music slider moves only the music";
    first.Slider("sfxSlider").SetValue(-80);
    EXPECT_EQ(Bits(first.Parameter("Music")), Bits(music)) << "and the effects only the effects";
    first.Click("btnBackOptions");
  }
  Game second(*art_, folder.path());
  EXPECT_EQ(Bits(second.Parameter("Music")), Bits(music)) << "before the options are opened";
  EXPECT_EQ(second.Parameter("Effects"), -80);
  // The lowest step has to be true silence: -80 decibels taken as a plain ratio would still leave
  // a gain of 0.0001.
  EXPECT_EQ(second.scene.audio().mixer().gain(engine::AudioGroup::Effects), 0) << "silent";
  second.Click("btnOptions");
  EXPECT_EQ(Bits(second.Slider("musicSlider").value()), Bits(music));
  EXPECT_EQ(second.Slider("sfxSlider").value(), -80);
}

TEST_F(OptionsPanel, VibrationIsOnUntilTurnedOffAndStaysOffFromTheNextStart) {
  {
    Game first(*art_, folder.path());
    EXPECT_TRUE(first.scene.haptics().enabled()) << "on at a first start";
    first.Click("btnOptions");
    auto& toggle = *first.scene.Find("toggleVibration")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle.isOn());
    toggle.SetIsOn(false);
    EXPECT_FALSE(first.scene.haptics().enabled());
    first.Click("btnBackOptions");
  }
  Game second(*art_, folder.path());
  EXPECT_FALSE(second.scene.haptics().enabled()) << "before the options are opened";
  second.Click("btnOptions");
  EXPECT_FALSE(second.scene.Find("toggleVibration")->GetComponent<engine::Toggle>()->isOn());
}

TEST_F(OptionsPanel, ALanguageChosenRewritesTheShownLabelsAndIsTheLanguageOfTheNextStart) {
  const char* labels[] = {"Title", "musicSliderLabel", "sfxSliderLabel", "btnBackOptions"};
  {
    Game first(*art_, folder.path());
    first.Click("btnOptions");
    std::vector<std::string> shown;
    for (const char* label : labels) shown.push_back(first.Text(label));
    EXPECT_THAT(shown, ::testing::ElementsAre("Options", "Music", "Effects", "Back"));
    EXPECT_THAT(first.LooksChosen(), ::testing::ElementsAre("btnLanguageEnglish"));
    // The German button reads Deutsch while the panel is still English, so a player can find it
    // without knowing the language shown.
    EXPECT_EQ(first.Text("btnLanguageGerman"), "Deutsch");
    first.Click("btnLanguageGerman");
    shown.clear();
    for (const char* label : labels) shown.push_back(first.Text(label));
    EXPECT_THAT(shown, ::testing::ElementsAre("Optionen", "Musik", "Effekte",
                                              "Zur\xC3\xBC"
                                              "ck"))
        << "at once, without leaving the options";
    EXPECT_THAT(first.LooksChosen(), ::testing::ElementsAre("btnLanguageGerman"));
    // Read while the options are still open: the choice reaches the file without Back being
    // pressed. The number kept is the one idioma takes in the next game, 3 for German.
    EXPECT_EQ(Stored()[std::string(game::Traducciones::kChosenLanguageKey)], 3) << "flushed";
  }
  Game second(*art_, folder.path());
  EXPECT_THAT(second.scene.log().lines(),
              ::testing::Contains("El idioma del dispositivo es - German"));
  EXPECT_EQ(second.run.manager->GetComponent<game::Traducciones>()->idioma, 3);
  second.Click("btnOptions");
  EXPECT_EQ(second.Text("Title"), "Optionen");
  EXPECT_EQ(second.Text("btnBackOptions"),
            "Zur\xC3\xBC"
            "ck");
  EXPECT_THAT(second.LooksChosen(), ::testing::ElementsAre("btnLanguageGerman"));
}

// Title, both volumes, the six languages, Back, Export and Import each keep to their own part of
// the card, the card to the screen and below the logo, on wide, very wide and squarer screens
// alike.
TEST_F(OptionsPanel, EverythingFitsTheCardApartOnEveryScreenShape) {
  for (engine::Vec2 size : {engine::Vec2{1920, 1080}, {2340, 1080}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
    Game game(*art_, folder.path(), size);
    game.Click("btnOptions");
    GameObject& options = game.Options();
    const Rect screen{{0, 0}, size};
    const Rect card = ScreenRect(*options.FindChild("Card"));
    EXPECT_TRUE(Inside(card, screen));
    EXPECT_TRUE(Apart(card, ScreenRect(*game.scene.Find("Logo_Initial"))));

    std::vector<std::pair<std::string, Rect>> parts;
    for (const char* name : {"Title", "musicSliderLabel", "sfxSliderLabel", "btnBackOptions",
                             "btnExportProgress", "btnImportProgress"})
      parts.emplace_back(name, ScreenRect(*options.FindChild(name)));
    for (const char* name : {"musicSlider", "sfxSlider"}) {
      // The handle stands out of the track at either end.
      engine::Slider& slider = game.Slider(name);
      GameObject& handle = *slider.gameObject().FindChild("Handle");
      // The handle is measured at both ends of its travel, and the union of the two places with
      // the track is the room the slider needs. The rectangle at the lowest value is taken before
      // SetValue moves the handle away.
      slider.SetValue(slider.minValue());
      Rect reach = Union(ScreenRect(slider.gameObject()), ScreenRect(handle));
      slider.SetValue(slider.maxValue());
      parts.emplace_back(name, Union(reach, ScreenRect(handle)));
    }
    GameObject& languages = *options.FindChild("Languages");
    for (size_t i = 0; i < languages.childCount(); ++i)
      parts.emplace_back(languages.child(i).name(), ScreenRect(languages.child(i)));
    // Six named parts, two sliders and six languages make 14; a missing language button would
    // otherwise go unnoticed.
    ASSERT_EQ(parts.size(), 14u);

    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(Inside(parts[i].second, card)) << parts[i].first;
      for (size_t j = 0; j < i; ++j)
        EXPECT_TRUE(Apart(parts[i].second, parts[j].second))
            << parts[i].first << " overlaps " << parts[j].first;
    }
  }
}

// Every sound a run plays goes through the mixer group its volume slider sets.
TEST_F(OptionsPanel, EverySoundOfARunGoesToTheGroupOfItsVolume) {
  struct Kind {
    const char* what;
    // Decides the kind from the object that carries the source, by its components or its parent,
    // and not by the sound's name or clip.
    std::function<bool(const GameObject&)> is;
    engine::AudioGroup group;
  };
  const Kind kinds[] = {
      {"button clicks", Has<game::TheManager>, engine::AudioGroup::Effects},
      {"the player's selections and launches", Has<game::Controls>, engine::AudioGroup::Effects},
      {"a computer team's selections and launches", Has<game::IAADICIONAL>,
       engine::AudioGroup::Effects},
      {"a base's capture", Has<game::Base>, engine::AudioGroup::Effects},
      {"the level's music", Has<game::GameManager>, engine::AudioGroup::Music},
      {"the first tutorial's selections and launches", Has<game::ControlsTutorial1>,
       engine::AudioGroup::Effects},
      {"a first tutorial base's capture", Has<game::BaseTutorial1>, engine::AudioGroup::Effects},
      {"the first tutorial's music", IsFirstTutorialMusic, engine::AudioGroup::Music},
      {"a song of the menu or the level",
       [](const GameObject& object) {
         // A song hangs one level below the object with ReactsMusic, so the parent is asked and
         // not the object itself.
         return object.parent() != nullptr && Has<game::ReactsMusic>(*object.parent());
       },
       engine::AudioGroup::Music},
  };
  Game game(*art_, folder.path());
  // Gives the run a started level, and the search below goes through every root, so that level,
  // menu and tutorials are covered in one pass.
  content::StartLevel(game.run, *game.run.levels[0]);
  game.scene.Frame(0);
  std::vector<engine::AudioSource*> sources;
  for (size_t i = 0; i < game.scene.rootCount(); ++i)
    game.scene.root(i).GetComponentsInChildren(sources, true);
  std::set<std::string> seen;
  for (engine::AudioSource* source : sources) {
    const GameObject& object = source->gameObject();
    const Kind* kind = nullptr;
    // The loop goes on after a match, so where several kinds fit an object the last in the table
    // counts.
    for (const Kind& candidate : kinds)
      if (candidate.is(object)) kind = &candidate;
    ASSERT_NE(kind, nullptr) << "a sound of no known kind on " << object.name();
    seen.insert(kind->what);
    EXPECT_EQ(source->outputGroup(), kind->group) << kind->what << " on " << object.name();
  }
  // The set holds each kind's text once, so it reaches nine only if every row was the kind of at
  // least one source. A predicate that no longer matches anything fails here instead of passing
  // unseen.
  EXPECT_EQ(seen.size(), std::size(kinds)) << "every kind is in a run";
}

namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // Two folders give equal maps only when they hold the same file names with the same bytes, so an
  // extra or missing file shows as well.
  std::map<std::string, std::string> files;
  for (const std::string& name : ListDirectory(folder)) files[name] = ReadBytes(folder / name);
  return files;
}

// A player who won two levels, set the music low, turned vibration off and chose German.
void WritePlayedFolder(const fs::path& folder) {
  WriteBytes(folder / game::TheManager::kSaveFile, R"({"Progress":"Galicia"})");
  WriteBytes(folder / game::LevelRecords::kFile,
             R"({"Andaluc\u00eda":{"completed":true,"bestSeconds":83.25}})");
  WriteBytes(folder / std::string(engine::Preferences::kFileName),
             R"({"Effects":-6.0,"Language":3.0,"Music":-20.0,"Vibration":0.0})");
}

// Gives "(not shown)" when no notice is found, so a test can compare texts without first asking
// whether there is one.
std::string Notice(Game& game) {
  GameObject* notice = game.scene.Find("ProgressNotice");
  return notice != nullptr ? notice->GetComponent<engine::Text>()->text() : "(not shown)";
}

}  // namespace

// Exported from one game by its button and handed to a game on a fresh folder, the progress
// is taken at once: the files, the progress, the records, the language, the volumes and the
// vibration, without a restart.
TEST_F(OptionsPanel, ExportedProgressIsTakenAtOnceByAGameOnAFreshFolder) {
  WritePlayedFolder(folder.path());
  std::string handed;
  {
    Game played(*art_, folder.path());
    // Takes the place of the platform's way of saving a file. The bytes are copied into handed,
    // which outlives this game, and the path returned is the one the notice shows to the player.
    played.scene.files().SetOffer([&](std::string_view name, std::string_view bytes) {
      handed = bytes;
      return "Downloads/" + std::string(name);
    });
    played.Click("btnOptions");
    played.Click("btnExportProgress");
    EXPECT_EQ(Notice(played), "Fortschritt gespeichert unter Downloads/conquista-progress.json");
    EXPECT_EQ(played.scene.Find("Title"), nullptr) << "the notice shows in its place";
  }
  TempDir other;
  Game fresh(*art_, other.path());
  int picks = 0;
  // The picker only counts the request and hands over nothing; the file arrives through Deliver,
  // and a frame follows before the result is checked.
  fresh.scene.files().SetPicker([&] { ++picks; });
  fresh.Click("btnOptions");
  fresh.Click("btnImportProgress");
  EXPECT_EQ(picks, 1) << "the button asks the player for the file";
  fresh.scene.files().Deliver({"conquista-progress.json", handed});
  fresh.scene.Frame(0.02f);

  EXPECT_EQ(Notice(fresh), "Fortschritt importiert");
  // The files, and not only the values in memory, must already match before Back is pressed.
  EXPECT_EQ(Contents(other.path()), Contents(folder.path()));
  EXPECT_EQ(game::TheManager::Of(fresh.scene).Progress(), "Galicia");
  const game::LevelRecord* record = game::LevelRecords::Of(fresh.scene)
                                        ->Find(
                                            "Andaluc\xC3\xAD"
                                            "a");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->bestSeconds, 83.25);
  EXPECT_EQ(fresh.run.manager->GetComponent<game::Traducciones>()->idioma, 3);
  EXPECT_EQ(fresh.Text("btnBackOptions"),
            "Zur\xC3\xBC"
            "ck")
      << "the panel speaks the imported language";
  EXPECT_THAT(fresh.LooksChosen(), ::testing::ElementsAre("btnLanguageGerman"));
  EXPECT_EQ(fresh.Slider("musicSlider").value(), -20);
  EXPECT_EQ(fresh.Parameter("Music"), -20);
  EXPECT_EQ(fresh.Parameter("Effects"), -6);
  EXPECT_FALSE(fresh.scene.haptics().enabled());
  EXPECT_FALSE(fresh.scene.Find("toggleVibration")->GetComponent<engine::Toggle>()->isOn());
  // Back writes the preferences, so this would catch a panel that wrote back the volumes it had
  // opened with.
  fresh.Click("btnBackOptions");
  EXPECT_EQ(Contents(other.path()), Contents(folder.path())) << "leaving keeps what was taken";
}

// A file that does not read well is refused on screen, saying which part and field, and the
// game and its folder stay exactly as they were.
TEST_F(OptionsPanel, ABadProgressFileIsRefusedOnScreenAndChangesNothing) {
  WritePlayedFolder(folder.path());
  Game game(*art_, folder.path());
  game.Click("btnOptions");
  const auto before = Contents(folder.path());
  // Only the records are wrong: completed is 1 where a truth value is needed. The progress Mundial
  // and language 0 differ from the folder's Galicia and 3, so a game that took the parts one by
  // one, before all were checked, would give itself away below.
  nlohmann::json file = nlohmann::json::parse(game::ProgressFile::Text(game::ProgressParts{
      R"({"Progress":"Mundial"})", R"({"Asia":{"completed":1}})", R"({"Language":0.0})"}));
  game.scene.files().Deliver({"conquista-progress.json", file.dump()});
  game.scene.Frame(0.02f);
  // The message names the part first and then the path to the field, the level Asia and its
  // completed.
  EXPECT_EQ(Notice(game),
            "Diese Datei ist kein Conquista-Fortschritt: "
            "Records.json: /Asia/completed must be true or false");
  EXPECT_EQ(Contents(folder.path()), before);
  EXPECT_EQ(game::TheManager::Of(game.scene).Progress(), "Galicia");
  EXPECT_EQ(game.Text("btnBackOptions"),
            "Zur\xC3\xBC"
            "ck");
  EXPECT_FALSE(game.scene.haptics().enabled());
  // 400 frames of 0.02 s are eight seconds, by the end of which the notice must have gone.
  for (int frame = 0; frame < 400; ++frame) game.scene.Frame(0.02f);
  EXPECT_EQ(Notice(game), "(not shown)") << "the notice goes after a while";
  EXPECT_EQ(game.Text("Title"), "Optionen") << "and the title comes back";
}

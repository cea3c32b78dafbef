// Every interface text lies inside its label, no smaller than the label's floors and with no
// word broken across lines, in each of the six languages, on wide, very wide and 4:3
// screens and on a phone held sideways.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "LevelFixtures.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "content/Widgets.h"
#include "localisation/ExtraText.h"
#include "localisation/LabelText.h"
#include "localisation/ObtenerTexto.h"
#include "localisation/ObtenerTextoMainMenu.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

namespace {

struct ScreenSize {
  int width, height;
  float density = 1;
};
// What an eye needs of a label on any screen.
constexpr float kLeastCssPixels = 11;
constexpr ScreenSize kScreens[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}, {2532, 1170, 3}};

// A label object and the text id it shows.
struct Bound {
  // Points into the scene and owns nothing, so it is good only while the scene keeps the object.
  GameObject* label;
  int32_t id;
};

// Climbs from the object to its root, putting each parent's name in front, so a label inside a
// button reads "Menu/Button/Label". It serves to name objects in failure messages.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* up = object.parent(); up != nullptr; up = up->parent())
    path = up->name() + "/" + path;
  return path;
}

// Rich text is preferred when an object has both kinds. The result is null when it has neither,
// which ExpectFits turns into a failure.
const engine::TextGraphic* LabelOn(const GameObject& object) {
  if (const auto* rich = object.GetComponent<engine::RichText>()) return rich;
  return object.GetComponent<engine::Text>();
}

// The labels under `root` that carry a text id, shown or not.
void AddBoundLabels(const GameObject& root, std::vector<Bound>& out) {
  // Two component types carry a text id, and one search finds only one type, so both are
  // collected. An object holding both would be listed twice, once with each id.
  std::vector<game::ObtenerTexto*> refreshed;
  root.GetComponentsInChildren(refreshed, true);
  for (const auto* label : refreshed) out.push_back({&label->gameObject(), label->IDTexto});
  std::vector<game::ObtenerTextoMainMenu*> once;
  root.GetComponentsInChildren(once, true);
  for (const auto* label : once) out.push_back({&label->gameObject(), label->IDTexto});
}

class InterfaceTexts : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Stays in force until this function returns, so the campaign and the art are both loaded
    // under it.
    ScopedAssetsDir repository(std::nullopt);
    std::string error;
    levels_ = content::LoadCampaign(error);
    ASSERT_EQ(error, "");
    art_ = std::make_unique<content::Art>(content::MakeArt());
  }
  // Frees the art when the suite ends instead of leaving it to the destruction of statics at
  // program exit.
  static void TearDownTestSuite() { art_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(art_->font.loaded()) << art_->fontError;
    scene_.log().SetEcho(false);
    // Storage is pointed at this test's own temporary directory before the run is built, so
    // nothing the run stores is shared with another test.
    scene_.storage().SetDataDirectory(data_.path());
    run_ = content::BuildRun(scene_, *art_, levels_);
    level_ = &content::StartLevel(run_, *run_.levels[0]);
    scene_.Frame(1.0f / 60);
    languages_ = run_.manager->GetComponent<game::Traducciones>();
    ASSERT_NE(languages_, nullptr);
  }

  // The object at `path` under `root`, shown or not.
  static GameObject& At(GameObject& root, const std::vector<std::string>& path) {
    // Goes down one child per name and stops at the first that is missing. It throws because a
    // function returning a reference cannot use ASSERT; GoogleTest reports the exception as a
    // failure of the test.
    GameObject* object = &root;
    for (const std::string& name : path) {
      object = object->FindChild(name);
      if (object == nullptr) throw std::runtime_error(PathOf(root) + " has no " + name);
    }
    return *object;
  }

  // Writes each label's text in every language and lays it out on every screen; a label
  // may come more than once, with different texts.
  void ExpectEveryTextFits(const std::vector<Bound>& labels) {
    for (int32_t language = 0; language < game::Traducciones::kLanguages; ++language) {
      languages_->setIdioma(language);
      for (ScreenSize screen : kScreens) {
        scene_.screen().SetSize(screen.width, screen.height);
        scene_.screen().SetDensity(screen.density);
        for (const Bound& bound : labels) {
          game::WriteLabelText(*bound.label, bound.id);
          SCOPED_TRACE(testing::Message()
                       << PathOf(*bound.label) << ", text " << bound.id << " in "
                       << game::Traducciones::LanguageName(language) << ", " << screen.width
                       << " x " << screen.height << " at " << screen.density);
          ExpectFits(*bound.label);
        }
      }
    }
  }

  void ExpectFits(const GameObject& object) {
    const engine::TextGraphic* label = LabelOn(object);
    const auto* rect = object.GetComponent<engine::RectTransform>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(rect, nullptr);
    const Rect local = rect->LocalRect(), screen = rect->ScreenRect();
    ASSERT_GT(local.size().x, 0);
    ASSERT_GT(local.size().y, 0);
    const engine::LabelLayout& layout = label->Layout(art_->font, local.size());
    SCOPED_TRACE("\"" + label->text() + "\"");
    const Vec2 perUnit{screen.size().x / local.size().x, screen.size().y / local.size().y};
    const float drawn = label->fontSize() * layout.text.scale;
    EXPECT_GE(drawn, std::max(label->minFontSize(), label->minLegibleSize()) * 0.9999f);
    const float cssPixels = drawn * perUnit.y / scene_.screen().density();
    EXPECT_GE(cssPixels, kLeastCssPixels * 0.9999f) << "CSS pixels tall";
    const std::vector<engine::TextLayout::Line>& lines = layout.text.lines;
    for (size_t i = 1; i < lines.size(); ++i)
      EXPECT_GT(lines[i].first, lines[i - 1].first + lines[i - 1].count) << "a word broken";
    constexpr float kTolerance = 0.05f;  // pixels
    for (const engine::TextLayout::Line& line : layout.text.lines) {
      Vec2 low = screen.min + Vec2{line.box.min.x * perUnit.x, line.box.min.y * perUnit.y};
      Vec2 high = screen.min + Vec2{line.box.max.x * perUnit.x, line.box.max.y * perUnit.y};
      EXPECT_GE(low.x, screen.min.x - kTolerance);
      EXPECT_GE(low.y, screen.min.y - kTolerance);
      EXPECT_LE(high.x, screen.max.x + kTolerance);
      EXPECT_LE(high.y, screen.max.y + kTolerance);
    }
  }

  static std::vector<content::LevelData> levels_;
  static std::unique_ptr<content::Art> art_;
  // Members are destroyed in reverse order, so the directory outlives the scene that stores into
  // it.
  TempDir data_;
  engine::Scene scene_;
  content::Run run_;
  // Both pointers are set in SetUp and refer to objects of scene_.
  GameObject* level_ = nullptr;
  game::Traducciones* languages_ = nullptr;
};

std::vector<content::LevelData> InterfaceTexts::levels_;
std::unique_ptr<content::Art> InterfaceTexts::art_;

}  // namespace

// The labels that carry a text id anywhere in the run; those of the menu, the level's
// panels and the tutorials carry the right one.
TEST_F(InterfaceTexts, EveryLabelHoldsItsTextInEveryLanguageAndScreen) {
  // Gathered from the scene itself, so a label missing from the table below is still measured; the
  // table checks only the ids.
  std::vector<Bound> labels;
  for (size_t i = 0; i < scene_.rootCount(); ++i) AddBoundLabels(scene_.root(i), labels);
  struct Expected {
    GameObject* root;
    std::vector<std::string> path;
    int32_t id;
  };
  GameObject* first = run_.tutorials.first;
  GameObject* abilities = run_.tutorials.abilities;
  std::vector<Expected> screens = {
      {run_.menu, {"MainMenu", "btnPlay", "Label"}, 0},
      {run_.menu, {"MainMenu", "btnTutorial", "Label"}, 2},
      {run_.menu, {"SelectionWorld", "TutorialSuggestion", "btnTutorialSuggestion", "Label"}, 2},
      {run_.menu, {"MainMenu", "btnOptions", "Label"}, 1},
      {run_.menu, {"OptionsMenu", "Title"}, 1},
      {run_.menu, {"OptionsMenu", "btnBackOptions", "Label"}, 3},
      {run_.menu, {"SelectionWorld", "btnBackSelectionWorld", "Label"}, 3},
      {run_.menu, {"SelectionWorld", "btnExit", "Label"}, 7},
      {run_.menu, {"ComprobeDelete", "Title"}, 8},
      {run_.menu, {"ComprobeDelete", "btnYes", "Label"}, 9},
      {run_.menu, {"ComprobeDelete", "btnNo", "Label"}, 10},
      {level_, {"CVictoria", "Title"}, 28},
      {level_, {"CVictoria", "btnMainMenuVictory", "Label"}, 29},
      {level_, {"CDerrota", "Title"}, 30},
      {level_, {"CDerrota", "btnMainMenuDefeat", "Label"}, 29},
      {first, {"Opening", "Title"}, 2},
      {first, {"Hints", "Step_TouchBase", "Text"}, 11},
      {first, {"Hints", "Step_SliderSelector", "Text"}, 12},
      {first, {"Hints", "Step_Conquista", "Text"}, 13},
      {first, {"Hints", "Step_Victoria", "Text"}, 14},
      {first, {"CVictoria", "Title"}, 28},
      {first, {"CVictoria", "btnMainMenuVictory", "Label"}, 32},
      {first, {"CDerrota", "Title"}, 30},
      {first, {"CDerrota", "btnMainMenuDefeat", "Label"}, 29},
      {abilities, {"Title"}, 17},
      {abilities, {"_Iddle", "Text"}, 31},
      {abilities, {"_btnExit", "Label"}, 32},
      {run_.tutorials.third, {"CVictoria", "Title"}, 28},
  };
  // Each ability's name under its button and on its panel, over its description.
  const std::pair<std::string, int32_t> names[] = {
      {"Generation", 18}, {"Attack", 20}, {"Infinite", 22}, {"Defense", 24}, {"Velocity", 26}};
  // A description's id is the one after its name's: Generation has 18 for the name and 19 for the
  // description.
  for (const auto& [ability, name] : names) {
    screens.push_back({abilities, {"Abilities", "btn" + ability + "Name"}, name});
    screens.push_back({abilities, {"_" + ability, "Name"}, name});
    screens.push_back({abilities, {"_" + ability, "Description"}, name + 1});
  }
  for (const Expected& entry : screens) {
    GameObject& label = At(*entry.root, entry.path);
    // Only the ObtenerTexto component satisfies this check; AddBoundLabels also accepts
    // ObtenerTextoMainMenu.
    auto* bound = label.GetComponent<game::ObtenerTexto>();
    ASSERT_NE(bound, nullptr) << PathOf(label) << " shows an interface text";
    EXPECT_EQ(bound->IDTexto, entry.id) << PathOf(label);
  }
  ExpectEveryTextFits(labels);
}

// The longest texts, in the labels that would hold them: a card's description and a
// two-line hint wrap; buttons hold one line.
TEST_F(InterfaceTexts, TheLongestFitTheKindsOfLabelThatHoldThem) {
  GameObject& canvas = content::AddScreenCanvas(scene_, *run_.manager, "Samples", 0);
  // The samples start empty because ExpectEveryTextFits writes a text before each measurement.
  GameObject& card = content::AddWidget(scene_, canvas, "Card", {0.5f, 0.5f}, {1000, 560});
  content::AddBoldLabel(card, "", 60, engine::Color::White()).wrap = true;
  GameObject& hint = content::AddWidget(scene_, canvas, "Hint", {0.5f, 0.5f}, {600, 140});
  content::AddBoldLabel(hint, "", 60, engine::Color::White()).wrap = true;
  GameObject& button =
      content::AddButton(scene_, canvas, "Button", "", {600, 140}, {}, *art_, nullptr).gameObject();
  // The text is on the button's child, so that child's rectangle is the one it has to fit.
  GameObject& buttonLabel = At(button, {"Label"});
  std::vector<Bound> labels;
  // The odd ids from 19 to 25 are ability descriptions in the table of the test above, and 11 to
  // 14 are the first tutorial's hints.
  for (int32_t id : {8, 12, 14, 19, 21, 23, 25}) labels.push_back({&card, id});
  for (int32_t id : {8, 11, 12, 13, 14}) labels.push_back({&hint, id});
  for (int32_t id : {0, 1, 3, 6, 7, 9, 10, 15, 16, 29}) labels.push_back({&buttonLabel, id});
  ExpectEveryTextFits(labels);
}

// The count beside the launch slider reads as the packets over the troops each carries, "40"
// over "× 10" (a glyph the font carries), each inside its label at the widest count, no
// smaller than an eye's floor, and within a finger's width (44 CSS pixels) on a phone.
TEST_F(InterfaceTexts, TheLaunchCountSaysPacketsTimesTheirTroopsWithinAFingersWidth) {
  GameObject* slider = scene_.Find("SliderLanzamiento");
  ASSERT_NE(slider, nullptr);
  GameObject& count = At(*slider, {"NLANZAMIENTO"});
  GameObject& carried = At(*slider, {"PacketTroops"});
  EXPECT_EQ(LabelOn(count)->text(), "40");
  EXPECT_EQ(LabelOn(carried)->text(), "\xC3\x97 10");
  const engine::Font::Glyph& times = art_->font.glyph(0xD7, true);
  EXPECT_GT(times.x1, times.x0) << "the bold face carries U+00D7";
  auto* shown = const_cast<engine::TextGraphic*>(LabelOn(count));
  shown->SetText("100");  // the slider's highest
  for (int32_t language = 0; language < game::Traducciones::kLanguages; ++language) {
    languages_->setIdioma(language);
    for (ScreenSize screen : kScreens) {
      scene_.screen().SetSize(screen.width, screen.height);
      scene_.screen().SetDensity(screen.density);
      SCOPED_TRACE(testing::Message() << game::Traducciones::LanguageName(language) << ", "
                                      << screen.width << " x " << screen.height);
      for (GameObject* label : {&count, &carried}) {
        ExpectFits(*label);
        if (screen.density < 3) continue;
        float across = label->GetComponent<engine::RectTransform>()->ScreenRect().size().x;
        EXPECT_LE(across / screen.density, 44) << label->name() << ", CSS pixels across";
      }
    }
  }
}

// The game's own texts of a match, the stalemate notice of a level and the third tutorial's
// guided lines among them, in every language and on every screen.
TEST_F(InterfaceTexts, TheStalemateNoticeAndTheGuidedLinesFit) {
  std::vector<game::ExtraLabel*> labels;
  level_->GetComponentsInChildren(labels, true);
  run_.tutorials.third->GetComponentsInChildren(labels, true);
  std::set<game::ExtraText> kinds;
  for (const game::ExtraLabel* label : labels) kinds.insert(label->text);
  for (game::ExtraText text :
       {game::ExtraText::kStalemate, game::ExtraText::kGuideSpeed, game::ExtraText::kGuideCancel,
        game::ExtraText::kGuideLauncher, game::ExtraText::kGuideBlocked})
    EXPECT_TRUE(kinds.count(text)) << static_cast<int>(text);
  for (int32_t language = 0; language < game::Traducciones::kLanguages; ++language) {
    for (ScreenSize screen : kScreens) {
      scene_.screen().SetSize(screen.width, screen.height);
      scene_.screen().SetDensity(screen.density);
      for (game::ExtraLabel* label : labels) {
        const std::string text(game::ExtraTextIn(label->text, language));
        auto* shown = label->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(shown, nullptr);
        shown->SetText(text);
        SCOPED_TRACE(testing::Message() << PathOf(label->gameObject()) << " in "
                                        << game::Traducciones::LanguageName(language) << ", "
                                        << screen.width << " x " << screen.height);
        ExpectFits(label->gameObject());
      }
    }
  }
}

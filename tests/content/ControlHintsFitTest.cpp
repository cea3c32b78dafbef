// The controls' hints of our own fit their cards in every language, on every screen shape.
#include <gtest/gtest.h>

#include <memory>

#include "LevelFixtures.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "localisation/ExtraText.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;

namespace {

// Takes one FindChild step per name, each from the object the step before reached, and throws with
// the first name not found, so callers may use the result unchecked. An empty path gives root
// itself.
GameObject& At(GameObject& root, std::initializer_list<const char*> path) {
  GameObject* object = &root;
  for (const char* name : path) {
    object = object->FindChild(name);
    if (object == nullptr) throw std::runtime_error(std::string("no ") + name);
  }
  return *object;
}

}  // namespace

TEST(ControlHintsFit, TheCancelAndZoomLinesFitInEveryLanguageAndScreen) {
  ScopedAssetsDir repository(std::nullopt);
  std::string error;
  const std::vector<content::LevelData> levels = content::LoadCampaign(error);
  ASSERT_EQ(error, "");
  const content::Art art = content::MakeArt();
  ASSERT_TRUE(art.font.loaded()) << art.fontError;
  TempDir data;
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetDataDirectory(data.path());
  content::Run run = content::BuildRun(scene, art, levels);
  const std::pair<GameObject*, game::ExtraText> hints[] = {
      {&At(*run.tutorials.first, {"Hints", "Step_Conquista", "More"}),
       game::ExtraText::kCancelSelection},
      {&At(*run.levels.front(), {"Hints", "ZoomHint", "Text"}), game::ExtraText::kZoomHint}};
  // Ties each label to its text first: if the label at a path carried another text, the
  // measurements below would be about a line the game does not show there.
  for (auto [label, text] : hints) {
    auto* shown = label->GetComponent<game::ExtraLabel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, text);
  }
  for (int32_t language = 0; language < game::Traducciones::kLanguages; ++language) {
    for (auto [width, height] : {std::pair{1920, 1080}, {2532, 1170}, {1440, 1080}}) {
      scene.screen().SetSize(width, height);
      for (auto [object, text] : hints) {
        auto& label = *object->GetComponent<engine::Text>();
        // The text of each language is set on the label directly, so the loop needs no change of
        // the game's own language.
        label.SetText(std::string(game::ExtraTextIn(text, language)));
        const engine::Rect box = object->GetComponent<engine::RectTransform>()->LocalRect();
        const engine::LabelLayout& layout = label.Layout(art.font, box.size());
        SCOPED_TRACE(label.text() + " at " + std::to_string(width));
        // The size drawn is the font size times the layout's scale. The factor leaves room for
        // float rounding: a minimum of 20 accepts 19.998.
        EXPECT_GE(label.fontSize() * layout.text.scale, label.minFontSize() * 0.9999f);
        for (const engine::TextLayout::Line& line : layout.text.lines) {
          // Line boxes are measured from the corner of the label's box, so they must lie between 0
          // and its size, give or take 0.05.
          EXPECT_GE(line.box.min.x, -0.05f);
          EXPECT_GE(line.box.min.y, -0.05f);
          EXPECT_LE(line.box.max.x, box.size().x + 0.05f);
          EXPECT_LE(line.box.max.y, box.size().y + 0.05f);
        }
      }
    }
  }
}

// A level file may fix the ability of a base; the others are drawn as the level starts.
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "content/Art.h"
#include "content/LevelBuilder.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tutorial/FixedAbilities.h"

namespace {

// Passes on the null of GetComponent when the director has no such component; the test reads that
// as a level that fixes nothing.
const game::FixedAbilities* Fixed(engine::GameObject& level) {
  return engine::Require(level.FindChild("GameManager"), "the director")
      .GetComponent<game::FixedAbilities>();
}

TEST(FixedAbility, TheDirectorKeepsTheBasesWhoseFileFixesTheirAbility) {
  const content::Art art = content::MakeArt();
  engine::Scene scene;
  scene.log().SetEcho(false);
  content::LevelData level = Duel("Fija");
  // With no ability set in the level, the director gets no component at all, rather than one with
  // an empty list.
  EXPECT_EQ(Fixed(content::BuildLevelTemplate(scene, level, art, nullptr)), nullptr);

  // Set in reverse order on purpose of the check below: entries follow the order of the bases, B1
  // before B3, and B2, left unset, has none.
  level.bases[2].ability = "GENERACION";
  level.bases[0].ability = "DEFENSA";
  const game::FixedAbilities* fixed =
      Fixed(content::BuildLevelTemplate(scene, level, art, nullptr));
  ASSERT_NE(fixed, nullptr);
  ASSERT_EQ(fixed->entries.size(), 2u);
  EXPECT_EQ(fixed->entries[0].base->name(), "B1");
  EXPECT_EQ(fixed->entries[0].tipo, "DEFENSA");
  EXPECT_EQ(fixed->entries[1].base->name(), "B3");
  EXPECT_EQ(fixed->entries[1].tipo, "GENERACION");
}

}  // namespace

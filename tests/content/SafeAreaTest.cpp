// A phone's notch, rounded corners and home bar: the HUD's widgets and every base keep
// inside the safe area, the bases clear of the page's full-screen button too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CampaignRun.h"
#include "LevelFixtures.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

using engine::Rect;
using engine::Vec2;
using testing::IsEmpty;

namespace {

class SafeArea : public CampaignLevels {};

constexpr Vec2 kPhone{2532, 1170};
constexpr float kDensity = 3;

// Sideways with the notch on the left, or on either side as a browser reports it, and the
// home bar below; in pixels.
const struct Shape {
  const char* name;
  engine::ScreenInsets insets;
} kShapes[] = {{"notch left", {132, 0, 0, 63}}, {"both sides", {132, 0, 132, 63}}};

// The page's full-screen button: 44 CSS pixels at the top's middle, 4 down.
constexpr Rect kButton{{kPhone.x / 2 - 66, kPhone.y - 12 - 132},
                       {kPhone.x / 2 + 66, kPhone.y - 12}};

void Tell(engine::Screen& screen, const Shape& shape) {
  screen.SetSafeInsets(shape.insets);
  screen.SetReserved(kButton);
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool OnEnabledScreenCanvas(const engine::GameObject& object) {
  for (const engine::GameObject* up = &object; up != nullptr; up = up->parent()) {
    if (const auto* canvas = up->GetComponent<engine::Canvas>())
      return canvas->isActiveAndEnabled() &&
             canvas->renderMode == engine::Canvas::RenderMode::ScreenSpace;
  }
  return false;
}

// The widgets a finger can touch now, and the named ones, that leave the safe area.
void Outside(const engine::GameObject& object, const Rect& safe, std::vector<std::string>& faults) {
  if (!object.activeInHierarchy()) return;
  const auto* widget = object.GetComponent<engine::Selectable>();
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (widget != nullptr && widget->isActiveAndEnabled() && rect != nullptr &&
      OnEnabledScreenCanvas(object) && !Inside(rect->ScreenRect(), safe))
    faults.push_back(object.name() + " leaves the safe area");
  for (size_t i = 0; i < object.childCount(); ++i) Outside(object.child(i), safe, faults);
}

std::vector<std::string> WidgetsOutside(engine::Scene& scene,
                                        const std::vector<std::string>& named) {
  const Rect safe = scene.screen().safeArea();
  std::vector<std::string> faults;
  for (size_t i = 0; i < scene.rootCount(); ++i) Outside(scene.root(i), safe, faults);
  for (const std::string& name : named) {
    const engine::GameObject* object = scene.Find(name);
    if (object == nullptr) {
      faults.push_back(name + " is missing");
      continue;
    }
    if (!Inside(object->GetComponent<engine::RectTransform>()->ScreenRect(), safe))
      faults.push_back(name + " leaves the safe area");
  }
  return faults;
}

bool Apart(const Rect& a, const Rect& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

// Each base not whole inside the safe area or reaching under the full-screen button, as the
// camera frames the map now.
std::vector<std::string> BasesOutside(engine::Scene& scene, const content::LevelData& level) {
  auto* camera = scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
  const Rect safe = scene.screen().safeArea();
  const float pixelsPerUnit = scene.screen().size().y / (2 * camera->orthographicSize());
  std::vector<std::string> faults;
  for (const content::LevelBase& base : level.bases) {
    const Vec2 at = camera->WorldToScreenPoint(base.position);
    const float radius = base.radius * pixelsPerUnit;
    const Rect disc{at - Vec2{radius, radius}, at + Vec2{radius, radius}};
    if (!Inside(disc, safe)) faults.push_back(base.name + " leaves the safe area");
    if (!Apart(disc, kButton)) faults.push_back(base.name + " lies under the full-screen button");
  }
  return faults;
}

}  // namespace

// The HUD (the pause and speed buttons, the launch panel, the teams' rows) and the whole
// map keep inside as each level starts, and again when the insets change under a level
// (a phone turned the other way round) while the covers still fill the screen.
TEST_F(SafeArea, TheHudAndEveryBaseKeepInsideAsEachLevelStarts) {
  const content::Art art = content::MakeArt();
  for (const content::LevelData& level : levels_) {
    std::vector<std::string> hud = {"btnPause", "btnSpeed", "SliderLanzamiento", "HUDJugador"};
    for (const content::LevelTeam& team : level.teams)
      if (!team.human) hud.push_back("HUD" + team.name);
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(level.name + ", " + shape.name);
      CampaignRun started(art, {level}, kPhone, kDensity);
      engine::Scene& scene = started.scene;
      Tell(scene.screen(), shape);
      content::StartLevel(started.run, *started.run.levels[0]);
      scene.Frame(1.0f / 60);
      EXPECT_THAT(WidgetsOutside(scene, hud), IsEmpty());
      EXPECT_THAT(BasesOutside(scene, level), IsEmpty());
      const Rect curtain =
          scene.Find("Curtain")->GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_TRUE(Inside(Rect{{0, 0}, kPhone}, curtain)) << "the opening's curtain covers all";

      const engine::ScreenInsets& was = shape.insets;
      scene.screen().SetSafeInsets({was.right, 90, was.left, was.bottom});
      scene.Frame(1.0f / 60);
      EXPECT_THAT(WidgetsOutside(scene, hud), IsEmpty()) << "turned";
      EXPECT_THAT(BasesOutside(scene, level), IsEmpty()) << "turned";
    }
  }
}

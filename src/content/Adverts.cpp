/*
 * Adds the advert components to the run's manager object and connects the end-of-level buttons to
 * them. Each level is searched for the listed victory and defeat buttons, and every one found gets
 * a listener that tells the pacing component the player is leaving.
 */
#include "content/Adverts.h"

#include "content/Run.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "presentation/AdManager.h"
#include "presentation/AdPacing.h"

namespace content {

namespace {

// A button is looked up inside its panel, so both names are needed.
struct EndPanelWay {
  const char* panel;
  const char* button;
};

// These must match the names given to the level's objects. A pair that matches nothing is skipped
// without an error, so a renamed button would quietly lose its listener.
constexpr EndPanelWay kWaysOut[] = {{"CVictoria", "btnMainMenuVictory"},
                                    {"CVictoria", "btnRetryVictory"},
                                    {"CVictoria", "btnNextLevel"},
                                    {"CDerrota", "btnMainMenuDefeat"},
                                    {"CDerrota", "btnRetryDefeat"}};

// Null when the panel, the button object or its Button component is absent.
engine::Button* FindButton(engine::GameObject& level, const EndPanelWay& way) {
  engine::GameObject* panel = level.FindChild(way.panel);
  engine::GameObject* button = panel != nullptr ? panel->FindChild(way.button) : nullptr;
  return button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void AddAdverts(const Run& run) {
  auto& adverts = run.manager->AddComponent<game::AdManager>();
  auto& pacing = run.manager->AddComponent<game::AdPacing>();
  pacing.adManager = adverts;
  for (engine::GameObject* level : run.levels) {
    for (const EndPanelWay& way : kWaysOut) {
      // The last level has no next one.
      if (engine::Button* button = FindButton(*level, way))
        button->onClick.AddListener(pacing, &game::AdPacing::LeaveThroughEndPanel);
    }
  }
}

}  // namespace content

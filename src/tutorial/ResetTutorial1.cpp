/*
 * Replaces the running first battle with a fresh clone of its template.
 */
#include "tutorial/ResetTutorial1.h"

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

using engine::Require;

void ResetTutorial1::BeguinAgain() {
  engine::GameObject& instance =
      Require(gameObject().parent(), "the first battle's instance above ResetTutorial1");
  TheManager& manager = TheManager::Of(scene());
  if (!manager.StartLeaving(instance)) return;
  instance.SetActive(false);
  manager.CleanTrops();
  scene()
      .Instantiate(Require(manager._Tutorial1.Get(), "the first tutorial's template"))
      .SetActive(true);
  // The time scale is not touched here: GameManagerTutorial1::Start sets it to 1 when a new battle
  // starts.
  scene().Destroy(instance);
}

}  // namespace game

#include "campaign/LogoReturn.h"

#include <algorithm>

#include "campaign/ButtonsMenu.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"

namespace game {

bool LogoReturn::OriginalAway() const {
  const engine::GameObject* logo = original.Get();
  if (logo == nullptr) return true;
  // A logo without an Animator counts as still there; one in the exit state already counts as
  // away.
  const auto* animator = logo->GetComponent<engine::Animator>();
  return animator != nullptr && animator->GetCurrentStateInfo().name == ButtonsMenu::kLogoExit;
}

void LogoReturn::Update() {
  engine::GameObject* shown = standIn.Get();
  if (shown == nullptr) return;
  const bool panelShown = std::any_of(
      panels.begin(), panels.end(),
      [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); });
  const bool wanted = panelShown && OriginalAway();
  if (shown->activeSelf() != wanted) shown->SetActive(wanted);
}

}  // namespace game

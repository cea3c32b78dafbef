/*
 * Collects the level entries once in Awake, then on each Refresh turns the saved progress into an
 * index and sets every entry's button from the number in its name. Awake has to come before the
 * first Refresh, which uses both TM and the collected entries.
 */
#include "campaign/WorldLoadLevels.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

int32_t EntryNumber(const engine::GameObject& entry) {
  const std::string& name = entry.name();
  int32_t number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be consumed: "3" passes, while "3a" stops early and throws, as do an empty
  // name and a number too large for 32 bits.
  if (error != std::errc() || end != name.data() + name.size())
    throw std::invalid_argument(std::string("level entry \"") + name +
                                "\" is not named with a decimal level number");
  return number;
}

engine::Button& EntryButton(engine::GameObject& entry) {
  // Inactive descendants too: when the menu root comes back, this panel is enabled before
  // its children are.
  engine::Button* button = entry.GetComponentInChildren<engine::Button>(true);
  if (button == nullptr)
    throw std::invalid_argument(std::string("level entry \"") + entry.name() + "\" has no button");
  return *button;
}

}  // namespace

void WorldLoadLevels::Awake() {
  TM = TheManager::Of(scene());
  LevelUnlockedNumber = TM->LevelOf(TM->Progress());
  for (engine::GameObject* entry : scene().FindGameObjectsWithTag(kEntryTag))
    Levels.emplace_back(*entry);
}

void WorldLoadLevels::Refresh() {
  LevelUnlockedNumber = TM->LevelOf(TM->Progress());
  for (const engine::Ref<engine::GameObject>& entry : Levels) {
    if (ComprobarDesbloqueo(EntryNumber(*entry))) {
      DeshabilitarBoton(*entry);
    } else {
      HabilitarBoton(*entry);
    }
  }
}

bool WorldLoadLevels::ComprobarDesbloqueo(int32_t NumberOfMap) const {
  // True means locked, despite the method's name. With progress index 2, map 3 gives 3 > 3 and
  // stays open, while map 4 is locked. The 64-bit sum cannot overflow even at the largest 32-bit
  // index.
  return int64_t{NumberOfMap} > int64_t{LevelUnlockedNumber} + 1;
}

void WorldLoadLevels::HabilitarBoton(engine::GameObject& button) {
  EntryButton(button).interactable = true;
}

void WorldLoadLevels::DeshabilitarBoton(engine::GameObject& button) {
  EntryButton(button).interactable = false;
}

}  // namespace game

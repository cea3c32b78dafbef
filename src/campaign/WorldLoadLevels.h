#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class TheManager;

// On the level-selection panel: each time the panel is shown (or the menu root comes back
// with it showing), makes level n's button pressable exactly when n <= progress index + 1.
// The entries are the active objects tagged "Level", named "1" to "10", collected once.
class WorldLoadLevels final : public engine::ComponentOf<WorldLoadLevels> {
 public:
  static constexpr const char* kEntryTag = "Level";

  // Re-reads the progress and locks or unlocks every entry's button, in collected order.
  // A name that is not a decimal number, or an entry without a button, stops it there.
  void Refresh();

  int32_t levelUnlockedNumber() const { return LevelUnlockedNumber; }

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void VisitRefs(engine::RefVisitor& visit) override { visit(Levels)(TM); }

 private:
  bool ComprobarDesbloqueo(int32_t NumberOfMap) const;
  static void HabilitarBoton(engine::GameObject& button);
  static void DeshabilitarBoton(engine::GameObject& button);

  std::vector<engine::Ref<engine::GameObject>> Levels;
  engine::Ref<TheManager> TM;
  int32_t LevelUnlockedNumber = 0;
};

}  // namespace game

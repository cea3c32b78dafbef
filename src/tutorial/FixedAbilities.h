#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// On a level's director object, after the GameManager: gives the listed bases the ability
// planned for them in place of the random draw, as the level comes alive and before any
// base is owned. The third tutorial teaches each ability on bases that always carry it.
class FixedAbilities final : public engine::ComponentOf<FixedAbilities> {
 public:
  struct Entry {
    engine::Ref<engine::GameObject> base;
    std::string tipo;  // an ability code
  };
  std::vector<Entry> entries;

  void Awake() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    for (Entry& entry : entries) visit(entry.base);
  }
};

}  // namespace game

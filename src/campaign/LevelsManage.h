#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Takes the level-selection entries (active objects tagged "Level") once, when first
// enabled. Nothing reads them yet.
class LevelsManage final : public engine::ComponentOf<LevelsManage> {
 public:
  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(levels); }

 private:
  std::vector<engine::Ref<engine::GameObject>> levels =
      std::vector<engine::Ref<engine::GameObject>>(10);
};

}  // namespace game

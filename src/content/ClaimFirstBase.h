#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

// Gives a computer team its first base at start-up. It stands in for the computer player,
// which claims its own first base, until that player exists.
class ClaimFirstBase : public engine::ComponentOf<ClaimFirstBase> {
 public:
  engine::Ref<engine::GameObject> base;

  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(base); }
};

}  // namespace content

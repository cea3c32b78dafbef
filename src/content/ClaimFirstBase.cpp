/*
 * Start passes this component's own object to DuenioBase1 on the referenced base, which must carry
 * game::Base.
 */
#include "content/ClaimFirstBase.h"

#include "battle/Base.h"
#include "platform/GameObject.h"

namespace content {

void ClaimFirstBase::Start() {
  engine::Require(base->GetComponent<game::Base>(), "Base on the first base")
      .DuenioBase1(gameObject());
}

}  // namespace content

/*
 * Overwrites the ability code of each listed base on Awake; a listed object must carry a Base.
 */
#include "tutorial/FixedAbilities.h"

#include "battle/Base.h"
#include "platform/GameObject.h"

namespace game {

void FixedAbilities::Awake() {
  for (Entry& entry : entries)
    engine::Require(entry.base->GetComponent<Base>(), "Base of a planned ability").Tipo(entry.tipo);
}

}  // namespace game

/*
 * Rebuilds its list of level entries at start from the scene objects carrying the entry tag.
 */
#include "campaign/LevelsManage.h"

#include "campaign/WorldLoadLevels.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void LevelsManage::Start() {
  levels.clear();
  for (engine::GameObject* entry : scene().FindGameObjectsWithTag(WorldLoadLevels::kEntryTag))
    levels.emplace_back(*entry);
}

}  // namespace game

#pragma once

#include <string>

#include "platform/Component.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Seconds as the player reads a time: "1:05" (minutes and seconds, rounded).
std::string ClockTime(double seconds);

struct LevelRecord;

// "Completed · 1:05" for a level won (with its best time when it has one), empty for one
// not won yet (`record` null or not completed), in the language shown now.
std::string RecordLine(engine::Scene& scene, const LevelRecord* record);

// On a level entry of the selection: "Completed · 1:05" (the best victory's time) once the
// level has been won, empty before; written each time the entry is shown.
class LevelRecordLabel final : public engine::ComponentOf<LevelRecordLabel> {
 public:
  std::string level;

  void OnEnable() override;
};

// On the victory panel: "Time 1:12 · Best time 1:05", or "Time 1:05 · New record!" when
// this victory beat the record; written each time the panel is shown.
class VictoryRecordLabel final : public engine::ComponentOf<VictoryRecordLabel> {
 public:
  void OnEnable() override;
};

}  // namespace game

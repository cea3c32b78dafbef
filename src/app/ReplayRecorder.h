#pragma once

#include <cstdint>
#include <optional>

#include "app/PlayingMatch.h"
#include "app/Replay.h"
#include "platform/Ref.h"

namespace engine {
class Scene;
}

namespace game {
class TheManager;
}

namespace app {

// Records every match of a run to "replays/" in the data folder, one file each
// ("replay-000001.json", numbered on), keeping the newest kKept. A match starts when a
// level is built and is written when its level is gone, another starts, or the run ends.
// A write that fails is told on standard error and the run goes on.
class ReplayRecorder {
 public:
  static constexpr const char* kFolder = "replays";
  static constexpr size_t kKept = 20;

  // Once the backend has set the displayed frame's input, before the frame runs.
  void BeforeFrame(engine::Scene& scene, float seconds);
  void AfterFrame(engine::Scene& scene);
  // The run is over.
  void Finish(engine::Scene& scene);

 private:
  // The campaign manager, found once rather than searched for every frame; null before
  // the run has one.
  game::TheManager* Manager(engine::Scene& scene);
  void Begin(engine::Scene& scene);
  void Write(engine::Scene& scene);

  std::optional<Replay> replay_;
  uint64_t startsSeen_ = 0;
  uint64_t recorded_ = 0;  // frames in replay_
  double recordedSeconds_ = 0;
  std::pair<int, int> screen_;
  engine::ScreenInsets insets_;
  PlayingMatch match_;
  engine::Ref<game::TheManager> manager_;
};

}  // namespace app

#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/Replay.h"

namespace engine {
class Scene;
}

namespace content {
struct Run;
}

namespace app {

struct Options;

// Reads the file `--replay` names; nullopt with `error` (one line naming the file and the
// field, or the rules version it was made under) when it cannot be played.
std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error);

// Plays a replay into a scene: the run's setup before it is built, the match's start
// where it began, then each displayed frame's recorded time and input.
class ReplayPlayback {
 public:
  explicit ReplayPlayback(Replay replay)
      : replay_(std::move(replay)),
        screen_(replay_.width, replay_.height),
        insets_(replay_.insets) {}

  // Before the run is built: the seed, the language and the data folder (a fresh one,
  // holding the progress the match started with).
  void Prepare(engine::Scene& scene, const std::filesystem::path& dataFolder) const;
  // Starts the match as it started; false, with `error` naming the field, when its level
  // is not here.
  bool Start(engine::Scene& scene, const content::Run& run, std::string& error);
  // Sets the next displayed frame's input and screen size and gives its seconds; false once
  // every recorded frame has been played.
  bool Next(engine::Scene& scene, float& seconds);
  uint64_t played() const { return played_; }

 private:
  Replay replay_;
  size_t entry_ = 0;
  uint64_t playedInEntry_ = 0;
  uint64_t played_ = 0;
  std::pair<int, int> screen_;
  engine::ScreenInsets insets_;
};

// `--replay FILE --headless`: plays it and prints the final state line.
int RunReplayHeadless(const Options& options, std::ostream& out, std::string& error);

}  // namespace app

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace app {

// The version of the battle's rules: anything that changes how the same inputs play out
// (levels' logic, computer players, physics, random draws) raises it, and a replay made
// under another version is refused rather than played wrong.
inline constexpr int kRulesVersion = 4;
// The replay file's own layout.
inline constexpr int kReplayFormat = 1;
// What a real match can carry, so that no file can make a playback endless: its displayed
// frames (36 minutes at 120 a second, past the 30 after which an autoplayed match times
// out) and their seconds in all (the sound is mixed for every one of them), where a longer
// match keeps its beginning; and the random draws the run had made before it (a draw per
// packet launched: weeks of play), which playback makes again one by one.
inline constexpr uint64_t kMaxReplayFrames = uint64_t{1} << 18;
inline constexpr double kMaxReplaySeconds = 3600;
inline constexpr uint64_t kMaxReplayDraws = uint64_t{1} << 26;

// One displayed frame's input, as the backend gave it to the scene.
struct ReplayInput {
  std::vector<engine::Touch> touches;
  float wheel = 0;
  std::vector<engine::Key> keys;
  bool focusLost = false;
  std::optional<std::pair<int, int>> screen;   // a new screen size from this frame on
  bool control = false;                        // Ctrl was held as the wheel turned
  std::optional<engine::ScreenInsets> insets;  // new safe-area insets from this frame on
};

// `repeat` displayed frames of `seconds` each: the first with `input`, the others with none.
struct ReplayFrames {
  float seconds = 0;
  uint64_t repeat = 1;
  ReplayInput input;
};

// A match as it was played: where it started and every displayed frame's time and input.
struct Replay {
  int rules = kRulesVersion;
  std::string level;
  uint32_t seed = 0;
  uint64_t draws = 0;  // raw random draws made before the level was built
  engine::Time::Point clock;
  std::string progress;  // the campaign's progress as the level started
  std::string language;  // the interface language's name
  int width = 0, height = 0;
  engine::ScreenInsets insets;  // the screen's safe-area insets, in its pixels
  std::vector<ReplayFrames> frames;

  uint64_t frameCount() const;
  // Adds one displayed frame, folded into the last entry when neither has input.
  void Add(float seconds, ReplayInput input);
};

std::string WriteReplay(const Replay& replay);
// A replay from the text of a replay file, or what is wrong with it: "<JSON pointer> <what>",
// or the rules version it was made under when that is not this game's. Never throws.
std::variant<Replay, std::string> ParseReplay(std::string_view text);

}  // namespace app

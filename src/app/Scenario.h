#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayerPreset.h"
#include "platform/Vec2.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace app {

// One scripted input of a scenario, applied before its frame runs.
struct ScenarioAction {
  enum class Kind {
    kTouch,
    kTouchWorld,
    kSlider,
    kInfinite,
    kClick,
    kWheel,
    kDrag,
    kPinch,
    kKey,
    kFocusLost,
    kSetSlider,
    kType
  };
  int64_t frame = 0;
  Kind kind = Kind::kTouch;
  std::string target;      // touch: a base's name; click, set_slider: an object's name;
                           // type: the text typed
  engine::Vec2 point;      // touch_world; drag start and pinch centre (screen pixels)
  engine::Vec2 end;        // drag end (screen pixels)
  float from = 0, to = 0;  // pinch: distance between the fingers, pixels
  int64_t steps = 1;       // drag, pinch: frames of movement
  float value = 0;         // slider, wheel, set_slider
  engine::Key key = engine::Key::Escape;
  bool on = false;       // infinite
  bool control = false;  // wheel: with Ctrl held
  std::string pointer;   // where it stands in the file, for messages
};

// A scripted headless run: which level, how long, what the player does, when to print.
struct Scenario {
  std::string file;            // for messages
  std::string start;           // a level name, "menu", or empty with an inline level
  bool startFromFlag = false;  // --start gave it: messages name the flag; "menu" is no level
  std::optional<nlohmann::json> level;
  std::string levelFile;  // a level file played as a custom level, in place of `start`
  uint32_t seed = 1;
  float dt = 1.0f / 60;
  int64_t frames = 600;
  std::string dataDir;
  std::string language;
  int width = 1920, height = 1080;      // screen pixels
  float density = 1;                    // pixels per CSS pixel, as a phone's 3
  engine::ScreenInsets insets;          // the unsafe edges, in CSS pixels
  std::vector<ScenarioAction> actions;  // in frame order, file order within a frame
  bool dumpEvery = false;
  std::vector<int64_t> dump;                     // sorted
  bool autoplay = false;                         // the autopilot plays the human side
  PlayerPreset player = PlayerPreset::kSkilled;  // how it plays
  bool stopAtEnd = false;                        // stop once the match is won or lost
  bool summary = false;        // print one result line at the end instead of state lines
  bool demonstration = false;  // the save file is read but never written
};

// Reads a scenario; nothing on a bad one, with `error` naming the file, the field (as a
// JSON pointer) and what is wrong.
std::optional<Scenario> ParseScenario(std::string_view text, const std::string& file,
                                      std::string& error);

}  // namespace app

/*
 * Turns the JSON text of a scenario into a Scenario, or into one message that says where and why
 * it was refused. ParseScenario goes through the root field by field and hands values to a Reader,
 * whose methods return them converted and checked or throw a Refusal. ReadAction and ReadScreen do
 * the same for nested objects, with a JSON pointer that grows on the way down, as in
 * "/actions/2/drag/0". The catch in ParseScenario turns a Refusal into the error text. Order
 * matters: "frames" is read before "actions" and "dump", whose frame numbers it bounds.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "platform/storage/Json.h"

namespace app {

using nlohmann::json;

namespace {

// Thrown by Reader::Refuse and caught in ParseScenario, so a bad value deep in a nested object
// ends the whole parse without each helper passing an error back.
struct Refusal {
  std::string message;
};

// Checked access to JSON values. The reading methods take a value and the JSON pointer to it, and
// either return a checked result or do not return at all, so callers need no error test after a
// call.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Builds messages such as "scenario duel.json: /seed must be a number"; an empty pointer, the
  // root, is shown as "/". Being noreturn lets ReadKey end in a call to it without a return value.
  [[noreturn]] void Refuse(const std::string& pointer, const std::string& why) const {
    std::string line = "scenario ";
    line.append(file_).append(": ").append(pointer.empty() ? "/" : pointer).append(" ").append(why);
    throw Refusal{engine::OneLine(line)};
  }

  // The result refers into the given object, so it is valid only while the parsed document lives.
  // The refusal names the absent key, as in "/actions/0/frame is missing".
  const json& Member(const json& object, const std::string& pointer, const char* key) const {
    auto it = object.find(key);
    if (it == object.end()) Refuse(pointer + "/" + key, "is missing");
    return *it;
  }

  std::string Text(const json& value, const std::string& pointer) const {
    if (!value.is_string()) Refuse(pointer, "must be a text");
    return value.get<std::string>();
  }

  double Number(const json& value, const std::string& pointer) const {
    if (!value.is_number()) Refuse(pointer, "must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number)) Refuse(pointer, "must be finite");
    return number;
  }

  // Goes through a double, so 3.0 counts as whole and 2.5 does not. A double holds whole numbers
  // exactly up to 2^53, so keep the bounds below that; the largest used here is 4294967295.
  int64_t Whole(const json& value, const std::string& pointer, int64_t low, int64_t high) const {
    double number = Number(value, pointer);
    if (number != std::floor(number) || number < double(low) || number > double(high))
      Refuse(pointer, "must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", got " + value.dump());
    // The cast comes after the range test because converting a double outside the range of int64_t
    // is undefined behaviour.
    return static_cast<int64_t>(number);
  }

  // A number the run keeps as a float: beyond its range it would turn into an infinity.
  float Float(const json& value, const std::string& pointer) const {
    // Compared as a double, before narrowing: 1e39 is an ordinary double but lies above FLT_MAX,
    // about 3.4e38, and is refused.
    double number = Number(value, pointer);
    if (std::fabs(number) > double(FLT_MAX))
      Refuse(pointer, "must be a finite number in the 32-bit float range, got " + value.dump());
    return static_cast<float>(number);
  }

  engine::Vec2 Point(const json& value, const std::string& pointer) const {
    if (!value.is_array() || value.size() != 2) Refuse(pointer, "must be [x, y]");
    return {Float(value[0], pointer + "/0"), Float(value[1], pointer + "/1")};
  }

  // A point on the screen or the map. Far beyond any screen or level, so that every sum
  // and difference the run takes of them stays finite.
  engine::Vec2 PlacePoint(const json& value, const std::string& pointer) const {
    engine::Vec2 point = Point(value, pointer);
    if (std::fabs(point.x) > kFarthest || std::fabs(point.y) > kFarthest)
      Refuse(pointer, "must lie within 1000000 of the origin, got " + value.dump());
    return point;
  }

  // The gap between two fingers. The upper bound is twice kFarthest, the widest gap along one axis
  // between two points that both lie within kFarthest of the origin.
  float Distance(const json& value, const std::string& pointer) const {
    float distance = Float(value, pointer);
    if (distance < 0 || distance > 2 * kFarthest)
      Refuse(pointer, "must be from 0 to 2000000, got " + value.dump());
    return distance;
  }

  // The refusal texts of PlacePoint and Distance spell out 1000000 and 2000000, so change them
  // together with this. A float of this size still tells sixteenths of a pixel apart.
  static constexpr float kFarthest = 1e6f;

  // Refuses unknown keys, so that a misspelt optional field is reported instead of quietly leaving
  // its default: "sead" at the root gives "/sead is not a scenario field".
  void OnlyKeys(const json& object, const std::string& pointer,
                std::initializer_list<const char*> keys) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known =
          std::any_of(keys.begin(), keys.end(), [&](const char* key) { return it.key() == key; });
      if (!known) Refuse(pointer + "/" + it.key(), "is not a scenario field");
    }
  }

 private:
  const std::string& file_;
};

// The keys a scenario can press, by the names the game knows them by.
engine::Key ReadKey(const Reader& reader, const json& value, const std::string& pointer) {
  // The refusal below lists these names by hand, so a key added here must be added there too.
  // Names match exactly, with their case: "p" is refused.
  const std::pair<const char*, engine::Key> keys[] = {
      {"Escape", engine::Key::Escape}, {"P", engine::Key::P},
      {"1", engine::Key::Digit1},      {"2", engine::Key::Digit2},
      {"3", engine::Key::Digit3},      {"+", engine::Key::Plus},
      {"-", engine::Key::Minus},       {"Backspace", engine::Key::Backspace},
      {"Enter", engine::Key::Enter}};
  std::string name = reader.Text(value, pointer);
  for (const auto& [known, key] : keys)
    if (name == known) return key;
  reader.Refuse(pointer,
                "must be \"Escape\", \"P\", \"1\", \"2\", \"3\", \"+\", \"-\", \"Backspace\" or "
                "\"Enter\", got " +
                    value.dump());
}

// Expects `frames` to be the final length of the run, since it is the upper bound for the action's
// frame; with a length of 0 no action is accepted. Each kind's value is read as it is found, and
// whether there was just one is checked afterwards.
ScenarioAction ReadAction(const Reader& reader, const json& entry, const std::string& pointer,
                          int64_t frames) {
  if (!entry.is_object()) reader.Refuse(pointer, "must be an object");
  ScenarioAction action;
  // Kept because some mistakes show only while the run plays, such as a name that no object has;
  // the runner then points to this entry.
  action.pointer = pointer;
  action.frame =
      reader.Whole(reader.Member(entry, pointer, "frame"), pointer + "/frame", 1, frames);
  int kinds = 0;
  // Also guards the reads below: on a const json, operator[] with an absent key is undefined
  // behaviour, so each read must follow a has or contains test.
  auto has = [&](const char* key) {  // counts the kinds given
    bool present = entry.contains(key);
    kinds += present;
    return present;
  };
  if (has("touch")) {
    action.kind = ScenarioAction::Kind::kTouch;
    action.target = reader.Text(entry["touch"], pointer + "/touch");
  }
  if (has("touch_world")) {
    action.kind = ScenarioAction::Kind::kTouchWorld;
    action.point = reader.PlacePoint(entry["touch_world"], pointer + "/touch_world");
  }
  if (has("slider")) {
    action.kind = ScenarioAction::Kind::kSlider;
    action.value = reader.Float(entry["slider"], pointer + "/slider");
  }
  if (has("infinite")) {
    action.kind = ScenarioAction::Kind::kInfinite;
    if (!entry["infinite"].is_boolean())
      reader.Refuse(pointer + "/infinite", "must be true or false");
    action.on = entry["infinite"].get<bool>();
  }
  if (has("click")) {
    action.kind = ScenarioAction::Kind::kClick;
    action.target = reader.Text(entry["click"], pointer + "/click");
  }
  if (has("wheel")) {
    action.kind = ScenarioAction::Kind::kWheel;
    action.value = reader.Float(entry["wheel"], pointer + "/wheel");
    // Looked up with contains, not has, because "ctrl" qualifies the wheel and must not count as a
    // kind of its own.
    if (entry.contains("ctrl")) {
      if (!entry["ctrl"].is_boolean()) reader.Refuse(pointer + "/ctrl", "must be true or false");
      action.control = entry["ctrl"].get<bool>();
    }
  }
  if (has("drag")) {
    action.kind = ScenarioAction::Kind::kDrag;
    const json& drag = entry["drag"];
    if (!drag.is_array() || drag.size() != 2)
      reader.Refuse(pointer + "/drag", "must be [[x0, y0], [x1, y1]]");
    action.point = reader.PlacePoint(drag[0], pointer + "/drag/0");
    action.end = reader.PlacePoint(drag[1], pointer + "/drag/1");
    if (entry.contains("steps"))
      action.steps = reader.Whole(entry["steps"], pointer + "/steps", 1, 100000);
  }
  if (has("pinch")) {
    action.kind = ScenarioAction::Kind::kPinch;
    // Unlike a drag, whose "steps" stands beside it in the entry, a pinch holds its "steps" inside
    // its own object.
    const json& pinch = entry["pinch"];
    std::string at = pointer + "/pinch";
    if (!pinch.is_object())
      reader.Refuse(at, "must be {\"center\": [x, y], \"from\": d0, \"to\": d1}");
    reader.OnlyKeys(pinch, at, {"center", "from", "to", "steps"});
    action.point = reader.PlacePoint(reader.Member(pinch, at, "center"), at + "/center");
    action.from = reader.Distance(reader.Member(pinch, at, "from"), at + "/from");
    action.to = reader.Distance(reader.Member(pinch, at, "to"), at + "/to");
    if (pinch.contains("steps"))
      action.steps = reader.Whole(pinch["steps"], at + "/steps", 1, 100000);
  }
  if (has("key")) {
    action.kind = ScenarioAction::Kind::kKey;
    action.key = ReadKey(reader, entry["key"], pointer + "/key");
  }
  if (has("focus")) {
    action.kind = ScenarioAction::Kind::kFocusLost;
    // A run starts with the focus: only losing it is an event to play.
    const json& focus = entry["focus"];
    if (!focus.is_boolean() || focus.get<bool>())
      reader.Refuse(pointer + "/focus", "must be false (the focus is lost)");
  }
  if (has("set_slider")) {
    action.kind = ScenarioAction::Kind::kSetSlider;
    const json& slider = entry["set_slider"];
    std::string at = pointer + "/set_slider";
    if (!slider.is_object()) reader.Refuse(at, "must be {\"name\": object name, \"value\": v}");
    reader.OnlyKeys(slider, at, {"name", "value"});
    action.target = reader.Text(reader.Member(slider, at, "name"), at + "/name");
    action.value = reader.Float(reader.Member(slider, at, "value"), at + "/value");
  }
  if (has("type")) {
    action.kind = ScenarioAction::Kind::kType;
    action.target = reader.Text(entry["type"], pointer + "/type");
  }
  // {"frame": 5} counts 0 and {"frame": 5, "click": "A", "key": "P"} counts 2; both end here. So
  // does a single misspelt kind, which counts 0 and never gets as far as OnlyKeys.
  if (kinds != 1)
    reader.Refuse(pointer,
                  "must hold exactly one of touch, touch_world, slider, infinite, click, wheel, "
                  "drag, pinch, key, focus, set_slider, type");
  reader.OnlyKeys(entry, pointer,
                  {"frame", "touch", "touch_world", "slider", "infinite", "click", "wheel", "ctrl",
                   "drag", "pinch", "steps", "key", "focus", "set_slider", "type"});
  if (entry.contains("ctrl") && action.kind != ScenarioAction::Kind::kWheel)
    reader.Refuse(pointer + "/ctrl", "goes only with wheel");
  return action;
}

// The screen a phone or a window would give:
// {"size": [w, h], "density": d, "insets": [left, top, right, bottom]}.
void ReadScreen(const Reader& reader, const json& screen, Scenario& scenario) {
  if (!screen.is_object()) reader.Refuse("/screen", "must be an object");
  reader.OnlyKeys(screen, "/screen", {"size", "density", "insets"});
  if (screen.contains("size")) {
    const json& size = screen["size"];
    if (!size.is_array() || size.size() != 2) reader.Refuse("/screen/size", "must be [w, h]");
    scenario.width = int(reader.Whole(size[0], "/screen/size/0", 1, 16384));
    scenario.height = int(reader.Whole(size[1], "/screen/size/1", 1, 16384));
  }
  if (screen.contains("density")) {
    double density = reader.Number(screen["density"], "/screen/density");
    if (density < 0.5 || density > 8)
      reader.Refuse("/screen/density", "must be from 0.5 to 8, got " + screen["density"].dump());
    scenario.density = float(density);
  }
  if (screen.contains("insets")) {
    const json& insets = screen["insets"];
    if (!insets.is_array() || insets.size() != 4)
      reader.Refuse("/screen/insets", "must be [left, top, right, bottom] in CSS pixels");
    // In the order of the JSON list, so that index i picks both the number and its side: in [0,
    // 24, 0, 16] the 24 goes to top and the 16 to bottom.
    float* sides[] = {&scenario.insets.left, &scenario.insets.top, &scenario.insets.right,
                      &scenario.insets.bottom};
    for (size_t i = 0; i < 4; ++i) {
      const std::string at = "/screen/insets/" + std::to_string(i);
      double inset = reader.Number(insets[i], at);
      if (inset < 0 || inset > 1000)
        reader.Refuse(at, "must be from 0 to 1000, got " + insets[i].dump());
      *sides[i] = float(inset);
    }
  }
}

}  // namespace

// On failure the half-filled Scenario is dropped and `error` is set; on success `error` is left
// alone. The first bad field ends the parse, so one message is given at a time.
std::optional<Scenario> ParseScenario(std::string_view text, const std::string& file,
                                      std::string& error) {
  Reader reader(file);
  try {
    std::string parseError;
    std::optional<json> parsed = engine::ParseJson(text, &parseError);
    if (!parsed) reader.Refuse("", "is not valid JSON: " + parseError);
    const json& root = *parsed;
    if (!root.is_object()) reader.Refuse("", "must be an object");
    reader.OnlyKeys(root, "",
                    {"start", "level", "level_file", "seed", "dt", "frames", "data_dir", "language",
                     "screen", "actions", "dump", "autoplay", "player"});

    Scenario scenario;
    scenario.file = file;
    if (root.contains("start")) scenario.start = reader.Text(root["start"], "/start");
    if (root.contains("level")) {
      // Only its being an object is checked here. The runner turns it back into text for the level
      // parser, which reports what is wrong inside it.
      if (!root["level"].is_object()) reader.Refuse("/level", "must be a level object");
      scenario.level = root["level"];
    }
    if (root.contains("level_file")) {
      if (root.contains("start") || root.contains("level"))
        reader.Refuse("/level_file", "names the level to play: give no /start or /level with it");
      // Beside the scenario unless absolute, so that a scenario and its level travel together.
      scenario.levelFile = (std::filesystem::path(file).parent_path() /
                            reader.Text(root["level_file"], "/level_file"))
                               .string();
    }
    if (scenario.start.empty() && !scenario.level && scenario.levelFile.empty())
      reader.Refuse("/start", "is missing (or give an inline /level)");
    if (root.contains("seed"))
      scenario.seed = static_cast<uint32_t>(reader.Whole(root["seed"], "/seed", 0, 4294967295LL));
    if (root.contains("dt")) {
      double dt = reader.Number(root["dt"], "/dt");
      // A tiny dt passes "> 0" as a double yet narrows to 0.
      if (!(dt > 0 && dt <= 1.0 / 3.0 && static_cast<float>(dt) > 0))
        reader.Refuse("/dt", "must be > 0 and at most 1/3 of a second, got " + root["dt"].dump());
      scenario.dt = static_cast<float>(dt);
    }
    // Must stay above "actions" and "dump", which use scenario.frames as their upper bound; when
    // it is left out, the default of 600 bounds them.
    if (root.contains("frames"))
      scenario.frames = reader.Whole(root["frames"], "/frames", 0, 100000000);
    if (root.contains("data_dir")) scenario.dataDir = reader.Text(root["data_dir"], "/data_dir");
    if (root.contains("language")) scenario.language = reader.Text(root["language"], "/language");
    if (root.contains("screen")) ReadScreen(reader, root["screen"], scenario);
    if (root.contains("actions")) {
      const json& actions = root["actions"];
      if (!actions.is_array()) reader.Refuse("/actions", "must be a list");
      for (size_t i = 0; i < actions.size(); ++i)
        scenario.actions.push_back(
            ReadAction(reader, actions[i], "/actions/" + std::to_string(i), scenario.frames));
      // The runner walks the list once with a cursor, so frames must ascend. The sort is stable
      // because file order within a frame counts: two "type" actions on frame 10 give their texts
      // in the order written.
      std::stable_sort(
          scenario.actions.begin(), scenario.actions.end(),
          [](const ScenarioAction& a, const ScenarioAction& b) { return a.frame < b.frame; });
    }
    if (root.contains("autoplay")) {
      if (!root["autoplay"].is_boolean()) reader.Refuse("/autoplay", "must be true or false");
      scenario.autoplay = root["autoplay"].get<bool>();
    }
    // Read after "autoplay", because a player is accepted only when that is true.
    if (root.contains("player")) {
      std::optional<PlayerPreset> preset =
          PlayerPresetNamed(reader.Text(root["player"], "/player"));
      if (!preset)
        reader.Refuse("/player", "must be \"casual\" or \"skilled\", got " + root["player"].dump());
      if (!scenario.autoplay) reader.Refuse("/player", "needs \"autoplay\": true");
      scenario.player = *preset;
    }
    // Frame 0 is allowed here, unlike in actions: it stands for the state before the first frame.
    if (root.contains("dump")) {
      const json& dump = root["dump"];
      if (dump.is_string() && dump.get<std::string>() == "every") {
        scenario.dumpEvery = true;
      } else if (dump.is_array()) {
        for (size_t i = 0; i < dump.size(); ++i)
          scenario.dump.push_back(
              reader.Whole(dump[i], "/dump/" + std::to_string(i), 0, scenario.frames));
        std::sort(scenario.dump.begin(), scenario.dump.end());
      } else {
        reader.Refuse("/dump", "must be a list of frames or \"every\"");
      }
    }
    return scenario;
  } catch (const Refusal& refusal) {
    error = refusal.message;
    return std::nullopt;
  }
}

}  // namespace app

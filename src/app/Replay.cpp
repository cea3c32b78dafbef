/*
 * Turns a recorded match into one line of JSON and back. Recording goes through Replay::Add, which
 * folds quiet frames into runs, and WriteReplay, which writes a run as its count or its input.
 * Reading starts at ParseReplay: the readers walk down the JSON, each given the pointer of the
 * value it looks at, and the first fault is thrown and comes back as text. Both directions share
 * the name tables and rely on the same order of array elements, so a change to one side has to be
 * made on the other.
 */
#include "app/Replay.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/storage/Json.h"

namespace app {

namespace {

using nlohmann::json;

// Used for writing and reading alike. A phase without a row here would be written as "?", which
// Named then refuses, so a new phase needs its row.
constexpr std::pair<const char*, engine::TouchPhase> kPhases[] = {
    {"began", engine::TouchPhase::Began},
    {"moved", engine::TouchPhase::Moved},
    {"stationary", engine::TouchPhase::Stationary},
    {"ended", engine::TouchPhase::Ended},
    {"canceled", engine::TouchPhase::Canceled}};
constexpr std::pair<const char*, engine::Key> kKeys[] = {
    {"Escape", engine::Key::Escape}, {"P", engine::Key::P},      {"1", engine::Key::Digit1},
    {"2", engine::Key::Digit2},      {"3", engine::Key::Digit3}, {"+", engine::Key::Plus},
    {"-", engine::Key::Minus}};
// Bounds positions, movements and the wheel, in both directions from 0.
constexpr float kMaxCoordinate = 1e6f;

template <class T, size_t N>
const char* NameOf(const std::pair<const char*, T> (&names)[N], T value) {
  for (const auto& [name, known] : names)
    if (known == value) return name;
  return "?";
}

// Decides whether a frame can be folded into a run and whether a run is written as a count.
// `control` does not count by itself: it qualifies the wheel, so Ctrl held with a still wheel is a
// frame without input.
bool HasInput(const ReplayInput& input) {
  return !input.touches.empty() || input.wheel != 0 || !input.keys.empty() || input.focusLost ||
         input.screen || input.insets;
}

// The order is the one ReadInsets expects, since the array carries no names.
json InsetsJson(const engine::ScreenInsets& insets) {
  return {insets.left, insets.top, insets.right, insets.bottom};
}

// Writes just the fields that carry something; a key left out reads back as the field's default.
// Flags are therefore written as true or not at all.
json InputJson(const ReplayInput& input) {
  json out = json::object();
  if (!input.touches.empty()) {
    json touches = json::array();
    for (const engine::Touch& touch : input.touches)
      touches.push_back({touch.fingerId, NameOf(kPhases, touch.phase), touch.position.x,
                         touch.position.y, touch.deltaPosition.x, touch.deltaPosition.y});
    out["touches"] = touches;
  }
  if (input.wheel != 0) out["wheel"] = input.wheel;
  if (input.wheel != 0 && input.control) out["ctrl"] = true;
  if (!input.keys.empty()) {
    json keys = json::array();
    for (engine::Key key : input.keys) keys.push_back(NameOf(kKeys, key));
    out["keys"] = keys;
  }
  if (input.focusLost) out["focus_lost"] = true;
  if (input.screen) out["screen"] = {input.screen->first, input.screen->second};
  if (input.insets) out["insets"] = InsetsJson(*input.insets);
  return out;
}

// Reading: every fault is thrown as a Fault and turned into the returned message.
struct Fault {
  std::string message;
};

// Marked noreturn so that callers such as Named can end with it and need no value to return
// afterwards.
[[noreturn]] void Refuse(const std::string& pointer, const std::string& why) {
  throw Fault{pointer + " " + why};
}

// The pointer of the missing member is built from its parent's: "/clock" and "time" give
// "/clock/time is missing". The result refers into `object`, which must outlive it.
const json& Member(const json& object, const std::string& pointer, const char* key) {
  auto found = object.find(key);
  if (found == object.end()) Refuse(pointer + "/" + key, "is missing");
  return *found;
}

// Refuses unknown keys, so that a misspelt optional field such as "insets" is reported instead of
// being passed over as absent.
void OnlyKeys(const json& object, const std::string& pointer,
              std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view name : keys) known = known || key == name;
    if (!known) Refuse(std::string(pointer).append("/").append(key), "is not a replay field");
  }
}

std::string Text(const json& value, const std::string& pointer) {
  if (!value.is_string()) Refuse(pointer, "must be a text");
  return value.get<std::string>();
}

// The type is tested before the value is taken. Negative numbers and numbers with a fraction part,
// even 3.0, are not unsigned to the library and are refused.
uint64_t Whole(const json& value, const std::string& pointer, uint64_t max) {
  if (!value.is_number_unsigned() || value.get<uint64_t>() > max)
    Refuse(pointer, "must be a whole number from 0 to " + std::to_string(max));
  return value.get<uint64_t>();
}

int64_t Signed(const json& value, const std::string& pointer, int64_t min, int64_t max) {
  if (!value.is_number_integer() || value.get<int64_t>() < min || value.get<int64_t>() > max)
    Refuse(pointer,
           "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return value.get<int64_t>();
}

double Number(const json& value, const std::string& pointer, double min, double max) {
  // The comparisons are negated so that a NaN, for which both are false, would be refused as well.
  if (!value.is_number() || !(value.get<double>() >= min) || !(value.get<double>() <= max))
    Refuse(pointer, "must be a number from " + json(min).dump() + " to " + json(max).dump());
  return value.get<double>();
}

float Coordinate(const json& value, const std::string& pointer) {
  return static_cast<float>(Number(value, pointer, -kMaxCoordinate, kMaxCoordinate));
}

// A `size` of 0 means an array of whatever length, not an empty one. `shape` completes the
// sentence "must be ...". Callers index the elements without further tests, so the exact size has
// to be settled here.
const json& Array(const json& value, const std::string& pointer, size_t size, const char* shape) {
  if (!value.is_array() || (size != 0 && value.size() != size))
    Refuse(pointer, std::string("must be ") + shape);
  return value;
}

// Finds the value for a name, collecting the names it passes on the way; when none matches, the
// collection is the full list for the message. A key "Q" gives: must be one of Escape, P, 1, 2, 3,
// +, -, got "Q".
template <class T, size_t N>
T Named(const std::pair<const char*, T> (&names)[N], const json& value,
        const std::string& pointer) {
  std::string name = Text(value, pointer);
  std::string known;
  for (const auto& [each, result] : names) {
    if (name == each) return result;
    known.append(known.empty() ? "" : ", ").append(each);
  }
  Refuse(pointer, "must be one of " + known + ", got " + value.dump());
}

engine::Touch ReadTouch(const json& value, const std::string& pointer) {
  Array(value, pointer, 6, "[finger, phase, x, y, dx, dy]");
  engine::Touch touch;
  // Limited to the range of int, so that the cast keeps the number as it was.
  touch.fingerId = static_cast<int>(Signed(
      value[0], pointer + "/0", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  touch.phase = Named(kPhases, value[1], pointer + "/1");
  touch.position = {Coordinate(value[2], pointer + "/2"), Coordinate(value[3], pointer + "/3")};
  touch.deltaPosition = {Coordinate(value[4], pointer + "/4"),
                         Coordinate(value[5], pointer + "/5")};
  return touch;
}

std::pair<int, int> ReadScreen(const json& value, const std::string& pointer) {
  Array(value, pointer, 2, "[width, height]");
  constexpr int64_t kMaxSide = 65536;
  // Sides start at 1: a screen without width or height is refused here, before playback sets it.
  return {static_cast<int>(Signed(value[0], pointer + "/0", 1, kMaxSide)),
          static_cast<int>(Signed(value[1], pointer + "/1", 1, kMaxSide))};
}

engine::ScreenInsets ReadInsets(const json& value, const std::string& pointer) {
  Array(value, pointer, 4, "[left, top, right, bottom]");
  constexpr double kMaxInset = 65536;
  auto side = [&](size_t i) {
    return static_cast<float>(Number(value[i], pointer + "/" + std::to_string(i), 0, kMaxInset));
  };
  return {side(0), side(1), side(2), side(3)};
}

ReplayInput ReadInput(const json& value, const std::string& pointer) {
  // The message mentions a number of frames because ReadFrames sends everything that is not a
  // number here.
  if (!value.is_object()) Refuse(pointer, "must be a number of frames or an input object");
  OnlyKeys(value, pointer, {"touches", "wheel", "ctrl", "keys", "focus_lost", "screen", "insets"});
  ReplayInput input;
  if (auto found = value.find("touches"); found != value.end()) {
    Array(*found, pointer + "/touches", 0, "an array of touches");
    for (size_t i = 0; i < found->size(); ++i)
      input.touches.push_back(ReadTouch((*found)[i], pointer + "/touches/" + std::to_string(i)));
  }
  if (auto found = value.find("wheel"); found != value.end())
    input.wheel = Coordinate(*found, pointer + "/wheel");
  if (auto found = value.find("ctrl"); found != value.end()) {
    // False is refused too: the writer leaves the key out when Ctrl was not held, so true is its
    // one form.
    if (*found != true) Refuse(pointer + "/ctrl", "must be true (Ctrl was held)");
    input.control = true;
  }
  if (auto found = value.find("keys"); found != value.end()) {
    Array(*found, pointer + "/keys", 0, "an array of keys");
    for (size_t i = 0; i < found->size(); ++i)
      input.keys.push_back(Named(kKeys, (*found)[i], pointer + "/keys/" + std::to_string(i)));
  }
  if (auto found = value.find("focus_lost"); found != value.end()) {
    if (*found != true) Refuse(pointer + "/focus_lost", "must be true (the focus was lost)");
    input.focusLost = true;
  }
  if (auto found = value.find("screen"); found != value.end())
    input.screen = ReadScreen(*found, pointer + "/screen");
  if (auto found = value.find("insets"); found != value.end())
    input.insets = ReadInsets(*found, pointer + "/insets");
  return input;
}

// Reads the runs in order and keeps the totals as it goes, so that an oversized file is refused at
// the entry that passes a limit, before later entries are read.
void ReadFrames(const json& frames, Replay& replay) {
  Array(frames, "/frames", 0, "an array of [seconds, frames or input]");
  uint64_t total = 0;
  double seconds = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string pointer = "/frames/" + std::to_string(i);
    const json& entry = Array(frames[i], pointer, 2, "[seconds, frames or input]");
    ReplayFrames run;
    run.seconds = static_cast<float>(Number(entry[0], pointer + "/0", 0, 1));
    // The second element is either a count of quiet frames or one frame's input. With an input,
    // `repeat` keeps its default of 1. A number such as 2.5 also goes to Whole, which refuses it.
    if (entry[1].is_number())
      run.repeat = Whole(entry[1], pointer + "/1", kMaxReplayFrames);
    else
      run.input = ReadInput(entry[1], pointer + "/1");
    if (run.repeat == 0) Refuse(pointer + "/1", "must be at least 1 frame");
    total += run.repeat;
    // Testing after each addition keeps the sum from overflowing: both the total so far and the
    // new run are at most kMaxReplayFrames.
    if (total > kMaxReplayFrames)
      Refuse(pointer, "makes more than " + std::to_string(kMaxReplayFrames) + " frames");
    // Counted in double, since many small float steps would drift. Runs of 1 second may make 3600
    // frames; one more is refused for its seconds, long before the frame limit.
    seconds += double(run.seconds) * double(run.repeat);
    if (seconds > kMaxReplaySeconds)
      Refuse(pointer, "makes more than " + json(kMaxReplaySeconds).dump() + " seconds");
    replay.frames.push_back(std::move(run));
  }
}

Replay ReadReplay(const json& file) {
  if (!file.is_object()) Refuse("/", "must be a replay object");
  // The rules first: a replay of another version may differ in anything else too.
  const int64_t rules =
      Signed(Member(file, "", "rules"), "/rules", 0, std::numeric_limits<int>::max());
  // Thrown without a pointer, as no field is at fault: a file of version 3 gives "made by rules
  // version 3; this game plays version 4".
  if (rules != kRulesVersion)
    throw Fault{"made by rules version " + std::to_string(rules) + "; this game plays version " +
                std::to_string(kRulesVersion)};
  if (Signed(Member(file, "", "format"), "/format", 0, std::numeric_limits<int>::max()) !=
      kReplayFormat)
    Refuse("/format", "must be " + std::to_string(kReplayFormat));
  // Comes after the rules and the format, so that a file with another layout is told of its
  // version and not of its first unfamiliar key.
  OnlyKeys(file, "",
           {"format", "rules", "level", "seed", "draws", "clock", "progress", "language", "screen",
            "insets", "frames"});
  Replay replay;
  replay.rules = static_cast<int>(rules);
  replay.level = Text(Member(file, "", "level"), "/level");
  // The bound makes the cast to 32 bits lossless.
  replay.seed = static_cast<uint32_t>(Whole(Member(file, "", "seed"), "/seed", UINT32_MAX));
  replay.draws = Whole(Member(file, "", "draws"), "/draws", kMaxReplayDraws);
  const json& clock = Member(file, "", "clock");
  if (!clock.is_object())
    Refuse("/clock", "must be {\"time\", \"unscaled\", \"frames\", \"scale\"}");
  OnlyKeys(clock, "/clock", {"time", "unscaled", "frames", "scale"});
  constexpr double kMaxSeconds = 1e12;
  replay.clock.time = Number(Member(clock, "/clock", "time"), "/clock/time", 0, kMaxSeconds);
  replay.clock.unscaledTime =
      Number(Member(clock, "/clock", "unscaled"), "/clock/unscaled", 0, kMaxSeconds);
  // Read as unsigned but held to the signed 64-bit maximum.
  replay.clock.frameCount = Whole(Member(clock, "/clock", "frames"), "/clock/frames",
                                  std::numeric_limits<int64_t>::max());
  replay.clock.timeScale =
      static_cast<float>(Number(Member(clock, "/clock", "scale"), "/clock/scale", 0, 1));
  replay.progress = Text(Member(file, "", "progress"), "/progress");
  replay.language = Text(Member(file, "", "language"), "/language");
  std::tie(replay.width, replay.height) = ReadScreen(Member(file, "", "screen"), "/screen");
  // Optional, because WriteReplay leaves the key out when the insets equal the default;
  // `replay.insets` then stays at that default.
  if (auto found = file.find("insets"); found != file.end())
    replay.insets = ReadInsets(*found, "/insets");
  ReadFrames(Member(file, "", "frames"), replay);
  return replay;
}

}  // namespace

uint64_t Replay::frameCount() const {
  uint64_t total = 0;
  for (const ReplayFrames& run : frames) total += run.repeat;
  return total;
}

void Replay::Add(float seconds, ReplayInput input) {
  // Folds only when the new frame and the last run are both quiet and the seconds are exactly
  // equal. Three quiet frames of 0.5 become one run with repeat 3; a touch then starts its own
  // entry, and the next quiet frame starts another. An entry with input thus keeps a repeat of 1,
  // which WriteReplay relies on, as it writes the input in place of the count.
  if (!HasInput(input) && !frames.empty() && !HasInput(frames.back().input) &&
      frames.back().seconds == seconds) {
    ++frames.back().repeat;
    return;
  }
  frames.push_back({seconds, 1, std::move(input)});
}

// The object keeps its keys in the order given here, with the long list of frames last. A quiet
// run of three frames of 0.5 seconds becomes [0.5,3].
std::string WriteReplay(const Replay& replay) {
  json frames = json::array();
  for (const ReplayFrames& run : replay.frames)
    frames.push_back({run.seconds, HasInput(run.input) ? InputJson(run.input) : json(run.repeat)});
  nlohmann::ordered_json file = {{"format", kReplayFormat},
                                 {"rules", replay.rules},
                                 {"level", replay.level},
                                 {"seed", replay.seed},
                                 {"draws", replay.draws},
                                 {"clock",
                                  {{"time", replay.clock.time},
                                   {"unscaled", replay.clock.unscaledTime},
                                   {"frames", replay.clock.frameCount},
                                   {"scale", replay.clock.timeScale}}},
                                 {"progress", replay.progress},
                                 {"language", replay.language},
                                 {"screen", {replay.width, replay.height}}};
  // Most screens have none: the key is left out for them.
  if (replay.insets != engine::ScreenInsets{}) file["insets"] = InsetsJson(replay.insets);
  file["frames"] = frames;
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
  return file.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::variant<Replay, std::string> ParseReplay(std::string_view text) {
  std::string error;
  std::optional<json> file = engine::ParseJson(text, &error);
  // One line whatever the file holds: a key may carry escaped line breaks.
  if (!file) return engine::OneLine("is not JSON: " + error);
  try {
    return ReadReplay(*file);
  } catch (const Fault& fault) {
    // Fault is not a std::exception, so it needs this handler of its own. Its text can quote a key
    // or value from the file, hence OneLine here as well.
    return engine::OneLine(fault.message);
  } catch (const std::exception& failure) {  // the library's own, on values it cannot take
    return engine::OneLine(std::string("cannot be read: ") + failure.what());
  }
}

}  // namespace app

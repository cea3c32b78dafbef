/*
 * Turns the text of a level file into LevelData, or into a one-line message that names the file
 * and, where known, the place of the first problem. The text passes through the DOM parser, then a
 * second pass that looks for repeated keys, then a reader that validates while it converts and
 * stops by throwing. ParseLevel catches the throw, so its callers see an empty optional and an
 * error string. LoadCampaign adds the rules for a whole folder and stops at the first failure.
 * CheckLevels uses the same loading but carries on after a bad file, and adds warnings about
 * levels that load yet may play badly.
 */
#include "content/LevelFile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "content/BasePrefab.h"
#include "content/TeamShapes.h"
#include "platform/CharConv.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"

#ifndef CONQUISTA_DEFAULT_ASSETS_DIR
// Used when the build does not define its own folder. Being relative, it is looked up from the
// working directory of the process.
#define CONQUISTA_DEFAULT_ASSETS_DIR "assets"
#endif

namespace content {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// ---- text -------------------------------------------------------------------------------

// Concatenation by appending: `"literal" + std::string` trips a false -Wrestrict in GCC 12.
template <class... Parts>
std::string Cat(const Parts&... parts) {
  // The fold appends the parts from left to right. Each must convert to a string_view, so callers
  // pass numbers through std::to_string or one of the Format functions first.
  std::string text;
  (text.append(std::string_view(parts)), ...);
  return text;
}

// Length of the well-formed UTF-8 sequence that starts `text`, or 0 when there is none.
size_t Utf8SequenceLength(std::string_view text) {
  // Zero stands for an empty text as well as for a broken sequence, so callers check that bytes
  // remain before they treat 0 as an error.
  if (text.empty()) return 0;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // Leads 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms,
  // so both groups fall through to the final 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // The size is tested first because byte(1) would otherwise read past the end of a text cut in
  // the middle of a character. Only the second byte has a range that depends on the lead; the
  // later ones are plain 0x80 to 0xBF.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// Messages are single lines of valid UTF-8 whatever the file holds: keys may carry
// escaped control characters and the parser quotes raw bytes of a broken file.
std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  while (!text.empty()) {
    const size_t length = Utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text.front());
    if (length == 0) {
      line += "\xEF\xBF\xBD";  // U+FFFD
      // Just one byte is dropped, so a good character right after a broken one survives: the bytes
      // C3 41 become U+FFFD followed by "A".
      text.remove_prefix(1);
      continue;
    }
    if (lead < 0x20 || lead == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      line += "\\u00";
      line += kHex[lead >> 4];
      line += kHex[lead & 0xF];
    } else {
      line.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return line;
}

// One reference token of a JSON pointer (RFC 6901).
std::string PointerToken(std::string_view key) {
  // Without the escapes a key that contains a slash would read as two levels of the pointer: "a/b"
  // becomes "a~1b". Going character by character also keeps the "~" of a fresh escape from being
  // escaped again.
  std::string token;
  for (char c : key) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return token;
}

// Appends a key to the pointer of its parent. The root is the empty pointer, so Child("", "name")
// gives "/name".
std::string Child(const std::string& pointer, std::string_view key) {
  std::string child = pointer;
  child += '/';
  child += PointerToken(key);
  return child;
}

// The same for an array element, counted from 0: Child("/bases", 2) gives "/bases/2".
std::string Child(const std::string& pointer, size_t index) {
  std::string child = pointer;
  child += '/';
  child += std::to_string(index);
  return child;
}

// Shortest text that reads back as the same float: 0.1f gives "0.1", not 0.100000001.
std::string FormatFloat(float value) {
  char buffer[64];
  auto result = engine::ShortestChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Two decimals at most, for distances.
std::string FormatRounded(float value) {
  // The longest float in fixed notation has 39 digits before the point, so with the point and two
  // decimals it fits in the buffer.
  char buffer[64];
  auto result = engine::FixedChars(buffer, buffer + sizeof buffer, value, 2);
  std::string text(buffer, result.ptr);
  // Trailing zeros go only when there is a point, or "100" would shrink to "1". So "2.50" becomes
  // "2.5", and "3.00" becomes "3." and then "3".
  if (text.find('.') != text.npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// Dumping the text as a JSON string adds the quotes and escapes quotes and backslashes inside it,
// so the name appears in the message as it could be typed in the file.
std::string Quoted(std::string_view text) {
  return engine::DumpJson(json(std::string(text)));
}

// A value as the message shows it after "got": scalars as written, long strings cut.
std::string Describe(const json& value) {
  constexpr size_t kLongest = 40;
  switch (value.type()) {
    case json::value_t::array:
      if (value.empty()) return "an empty array";
      return value.size() == 1 ? "an array of 1 item"
                               : Cat("an array of ", std::to_string(value.size()), " items");
    case json::value_t::object:
      return "an object";
    case json::value_t::string: {
      std::string_view text = value.get_ref<const std::string&>();
      if (text.size() <= kLongest) return Quoted(text);
      // The limit counts bytes, so the cut walks over whole characters and stops before one that
      // would cross it: after 39 ASCII letters a two-byte "ñ" would end at 41, and the text is cut
      // at 39.
      size_t cut = 0;  // whole characters only
      while (cut < kLongest) {
        size_t length = Utf8SequenceLength(text.substr(cut));
        if (length == 0 || cut + length > kLongest) break;
        cut += length;
      }
      std::string shortened(text.substr(0, cut));
      shortened += "...";
      return Quoted(shortened);
    }
    default:
      return engine::DumpJson(value);
  }
}

// Levenshtein distance in bytes, with a single row kept instead of the whole table. "ntropa" to
// "ntropas" is 1, a single insertion.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Before the write, row[j] still belongs to the previous row. It is saved because it is the
      // diagonal neighbour of the next column, and row[j - 1] already belongs to the current one.
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Touches only A to Z, whatever the locale, and leaves the bytes of multi-byte characters alone.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// ---- what the DOM parser cannot tell ------------------------------------------------------

// A second pass over the text with the SAX interface: the DOM keeps only the last of two
// equal keys, which would hide a value as silently as an unknown key; and a number
// overflow comes without a position.
class TextScanner {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  // Stays empty when no key is repeated. A pointer found here starts with "/", so even a repeated
  // empty key leaves it non-empty.
  std::string duplicateKey;  // pointer of the second occurrence
  // Set only when the parser itself reports an error. A repeated key ends the pass earlier and
  // leaves it unset.
  std::optional<size_t> errorOffset;

  // In the SAX interface true means go on and false stops the parse. Each scalar counts as one
  // finished value of the container that holds it.
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(number_integer_t) { return Value(); }
  bool number_unsigned(number_unsigned_t) { return Value(); }
  bool number_float(number_float_t, const string_t&) { return Value(); }
  bool string(string_t&) { return Value(); }
  bool binary(binary_t&) { return Value(); }
  bool start_object(size_t) { return Open(true); }
  bool start_array(size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& key) {
    Frame& frame = frames_.back();
    // The frames outside the innermost give the path and the repeated key ends it: a second "name"
    // in the object at index 1 of "teams" yields "/teams", "/1" and then "/name". Returning false
    // ends the parse, so only the first repetition is reported.
    if (!frame.keys.insert(key).second) {
      // Built only now: a pointer per level of nesting would cost the square of the depth.
      for (size_t i = 0; i + 1 < frames_.size(); ++i) {
        duplicateKey += '/';
        duplicateKey +=
            frames_[i].object ? PointerToken(frames_[i].key) : std::to_string(frames_[i].index);
      }
      duplicateKey = Child(duplicateKey, key);
      return false;
    }
    frame.key = key;
    return true;
  }
  bool parse_error(size_t offset, const std::string&, const json::exception&) {
    errorOffset = offset;
    return false;
  }

 private:
  // One open object or array. The stack of frames mirrors the nesting at the point the parser has
  // reached.
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;   // of the value being read, in an object
    size_t index = 0;  // of the value being read, in an array
  };

  // The index moves on after a value ends, so while element i is being read it equals i, which is
  // what the pointer in key() needs. Outside an array there is nothing to count.
  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }
  bool Open(bool object) {
    frames_.push_back(Frame{object, {}, {}, 0});
    return true;
  }
  // The frame is removed first, so that the closed container is then counted as one value of its
  // parent and not of itself.
  bool Close() {
    frames_.pop_back();
    return Value();
  }

  std::vector<Frame> frames_;
};

// ---- the reader ---------------------------------------------------------------------------

struct LevelError {
  std::string message;
};

// Names the game looks up in the scene, which a base or team must not shadow.
constexpr std::string_view kReservedNames[] = {"TheManager", "GameManager"};

// Checks and converts one parsed level. It remembers the names and first bases it has met, so that
// later objects can be compared with earlier ones; a second level therefore needs a Reader of its
// own.
class Reader {
 public:
  explicit Reader(const std::string& fileName) : fileName_(fileName) {}

  // Throws LevelError at the first problem.
  LevelData Read(const json& root) {
    if (!root.is_object()) Fail("", Cat("the top level must be an object, got ", Describe(root)));
    CheckKeys(root, "", {"name", "camera", "teams", "bases"});
    LevelData level;
    // The level's name is not a scene object's name here, so the reserved names and the uniqueness
    // rule do not apply to it.
    level.name = Name(Required(root, "", "name"), "/name", false);
    if (const json* camera = Find(root, "camera")) level.camera = Camera(*camera, "/camera");
    // Bases are read before teams whatever their order in the file, because a team's "firstBase"
    // is looked up among the base names collected here.
    const json& bases = Array(Required(root, "", "bases"), "/bases");
    if (bases.empty()) Fail("/bases", "must not be empty");
    for (size_t i = 0; i < bases.size(); ++i)
      level.bases.push_back(Base(bases[i], Child("/bases", i)));
    const json& teams = Array(Required(root, "", "teams"), "/teams");
    for (size_t i = 0; i < teams.size(); ++i)
      level.teams.push_back(Team(teams[i], Child("/teams", i)));
    // An empty "teams" array needs no test of its own: it counts 0 human teams and is refused by
    // this rule.
    const auto humans = std::count_if(level.teams.begin(), level.teams.end(),
                                      [](const LevelTeam& team) { return team.human; });
    if (humans != 1) {
      Fail("/teams",
           Cat("must have exactly one human team (\"human\": true), got ", std::to_string(humans)));
    }
    return level;
  }

 private:
  // An empty pointer stands for the whole document and is left out of the line. Otherwise the
  // result looks like "level x.json: /bases/0/radius must be > 0, got 0".
  [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const {
    std::string line = "level ";
    line += fileName_;
    line += ": ";
    if (!pointer.empty()) {
      line += pointer;
      line += ' ';
    }
    line += reason;
    throw LevelError{OneLine(line)};
  }

  // The result points into the parsed document and is valid as long as that is. A key given as
  // null is found, and the type check of its reader then refuses it.
  static const json* Find(const json& object, std::string_view key) {
    auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
  }

  // The pointer in the message names the place where the key should stand, such as
  // "/teams/1/firstBase is missing".
  const json& Required(const json& object, const std::string& at, std::string_view key) const {
    const json* value = Find(object, key);
    if (value == nullptr) Fail(Child(at, key), "is missing");
    return *value;
  }

  const json& Object(const json& value, const std::string& at) const {
    if (!value.is_object()) Fail(at, Cat("must be an object, got ", Describe(value)));
    return value;
  }

  const json& Array(const json& value, const std::string& at) const {
    if (!value.is_array()) Fail(at, Cat("must be an array, got ", Describe(value)));
    return value;
  }

  // Unknown keys are refused so that a misspelt one ("Ntropa") cannot pass for a default.
  void CheckKeys(const json& object, const std::string& at,
                 std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      std::string_view closest;
      // Being compared with a strict "less than", 3 lets through one or two edits; of equally
      // close keys the first listed wins. Case is folded before comparing, so "RADIUS" is at
      // distance 0 from "radius" and is suggested, yet still refused.
      size_t closestDistance = 3;  // farther is not a typo
      for (std::string_view candidate : known) {
        size_t distance = EditDistance(AsciiLower(key), AsciiLower(candidate));
        if (distance < closestDistance) {
          closest = candidate;
          closestDistance = distance;
        }
      }
      std::string reason = "is not a known key ";
      if (!closest.empty()) {
        reason += "(did you mean ";
        reason += Quoted(closest);
        reason += "?)";
      } else {
        reason += "(known: ";
        for (std::string_view candidate : known) {
          if (candidate != *known.begin()) reason += ", ";
          reason += candidate;
        }
        reason += ')';
      }
      // Fail throws, so the loop ends at the first unknown key.
      Fail(Child(at, key), reason);
    }
  }

  std::string Name(const json& value, const std::string& at, bool sceneObject) const {
    if (!value.is_string()) Fail(at, Cat("must be a string, got ", Describe(value)));
    const std::string& name = value.get_ref<const std::string&>();
    if (name.empty()) Fail(at, "must not be empty");
    if (sceneObject && std::find(std::begin(kReservedNames), std::end(kReservedNames), name) !=
                           std::end(kReservedNames)) {
      Fail(at, Cat(Quoted(name), " is reserved for one of the game's own objects"));
    }
    return name;
  }

  // A scene object's name, unique among the level's bases and teams.
  std::string UniqueName(const json& object, const std::string& at) {
    const std::string pointer = Child(at, "name");
    std::string name = Name(Required(object, at, "name"), pointer, true);
    // emplace leaves an existing entry alone, so on a clash `previous` still holds the pointer of
    // the object that took the name first. Bases and teams share the map, so a team cannot take a
    // base's name either.
    auto [previous, fresh] = namesUsed_.emplace(name, at);
    if (!fresh) Fail(pointer, Cat(Quoted(name), " is already used by ", previous->second));
    return name;
  }

  // The range is checked as a double, before the narrowing, because converting a value beyond the
  // float range is undefined: 1e39 is refused here. Very small values pass and may round to 0.
  float Float(const json& value, const std::string& at) const {
    if (!value.is_number()) Fail(at, Cat("must be a number, got ", Describe(value)));
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > double(FLT_MAX))
      Fail(at, Cat("must be a finite number in the 32-bit float range, got ", Describe(value)));
    return static_cast<float>(number);
  }

  int32_t Int(const json& value, const std::string& at) const {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (!value.is_number()) Fail(at, Cat("must be a whole number, got ", Describe(value)));
    // 300.0 and 3e2 are whole numbers too, as a JSON writer may put them.
    bool fits;
    // The parser stores non-negative whole numbers as unsigned. They are compared as such, since a
    // value from 2^63 up would turn negative if it were read as int64_t first.
    if (value.is_number_unsigned()) {
      fits = value.get<uint64_t>() <= uint64_t(kMax);
    } else if (value.is_number_integer()) {
      const int64_t number = value.get<int64_t>();
      fits = number >= kMin && number <= kMax;
    } else {
      // A number written with a point or an exponent arrives as a double. 300.5 fails the floor
      // test and is called not whole, while 3e9 is whole and fails the range test after it. Both
      // limits are exact as doubles.
      const double number = value.get<double>();
      if (!std::isfinite(number) || std::floor(number) != number)
        Fail(at, Cat("must be a whole number, got ", Describe(value)));
      fits = number >= double(kMin) && number <= double(kMax);
    }
    if (!fits) Fail(at, Cat("must fit in a 32-bit integer, got ", Describe(value)));
    // Reached only when the value fits, so neither conversion can lose anything.
    return value.is_number_float() ? static_cast<int32_t>(value.get<double>())
                                   : static_cast<int32_t>(value.get<int64_t>());
  }

  engine::Vec2 Point(const json& value, const std::string& at) const {
    if (!value.is_array() || value.size() != 2)
      Fail(at, Cat("must be [x, y], got ", Describe(value)));
    return {Float(value[0], Child(at, size_t(0))), Float(value[1], Child(at, size_t(1)))};
  }

  // Reads an optional float field into `field`, which keeps its default when absent.
  void OptionalPositive(const json& object, const std::string& at, std::string_view key,
                        float& field) const {
    const json* value = Find(object, key);
    if (value == nullptr) return;
    const std::string pointer = Child(at, key);
    // The sign is tested on the narrowed float, so a positive number too small for a float, such
    // as 1e-50, has become 0 and is refused. The field may already be overwritten then, but the
    // throw discards the whole level.
    field = Float(*value, pointer);
    if (!(field > 0)) Fail(pointer, Cat("must be > 0, got ", Describe(*value)));
  }

  // As OptionalPositive, except that 0 is allowed, because a TimeThink of 0 has a meaning of its
  // own.
  void OptionalNonNegative(const json& object, const std::string& at, std::string_view key,
                           float& field) const {
    const json* value = Find(object, key);
    if (value == nullptr) return;
    const std::string pointer = Child(at, key);
    field = Float(*value, pointer);
    if (!(field >= 0)) Fail(pointer, Cat("must be >= 0, got ", Describe(*value)));
  }

  // An absent key keeps the default of the field, 0 is accepted and a negative count is refused.
  void OptionalCount(const json& object, const std::string& at, std::string_view key,
                     int32_t& field) const {
    const json* value = Find(object, key);
    if (value == nullptr) return;
    const std::string pointer = Child(at, key);
    field = Int(*value, pointer);
    if (field < 0) Fail(pointer, Cat("must be >= 0, got ", Describe(*value)));
  }

  LevelCamera Camera(const json& value, const std::string& at) const {
    CheckKeys(Object(value, at), at, {"center", "size", "zoomOutMin", "zoomOutMax"});
    LevelCamera camera;
    if (const json* center = Find(value, "center")) camera.center = Point(*center, at + "/center");
    // zoomOutMin has to be read before zoomOutMax, which is compared with it. As zoomOutMin is
    // above 0, given or by default, a zoomOutMax that passes the comparison is above 0 too.
    OptionalPositive(value, at, "size", camera.size);
    OptionalPositive(value, at, "zoomOutMin", camera.zoomOutMin);
    if (const json* max = Find(value, "zoomOutMax")) {
      camera.zoomOutMax = Float(*max, at + "/zoomOutMax");
      // With only "zoomOutMin": 12 in the file, the default maximum of 10 is too small, and the
      // error points at zoomOutMin, the key that the designer wrote.
      if (!(camera.zoomOutMax >= camera.zoomOutMin)) {
        Fail(at + "/zoomOutMax", Cat("must be >= zoomOutMin (", FormatFloat(camera.zoomOutMin),
                                     "), got ", Describe(*max)));
      }
    } else if (!(camera.zoomOutMax >= camera.zoomOutMin)) {
      // Only a given zoomOutMin can exceed the default zoomOutMax.
      Fail(at + "/zoomOutMin", Cat("must be <= zoomOutMax (", FormatFloat(camera.zoomOutMax),
                                   " by default), got ", FormatFloat(camera.zoomOutMin)));
    }
    return camera;
  }

  LevelBase Base(const json& value, const std::string& at) {
    CheckKeys(Object(value, at), at,
              {"name", "position", "radius", "Ntropas", "MaxTropas", "secondsToCount", "StoCount"});
    LevelBase base;
    // The order of these reads decides which problem is reported when a base has several.
    base.name = UniqueName(value, at);
    base.position = Point(Required(value, at, "position"), at + "/position");
    OptionalPositive(value, at, "radius", base.radius);
    OptionalCount(value, at, "Ntropas", base.Ntropas);
    OptionalCount(value, at, "MaxTropas", base.MaxTropas);
    OptionalPositive(value, at, "secondsToCount", base.secondsToCount);
    OptionalPositive(value, at, "StoCount", base.StoCount);
    // Makes the name available to the teams read later.
    baseNames_.insert(base.name);
    return base;
  }

  LevelTeam Team(const json& value, const std::string& at) {
    CheckKeys(Object(value, at), at, {"name", "human", "color", "firstBase", "TimeThink"});
    LevelTeam team;
    team.name = UniqueName(value, at);
    if (const json* human = Find(value, "human")) {
      if (!human->is_boolean())
        Fail(at + "/human", Cat("must be true or false, got ", Describe(*human)));
      team.human = human->get<bool>();
    }
    const json& color = Required(value, at, "color");
    std::optional<engine::Color> parsed;
    // The "#" is required here, before the hex digits are parsed. A value that is not a string, or
    // lacks the "#", leaves `parsed` empty and gets the same message as bad digits.
    if (color.is_string() && color.get_ref<const std::string&>().starts_with('#'))
      parsed = engine::Color::FromHex(color.get_ref<const std::string&>());
    if (!parsed)
      Fail(at + "/color",
           Cat("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got ", Describe(color)));
    team.color = *parsed;
    const std::string firstBasePointer = at + "/firstBase";
    // This refers to a base instead of naming a new object, so neither the reserved names nor the
    // uniqueness rule are applied; it must match a base's name exactly, case included.
    team.firstBase = Name(Required(value, at, "firstBase"), firstBasePointer, false);
    if (!baseNames_.contains(team.firstBase))
      Fail(firstBasePointer, Cat(Quoted(team.firstBase), " is not the name of any base"));
    // Two teams cannot start at one base. The map keeps the first claimant, whose pointer goes
    // into the message of the second.
    auto [owner, fresh] = firstBaseOwners_.emplace(team.firstBase, at);
    if (!fresh)
      Fail(firstBasePointer,
           Cat(Quoted(team.firstBase), " is already the first base of ", owner->second));
    OptionalNonNegative(value, at, "TimeThink", team.TimeThink);
    return team;
  }

  // A reference, so the string passed to the constructor must outlive the reader.
  const std::string& fileName_;
  std::map<std::string, std::string> namesUsed_;  // name -> pointer of its object
  std::set<std::string> baseNames_;
  std::map<std::string, std::string> firstBaseOwners_;  // base name -> pointer of its team
};

std::string ParseFailure(std::string_view text, const std::string& fileName,
                         const std::string& message) {
  std::string line = "level ";
  line += fileName;
  line += ": ";
  if (!message.starts_with("parse error")) {
    // Only syntax errors carry a position; find it for the others (number overflow).
    TextScanner scanner;
    // Parses the text again just to learn where it fails. If the pass ends without an offset, for
    // instance at a repeated key, the message goes out without a position.
    json::sax_parse(text.begin(), text.end(), &scanner);
    if (scanner.errorOffset) {
      const std::string_view before = text.substr(0, std::min(*scanner.errorOffset, text.size()));
      const size_t lineStart = before.rfind('\n') == before.npos ? 0 : before.rfind('\n') + 1;
      line += "parse error at line ";
      line += std::to_string(std::count(before.begin(), before.end(), '\n') + 1);
      line += ", column ";
      line += std::to_string(before.size() - lineStart);
      line += ": ";
    }
  }
  line += message;
  return OneLine(line);
}

// ---- files and folders --------------------------------------------------------------------

// The *.json files of `directory`, by file name.
std::vector<fs::path> ListLevelFiles(const fs::path& directory, std::string& error) {
  std::vector<fs::path> files;
  std::error_code code;
  // The error_code forms report a failure in `code` instead of throwing. A failed step ends the
  // loop just as the last entry does, so `code` is tested after it, and a list broken off halfway
  // is thrown away.
  for (fs::directory_iterator it(directory, code), end; !code && it != end; it.increment(code)) {
    std::error_code ignored;
    if (it->path().extension() == ".json" && it->is_regular_file(ignored))
      files.push_back(it->path());
  }
  if (code) {
    error =
        OneLine(Cat("levels folder ", directory.string(), ": cannot list it: ", code.message()));
    return {};
  }
  // Directory order is unspecified. Sorting makes the reports repeatable and settles which of two
  // files with the same level name counts as the first.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

std::string SameNameError(const std::string& fileName, const std::string& levelName,
                          const std::string& firstFile) {
  std::string line = "level ";
  line += fileName;
  line += ": /name ";
  line += Quoted(levelName);
  line += " is already the name of ";
  line += firstFile;
  return OneLine(line);
}

std::string MissingLevelError(const fs::path& directory, std::string_view levelName) {
  std::string line = "levels folder ";
  line += directory.string();
  line += ": no level is named ";
  line += Quoted(levelName);
  return OneLine(line);
}

// Lower-case ASCII letters and digits, with the accents of Latin-1 letters dropped, so
// that "04-espana.json" matches "España"; other characters (except punctuation) stay.
std::string FoldForFileName(std::string_view text) {
  // U+00C0 to U+00FF, encoded as 0xC3 0x80 to 0xC3 0xBF.
  static constexpr const char* kLatin1[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
  std::string folded;
  while (!text.empty()) {
    // A broken byte has length 0; taking at least one byte keeps the loop moving, and the byte is
    // copied as it is.
    size_t length = std::max<size_t>(Utf8SequenceLength(text), 1);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
      if (lead >= 'A' && lead <= 'Z') {
        folded += static_cast<char>(lead - 'A' + 'a');
      } else if ((lead >= 'a' && lead <= 'z') || (lead >= '0' && lead <= '9')) {
        folded += static_cast<char>(lead);
      }
    } else if (length == 2 && lead == 0xC3) {
      // A well-formed second byte lies between 0x80 and 0xBF, so the index is 0 to 63. "ñ" is C3
      // B1, index 49, which gives "n". The signs × and ÷ map to nothing, like punctuation.
      folded += kLatin1[static_cast<unsigned char>(text[1]) - 0x80];
    } else {
      folded.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return folded;
}

bool NameMatchesFile(const std::string& levelName, const fs::path& path) {
  std::string stem = path.stem().string();
  // An exact match is tried before the prefix is removed, so a level whose own name starts with
  // digits and a separator still matches.
  if (stem == levelName) return true;
  // A campaign-order prefix ("01-") is not part of the name.
  size_t digits = 0;
  while (digits < stem.size() && stem[digits] >= '0' && stem[digits] <= '9') ++digits;
  // In "04-espana" there are 2 digits and a separator, so 3 characters go and "espana" remains. A
  // stem of digits alone is a name and not a prefix, and is kept whole.
  if (digits > 0 && digits < stem.size() &&
      std::string_view("-_ .").find(stem[digits]) != std::string_view::npos) {
    stem.erase(0, digits + 1);
  }
  const std::string name = FoldForFileName(levelName);
  // A name that folds to nothing, such as one of punctuation only, would match any stem that does
  // the same, so it can match only by the exact test above.
  return !name.empty() && FoldForFileName(stem) == name;
}

// ---- playability ---------------------------------------------------------------------------

class Warnings {
 public:
  // Both arguments are kept as references and must outlive the object.
  Warnings(const LevelData& level, const std::string& fileName)
      : level_(level), fileName_(fileName) {}

  std::vector<std::string> lines;

  void NoOpponent() {
    if (std::none_of(level_.teams.begin(), level_.teams.end(),
                     [](const LevelTeam& team) { return !team.human; }))
      Warn("/teams has no computer team: the level is won at once");
  }

  // Teams take their shapes in the order the level builds them, the human team first.
  void SharedShapes() {
    // Holds indices into `teams`, so the messages can still point at a team's place in the file
    // after the human team is moved to the front.
    std::vector<size_t> order;
    for (size_t t = 0; t < level_.teams.size(); ++t)
      if (level_.teams[t].human) order.push_back(t);
    for (size_t t = 0; t < level_.teams.size(); ++t)
      if (!level_.teams[t].human) order.push_back(t);
    // Shapes repeat once they run out: if there were 4, the fifth team (k = 4) would take the
    // shape of order[0], the human team. Up to that count the loop does nothing.
    for (size_t k = kTeamShapeCount; k < order.size(); ++k)
      Warn(Cat(Child("/teams", order[k]), " ", Quoted(level_.teams[order[k]].name),
               " takes the shape of ", Child("/teams", order[k % kTeamShapeCount]), ": only ",
               std::to_string(kTeamShapeCount), " teams have a shape of their own"));
  }

  void Unreachable() {
    auto human = std::find_if(level_.teams.begin(), level_.teams.end(),
                              [](const LevelTeam& team) { return team.human; });
    // A level built without the reader may have no human team or an unknown first base. There is
    // then no starting point for the search, and one warning replaces the rest.
    std::optional<size_t> start =
        human == level_.teams.end() ? std::nullopt : IndexOf(human->firstBase);
    if (!start) {
      Warn("/teams has no human team with a known first base to reach the bases from");
      return;
    }
    const std::vector<bool> reached = ReachedFrom(*start);
    const std::string from =
        Cat(" cannot be reached from the human team's first base ", Quoted(human->firstBase));
    for (size_t i = 0; i < level_.bases.size(); ++i)
      if (!reached[i]) Warn(BaseRef(i) + from);
    // A computer team that starts on an unreachable base gets a line of its own, besides the one
    // for the base, since that team cannot be attacked from the human side.
    for (size_t t = 0; t < level_.teams.size(); ++t) {
      const LevelTeam& team = level_.teams[t];
      if (team.human) continue;
      std::optional<size_t> first = IndexOf(team.firstBase);
      if (first && !reached[*first]) {
        Warn(Cat(Child("/teams", t), " ", Quoted(team.name), " starts at ", Quoted(team.firstBase),
                 ", which", from));
      }
    }
  }

  // Each pair is reported at its later base. A base on many others (a heap of bases on
  // one point) gets one line naming a few, and past kOverlapLines bases are only counted,
  // so that the report stays short whatever the map.
  void Overlaps() {
    // `shown` counts lines, not bases, and is tested only between bases, so a base with two pairs
    // can take it from 19 to 21.
    size_t shown = 0, unlisted = 0;
    for (size_t i = 0; i < level_.bases.size(); ++i) {
      std::vector<size_t> overlapped;  // the first kOverlapsNamed
      size_t count = 0;
      for (size_t j = 0; j < i; ++j) {
        if (!Overlap(level_.bases[i], level_.bases[j])) continue;
        // The count goes on after the names are full, because ManyOverlaps reports the rest: 5
        // overlaps give three names "and 2 more". Past the line limit one hit is enough, as the
        // base is only counted.
        if (++count <= kOverlapsNamed) overlapped.push_back(j);
        if (shown >= kOverlapLines) break;  // from here on, bases are only counted
      }
      if (count == 0) continue;
      if (shown >= kOverlapLines) {
        ++unlisted;
      } else if (count <= kOverlapPairLines) {
        for (size_t j : overlapped) PairOverlap(i, j);
        shown += count;
      } else {
        ManyOverlaps(i, overlapped, count);
        ++shown;
      }
    }
    if (unlisted > 0)
      Warn(Cat(std::to_string(unlisted),
               unlisted == 1 ? " more base overlaps" : " more bases overlap",
               " others, not listed"));
  }

 private:
  static constexpr size_t kOverlapPairLines = 2;  // a line per pair, with the distance
  static constexpr size_t kOverlapsNamed = 3;
  static constexpr size_t kOverlapLines = 20;

  // Strictly less, so two bases that just touch do not overlap: radii of 0.8 and 0.8 at a distance
  // of 1.6 are not meant to be reported.
  static bool Overlap(const LevelBase& a, const LevelBase& b) {
    return engine::Distance(a.position, b.position) < a.radius + b.radius;
  }

  void Warn(const std::string& what) {
    lines.push_back(OneLine(Cat("level ", fileName_, ": ", what)));
  }

  std::string BaseRef(size_t i) const {
    return Cat(Child("/bases", i), " ", Quoted(level_.bases[i].name));
  }

  // With repeated names the first base wins. The reader refuses such levels, but LevelData may
  // also be filled in by other code.
  std::optional<size_t> IndexOf(const std::string& name) const {
    auto found = std::find_if(level_.bases.begin(), level_.bases.end(),
                              [&](const LevelBase& base) { return base.name == name; });
    if (found == level_.bases.end()) return std::nullopt;
    return size_t(found - level_.bases.begin());
  }

  // A search over launches: from every base reached, to every base it reaches. Only the
  // bases not yet reached are tried, so a heap of bases that reach each other is quick.
  std::vector<bool> ReachedFrom(size_t start) const {
    // The direction matters, since CanReach adds only the target's radius: a base can reach a
    // larger one that cannot reach it back.
    std::vector<bool> reached(level_.bases.size(), false);
    std::vector<size_t> unreached;
    for (size_t i = 0; i < level_.bases.size(); ++i)
      if (i != start) unreached.push_back(i);
    std::vector<size_t> frontier = {start};
    reached[start] = true;
    while (!frontier.empty()) {
      const LevelBase& origin = level_.bases[frontier.back()];
      frontier.pop_back();
      for (size_t k = 0; k < unreached.size();) {
        const size_t target = unreached[k];
        if (!CanReach(origin, level_.bases[target])) {
          ++k;
          continue;
        }
        reached[target] = true;
        frontier.push_back(target);
        // The last entry fills the gap, so removal costs the same whatever the length. k stays
        // where it is because that entry has not been tried yet.
        unreached[k] = unreached.back();
        unreached.pop_back();
      }
    }
    return reached;
  }

  // `i` is the later base and is named first, so its radius, that of `b`, is also printed first.
  void PairOverlap(size_t i, size_t j) {
    const LevelBase& a = level_.bases[j];
    const LevelBase& b = level_.bases[i];
    Warn(Cat(BaseRef(i), " overlaps ", BaseRef(j), " (centres ",
             FormatRounded(engine::Distance(a.position, b.position)), " apart, radii ",
             FormatFloat(b.radius), " + ", FormatFloat(a.radius), ")"));
  }

  void ManyOverlaps(size_t i, const std::vector<size_t>& named, size_t count) {
    std::string line = Cat(BaseRef(i), " overlaps ", std::to_string(count), " bases: ");
    for (size_t j : named) {
      if (j != named.front()) line += ", ";
      line += BaseRef(j);
    }
    if (count > named.size()) line += Cat(" and ", std::to_string(count - named.size()), " more");
    Warn(line);
  }

  const LevelData& level_;
  const std::string& fileName_;
};

}  // namespace

// On failure the result is empty and `error` holds one line; on success `error` is left as it was.
// Exceptions derived from std::exception are turned into messages too, so a bad level does not
// unwind into the caller.
std::optional<LevelData> ParseLevel(std::string_view text, const std::string& fileName,
                                    std::string& error) {
  try {
    std::string parseError;
    std::optional<json> root = engine::ParseJson(text, &parseError);
    if (!root) {
      error = ParseFailure(text, fileName, parseError);
      return std::nullopt;
    }
    TextScanner scanner;
    // The text has already parsed once, so what is looked for here is a repeated key. This has to
    // come before the reader, which would see only the last of the two values.
    json::sax_parse(text.begin(), text.end(), &scanner);
    if (!scanner.duplicateKey.empty()) {
      error = OneLine(Cat("level ", fileName, ": ", scanner.duplicateKey, " is given twice"));
      return std::nullopt;
    }
    return Reader(fileName).Read(*root);
  } catch (const LevelError& failure) {
    error = failure.message;
  } catch (const std::exception& failure) {
    error = OneLine(Cat("level ", fileName, ": ", failure.what()));
  }
  return std::nullopt;
}

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path, std::string& error) {
  const std::string fileName = path.filename().string();
  std::string text;
  engine::FileSystem files;
  if (std::error_code code = files.ReadFile(path, text)) {
    // A refusal says what is wrong with the file itself; the OS reasons need the path.
    error = code.category() == engine::ReadRefusalCategory()
                ? OneLine(Cat("level ", fileName, ": ", code.message()))
                : OneLine(Cat("level ", fileName, ": cannot read ", path.string(), ": ",
                              code.message()));
    return std::nullopt;
  }
  return ParseLevel(text, fileName, error);
}

// A target counts as reached when its edge is within range, the exact limit included. The radius
// of the origin plays no part.
bool CanReach(const LevelBase& origin, const LevelBase& target) {
  return engine::Distance(origin.position, target.position) <= kReachRadius + target.radius;
}

std::vector<std::string> PlayabilityWarnings(const LevelData& level, const std::string& fileName) {
  Warnings warnings(level, fileName);
  warnings.NoOpponent();
  warnings.SharedShapes();
  warnings.Unreachable();
  warnings.Overlaps();
  // The move is written out because `lines` is a member of a local object, which a return
  // statement would otherwise copy.
  return std::move(warnings.lines);
}

std::filesystem::path LevelsDirectory() {
  const char* assets = std::getenv("CONQUISTA_ASSETS_DIR");
  // A variable that is set but empty counts as unset; otherwise the path would become a bare
  // "levels".
  if (assets != nullptr && *assets != '\0') return fs::path(assets) / "levels";
  return fs::path(CONQUISTA_DEFAULT_ASSETS_DIR) / "levels";
}

std::vector<LevelData> LoadCampaign(const std::filesystem::path& directory, std::string& error) {
  std::vector<fs::path> files = ListLevelFiles(directory, error);
  // `error` is the only sign of a failed listing, so it must be empty on entry: text left over
  // from an earlier call would be taken for a failure.
  if (!error.empty()) return {};
  std::vector<LevelData> levels;
  std::map<std::string, std::pair<std::string, size_t>> byName;  // -> file name, index
  for (const fs::path& file : files) {
    std::optional<LevelData> level = LoadLevelFile(file, error);
    if (!level) return {};
    const std::string fileName = file.filename().string();
    // The index is taken before the level is appended, so it is the place where the level will
    // stand. The map holds its own copy of the name, which stays usable once the level has been
    // moved.
    auto [previous, fresh] = byName.emplace(level->name, std::pair(fileName, levels.size()));
    if (!fresh) {
      error = SameNameError(fileName, level->name, previous->second.first);
      return {};
    }
    levels.push_back(std::move(*level));
  }
  std::vector<LevelData> campaign;
  // The order of the campaign comes from this list and not from the file names. Other levels in
  // the folder must load and have unique names too, but are left out of the result.
  for (std::string_view name : kCampaignLevelNames) {
    auto found = byName.find(std::string(name));
    if (found == byName.end()) {
      error = MissingLevelError(directory, name);
      return {};
    }
    // Moving leaves an emptied level behind in `levels`, so each name may appear only once in the
    // list.
    campaign.push_back(std::move(levels[found->second.second]));
  }
  error.clear();
  return campaign;
}

std::vector<LevelData> LoadCampaign(std::string& error) {
  return LoadCampaign(LevelsDirectory(), error);
}

// Returns a process exit status: 0 without errors, 1 otherwise. Warnings are printed and counted
// but do not change it.
int CheckLevels(const std::vector<std::string>& files, std::ostream& out) {
  size_t errors = 0, warnings = 0;
  auto report = [&](const std::string& line, size_t& counter) {
    out << line << '\n';
    ++counter;
  };
  // No arguments means the whole campaign folder. The rules about repeated and missing level names
  // apply only then, as a few files picked by hand need not form a campaign.
  const bool campaign = files.empty();
  const fs::path directory = campaign ? LevelsDirectory() : fs::path();
  std::vector<fs::path> paths(files.begin(), files.end());
  if (campaign) {
    std::string error;
    paths = ListLevelFiles(directory, error);
    if (!error.empty()) report(error, errors);
  }
  std::map<std::string, std::string> fileOfLevel;
  // Stays true when the folder could not be listed, because no path is tried. That is why the
  // check for missing levels also asks for zero errors.
  bool allLoaded = true;
  for (const fs::path& path : paths) {
    const std::string fileName = path.filename().string();
    std::string error;
    std::optional<LevelData> level = LoadLevelFile(path, error);
    if (!level) {
      // Going on to the next file lets one run show the problems of all of them, where
      // LoadCampaign stops at the first.
      report(error, errors);
      allLoaded = false;
      continue;
    }
    for (const std::string& warning : PlayabilityWarnings(*level, fileName))
      report(warning, warnings);
    if (!NameMatchesFile(level->name, path)) {
      report(OneLine(Cat("level ", fileName, ": /name ", Quoted(level->name),
                         " does not match the file name")),
             warnings);
    }
    if (campaign) {
      // The first file keeps the name, so a third file with the same name is also reported against
      // the first.
      auto [previous, fresh] = fileOfLevel.emplace(level->name, fileName);
      if (!fresh) report(SameNameError(fileName, level->name, previous->second), errors);
    }
  }
  // A file that did not load may well be the missing level: no second error for it.
  if (campaign && allLoaded && errors == 0) {
    for (std::string_view name : kCampaignLevelNames)
      if (!fileOfLevel.contains(std::string(name)))
        report(MissingLevelError(directory, name), errors);
  }
  // Adds the plural "s" for every number but 1, so 0 gives "0 errors" and 1 gives "1 error".
  auto count = [](size_t n, const char* noun) {
    std::string text = std::to_string(n);
    text += ' ';
    text += noun;
    if (n != 1) text += 's';
    return text;
  };
  out << "checked " << count(paths.size(), "level file") << ": " << count(errors, "error") << ", "
      << count(warnings, "warning") << '\n';
  return errors == 0 ? 0 : 1;
}

}  // namespace content

/*
 * Turns a parsed JSON document into LevelData, or throws a LevelError whose one line gives the
 * file, the JSON pointer of the field and the reason. Reader walks the document from the top and
 * hands each value down together with its pointer, so that a helper at any depth can report where
 * it is. The first problem ends the reading, so the order of the checks decides which one is
 * reported. Bases are read before teams because a team's first base is looked up among the base
 * names collected so far. Those names live as long as the Reader, so one Reader serves one
 * document.
 */
#include "content/LevelSchema.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "content/LevelMessages.h"

namespace content {

namespace {

using level_text::Cat;
using level_text::Child;
using level_text::Describe;
using level_text::FormatFloat;
using level_text::OneLine;
using level_text::Quoted;
using nlohmann::json;

// Levenshtein distance over bytes, kept in a single row: after pass i, row[j] is the number of
// edits between the first i bytes of `a` and the first j of `b`. "ntropa" against "ntropas" gives
// 1. An accented letter in UTF-8 can count as two edits.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saves the previous pass's value before it is overwritten, as it is the diagonal of the
      // next column.
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Leaves bytes outside A to Z alone, so UTF-8 text stays intact and the locale has no say.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Names the game looks up in the scene, which a base or team must not shadow.
constexpr std::string_view kReservedNames[] = {"TheManager", "GameManager"};

class Reader {
 public:
  explicit Reader(const std::string& fileName) : fileName_(fileName) {}

  // Throws LevelError at the first problem.
  LevelData Read(const json& root) {
    if (!root.is_object()) Fail("", Cat("the top level must be an object, got ", Describe(root)));
    CheckKeys(root, "", {"name", "camera", "teams", "bases"});
    LevelData level;
    // The level's own name is not a scene object: it may equal a reserved name or that of a base,
    // and it is not entered in `namesUsed_`.
    level.name = Name(Required(root, "", "name"), "/name", false);
    if (const json* camera = Find(root, "camera")) level.camera = Camera(*camera, "/camera");
    // Bases must come before teams, as Base fills the `baseNames_` that Team checks against.
    const json& bases = Array(Required(root, "", "bases"), "/bases");
    if (bases.empty()) Fail("/bases", "must not be empty");
    // Checked before the items are read, so an oversized array is refused without building its
    // bases.
    AtMostItems(bases, "/bases", LevelLimits::kMaxBases, "bases");
    for (size_t i = 0; i < bases.size(); ++i)
      level.bases.push_back(Base(bases[i], Child("/bases", i)));
    const json& teams = Array(Required(root, "", "teams"), "/teams");
    AtMostItems(teams, "/teams", LevelLimits::kMaxTeams, "teams");
    for (size_t i = 0; i < teams.size(); ++i)
      level.teams.push_back(Team(teams[i], Child("/teams", i)));
    // An empty `teams` array gets past the checks above and is refused here, with "got 0". A level
    // with one human team and no computer team loads.
    const auto humans = std::count_if(level.teams.begin(), level.teams.end(),
                                      [](const LevelTeam& team) { return team.human; });
    if (humans != 1) {
      Fail("/teams",
           Cat("must have exactly one human team (\"human\": true), got ", std::to_string(humans)));
    }
    return level;
  }

 private:
  // Being [[noreturn]] lets callers such as Required and Ability end on it or go on as if the
  // check had passed. An empty pointer stands for the whole document and is left out of the line.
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

  // Returns null only when the key is absent. A key given as JSON null is found, so "camera": null
  // is refused as not an object instead of taking the defaults.
  static const json* Find(const json& object, std::string_view key) {
    auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
  }

  // The pointer names the member that should be there, such as "/bases/3/position is missing". The
  // reference returned points into the document, which must outlive it.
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
      // The match is exact, case included; only the suggestion below ignores case. "ntropas" is
      // refused, with "Ntropas" offered at distance 0.
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      std::string_view closest;
      size_t closestDistance = 3;  // farther is not a typo
      for (std::string_view candidate : known) {
        size_t distance = EditDistance(AsciiLower(key), AsciiLower(candidate));
        // Strictly less, so a suggestion is at most 2 edits away and the earlier key wins a tie.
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
      Fail(Child(at, key), reason);
    }
  }

  // `sceneObject` is true for the names of bases and teams, which must avoid the reserved ones. It
  // is false for the level's name and for `firstBase`, which only refers to a base.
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
    // Stores the pointer of the object, not of its name, so a clash reads like: /teams/0/name
    // "Norte" is already used by /bases/2. Bases and teams share this one map.
    auto [previous, fresh] = namesUsed_.emplace(name, at);
    if (!fresh) Fail(pointer, Cat(Quoted(name), " is already used by ", previous->second));
    return name;
  }

  float Float(const json& value, const std::string& at) const {
    if (!value.is_number()) Fail(at, Cat("must be a number, got ", Describe(value)));
    const double number = value.get<double>();
    // The range is checked on the double, because converting one beyond the float range is
    // undefined behaviour. 1e39 is refused here.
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
    // The library stores non-negative integers as unsigned, and is_number_integer is true for
    // those too, so this case has to come first. Comparing as uint64_t keeps a value above the
    // int64_t range from wrapping to a negative one.
    if (value.is_number_unsigned()) {
      fits = value.get<uint64_t>() <= uint64_t(kMax);
    } else if (value.is_number_integer()) {
      const int64_t number = value.get<int64_t>();
      fits = number >= kMin && number <= kMax;
    } else {
      const double number = value.get<double>();
      // 3e2 equals its floor and goes on as 300, while 0.5 has floor 0 and is refused. 3e9 is
      // whole but fails the range test that follows.
      if (!std::isfinite(number) || std::floor(number) != number)
        Fail(at, Cat("must be a whole number, got ", Describe(value)));
      fits = number >= double(kMin) && number <= double(kMax);
    }
    if (!fits) Fail(at, Cat("must fit in a 32-bit integer, got ", Describe(value)));
    // The value is known to fit by now, so neither conversion can lose anything.
    return value.is_number_float() ? static_cast<int32_t>(value.get<double>())
                                   : static_cast<int32_t>(value.get<int64_t>());
  }

  void AtMostItems(const json& array, const std::string& at, size_t limit,
                   std::string_view noun) const {
    if (array.size() > limit) {
      Fail(at, Cat("must hold at most ", std::to_string(limit), " ", noun, ", got ",
                   std::to_string(array.size())));
    }
  }

  // Compares the converted float and uses `value` for the message alone, so the text shows the
  // number as the file gave it. The limit itself is allowed. With the default limit of FLT_MAX
  // this cannot fail, as Float has already refused anything larger.
  void AtMost(float field, float limit, const json& value, const std::string& at) const {
    if (field > limit) Fail(at, Cat("must be <= ", FormatFloat(limit), ", got ", Describe(value)));
  }

  float Coordinate(const json& value, const std::string& at) const {
    constexpr float kLimit = LevelLimits::kMaxCoordinate;
    const float coordinate = Float(value, at);
    if (std::fabs(coordinate) > kLimit) {
      Fail(at, Cat("must be between ", FormatFloat(-kLimit), " and ", FormatFloat(kLimit), ", got ",
                   Describe(value)));
    }
    return coordinate;
  }

  engine::Vec2 Point(const json& value, const std::string& at) const {
    // The array test is needed besides the size, since an object with two members also has size 2.
    if (!value.is_array() || value.size() != 2)
      Fail(at, Cat("must be [x, y], got ", Describe(value)));
    // Braces evaluate from left to right, so a bad x is reported before a bad y. The pointers end
    // in /0 and /1.
    return {Coordinate(value[0], Child(at, size_t(0))), Coordinate(value[1], Child(at, size_t(1)))};
  }

  // Reads an optional float field into `field`, which keeps its default when absent.
  void OptionalPositive(const json& object, const std::string& at, std::string_view key,
                        float& field, float limit = FLT_MAX) const {
    const json* value = Find(object, key);
    if (value == nullptr) return;
    const std::string pointer = Child(at, key);
    field = Float(*value, pointer);
    // Tests the float, not the number as written: 1e-50 rounds to 0 and is refused.
    if (!(field > 0)) Fail(pointer, Cat("must be > 0, got ", Describe(*value)));
    AtMost(field, limit, *value, pointer);
  }

  // Used where 0 has a meaning of its own, as in TimeThink. The only upper bound is the float
  // range that Float enforces.
  void OptionalNonNegative(const json& object, const std::string& at, std::string_view key,
                           float& field) const {
    const json* value = Find(object, key);
    if (value == nullptr) return;
    const std::string pointer = Child(at, key);
    field = Float(*value, pointer);
    if (!(field >= 0)) Fail(pointer, Cat("must be >= 0, got ", Describe(*value)));
  }

  void OptionalCount(const json& object, const std::string& at, std::string_view key,
                     int32_t& field) const {
    const json* value = Find(object, key);
    if (value == nullptr) return;
    const std::string pointer = Child(at, key);
    // The field is written before its range is checked, which does no harm: Fail throws and the
    // half-read level is dropped.
    field = Int(*value, pointer);
    if (field < 0) Fail(pointer, Cat("must be >= 0, got ", Describe(*value)));
    if (field > LevelLimits::kMaxTroops) {
      Fail(pointer,
           Cat("must be <= ", std::to_string(LevelLimits::kMaxTroops), ", got ", Describe(*value)));
    }
  }

  LevelCamera Camera(const json& value, const std::string& at) const {
    // Object runs first, as an argument, so a value that is not an object is refused before its
    // keys are walked.
    CheckKeys(Object(value, at), at, {"center", "size", "zoomOutMin", "zoomOutMax"});
    LevelCamera camera;
    if (const json* center = Find(value, "center")) camera.center = Point(*center, at + "/center");
    constexpr float kLimit = LevelLimits::kMaxCameraSize;
    OptionalPositive(value, at, "size", camera.size, kLimit);
    // Must be read before zoomOutMax, which is compared with it.
    OptionalPositive(value, at, "zoomOutMin", camera.zoomOutMin, kLimit);
    if (const json* max = Find(value, "zoomOutMax")) {
      // Needs no test for > 0 of its own, since zoomOutMin is already positive, given or by
      // default. A zoomOutMax of 0.5 given alone is compared with the default minimum of 1 and
      // refused.
      camera.zoomOutMax = Float(*max, at + "/zoomOutMax");
      AtMost(camera.zoomOutMax, kLimit, *max, at + "/zoomOutMax");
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

  // Accepts the exact codes only. The empty string that LevelBase uses for a random draw comes
  // from leaving the key out; writing "ability": "" is refused.
  std::string Ability(const json& value, const std::string& at) const {
    if (value.is_string() && std::find(kAbilityCodes.begin(), kAbilityCodes.end(),
                                       value.get_ref<const std::string&>()) != kAbilityCodes.end())
      return value.get<std::string>();
    std::string known;
    for (std::string_view code : kAbilityCodes) {
      if (!known.empty()) known += ", ";
      known += Quoted(code);
    }
    Fail(at, Cat("must be one of ", known, ", got ", Describe(value)));
  }

  // Only the name and position are required; the other fields keep the defaults of LevelBase when
  // absent. Not const, because it records the name for later checks.
  LevelBase Base(const json& value, const std::string& at) {
    CheckKeys(Object(value, at), at,
              {"name", "position", "radius", "Ntropas", "MaxTropas", "secondsToCount", "StoCount",
               "ability"});
    LevelBase base;
    base.name = UniqueName(value, at);
    base.position = Point(Required(value, at, "position"), at + "/position");
    OptionalPositive(value, at, "radius", base.radius, LevelLimits::kMaxRadius);
    OptionalCount(value, at, "Ntropas", base.Ntropas);
    OptionalCount(value, at, "MaxTropas", base.MaxTropas);
    OptionalPositive(value, at, "secondsToCount", base.secondsToCount);
    OptionalPositive(value, at, "StoCount", base.StoCount);
    if (const json* ability = Find(value, "ability"))
      base.ability = Ability(*ability, at + "/ability");
    baseNames_.insert(base.name);
    return base;
  }

  LevelTeam Team(const json& value, const std::string& at) {
    CheckKeys(Object(value, at), at, {"name", "human", "color", "firstBase", "TimeThink"});
    LevelTeam team;
    team.name = UniqueName(value, at);
    // An absent key means a computer team. Only a JSON boolean will do: 1 or "true" is refused.
    if (const json* human = Find(value, "human")) {
      if (!human->is_boolean())
        Fail(at + "/human", Cat("must be true or false, got ", Describe(*human)));
      team.human = human->get<bool>();
    }
    const json& color = Required(value, at, "color");
    std::optional<engine::Color> parsed;
    // The type test guards get_ref, which throws on a value that is not a string. Such a value, or
    // text without the '#', leaves `parsed` empty and gets the same message below.
    if (color.is_string() && color.get_ref<const std::string&>().starts_with('#'))
      parsed = engine::Color::FromHex(color.get_ref<const std::string&>());
    if (!parsed)
      Fail(at + "/color",
           Cat("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got ", Describe(color)));
    team.color = *parsed;
    const std::string firstBasePointer = at + "/firstBase";
    team.firstBase = Name(Required(value, at, "firstBase"), firstBasePointer, false);
    if (!baseNames_.contains(team.firstBase))
      Fail(firstBasePointer, Cat(Quoted(team.firstBase), " is not the name of any base"));
    // No two teams may start from the same base. The map remembers the first claimant, so the
    // message can point to it, for example /teams/0.
    auto [owner, fresh] = firstBaseOwners_.emplace(team.firstBase, at);
    if (!fresh)
      Fail(firstBasePointer,
           Cat(Quoted(team.firstBase), " is already the first base of ", owner->second));
    OptionalNonNegative(value, at, "TimeThink", team.TimeThink);
    return team;
  }

  // A reference, so the string given to the constructor must outlive the Reader.
  const std::string& fileName_;
  std::map<std::string, std::string> namesUsed_;  // name -> pointer of its object
  // Kept apart from `namesUsed_`, which holds team names too: a team "Norte" whose firstBase is
  // "Norte" would otherwise find itself.
  std::set<std::string> baseNames_;
  std::map<std::string, std::string> firstBaseOwners_;  // base name -> pointer of its team
};

}  // namespace

// A new Reader for each call starts with empty name tables. The LevelError passes through to the
// caller, and ParseLevel turns it into its `error` text.
LevelData ReadLevel(const json& root, const std::string& fileName) {
  return Reader(fileName).Read(root);
}

}  // namespace content

/*
 * Builds the JSON text of a level by joining strings, with no JSON tree in between. WriteLevel has
 * Camera, Team and Base each render one object to a finished line through Members, lets List wrap
 * the teams and the bases, and then joins the top-level fields itself. The layout is handed down
 * to each of these steps, because every nesting level adds its own spacing. Defaults are read from
 * default-constructed level structs, so changing an initialiser there also changes which fields
 * are left out here.
 */
#include "content/LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/LevelMessages.h"

namespace content {

namespace {

using level_text::FormatFloat;
using level_text::Quoted;

// One object's members, written on one line.
class Members {
 public:
  explicit Members(LevelLayout layout) : layout_(layout) {}

  // Only the key is quoted here: `value` must already be JSON text, so strings have to pass
  // through Quoted first.
  Members& Add(const char* key, const std::string& value) {
    members_.push_back(Quoted(key) + (Compact() ? ":" : ": ") + value);
    return *this;
  }
  Members& Number(const char* key, float value) { return Add(key, FormatFloat(value)); }
  // Left out at its default, which the reader puts back.
  Members& Optional(const char* key, float value, float fallback) {
    // The comparison is exact, so a value a hair away from its default is still written.
    return value == fallback ? *this : Number(key, value);
  }
  Members& Point(const char* key, engine::Vec2 point) {
    return Add(key,
               "[" + FormatFloat(point.x) + (Compact() ? "," : ", ") + FormatFloat(point.y) + "]");
  }

  bool Empty() const { return members_.empty(); }

  std::string Text() const {
    if (members_.empty()) return "{}";
    std::string text = Compact() ? "{" : "{ ";
    for (size_t i = 0; i < members_.size(); ++i) {
      if (i > 0) text += Compact() ? "," : ", ";
      text += members_[i];
    }
    text += Compact() ? "}" : " }";
    return text;
  }

 private:
  bool Compact() const { return layout_ == LevelLayout::kCompact; }

  LevelLayout layout_;
  std::vector<std::string> members_;
};

std::string HexColor(engine::Color color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  auto channel = [&](float value) {
    // Clamping keeps `byte` within 0 to 255 and so both digit indexes within 0 to 15. For example
    // 0.5 gives 127.5, rounds to 128 and is written as "80".
    const int byte = static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    text += kDigits[byte / 16];
    text += kDigits[byte % 16];
  };
  channel(color.r);
  channel(color.g);
  channel(color.b);
  // Opacity is tested before rounding, so an alpha of 0.999 still adds its two digits, "FF".
  if (color.a < 1) channel(color.a);
  return text;
}

std::string Camera(const LevelCamera& camera, LevelLayout layout) {
  const LevelCamera defaults;
  Members members(layout);
  if (camera.center != defaults.center) members.Point("center", camera.center);
  members.Optional("size", camera.size, defaults.size)
      .Optional("zoomOutMin", camera.zoomOutMin, defaults.zoomOutMin)
      .Optional("zoomOutMax", camera.zoomOutMax, defaults.zoomOutMax);
  // An empty string rather than "{}" tells WriteLevel to leave out the whole field.
  return members.Empty() ? std::string() : members.Text();
}

std::string Team(const LevelTeam& team, LevelLayout layout) {
  Members members(layout);
  members.Add("name", Quoted(team.name));
  if (team.human) members.Add("human", "true");
  members.Add("color", Quoted(HexColor(team.color)))
      .Add("firstBase", Quoted(team.firstBase))
      .Optional("TimeThink", team.TimeThink, LevelTeam{}.TimeThink);
  return members.Text();
}

std::string Base(const LevelBase& base, LevelLayout layout) {
  const LevelBase defaults;
  Members members(layout);
  members.Add("name", Quoted(base.name))
      .Point("position", base.position)
      .Optional("radius", base.radius, defaults.radius);
  // The troop counts bypass Optional, which would pass them through float and FormatFloat.
  if (base.Ntropas != defaults.Ntropas) members.Add("Ntropas", std::to_string(base.Ntropas));
  if (base.MaxTropas != defaults.MaxTropas)
    members.Add("MaxTropas", std::to_string(base.MaxTropas));
  members.Optional("secondsToCount", base.secondsToCount, defaults.secondsToCount)
      .Optional("StoCount", base.StoCount, defaults.StoCount);
  if (!base.ability.empty()) members.Add("ability", Quoted(base.ability));
  return members.Text();
}

// The items one to a line, indented under their key.
std::string List(const std::vector<std::string>& items, LevelLayout layout) {
  if (layout == LevelLayout::kCompact) {
    std::string text = "[";
    // The comma goes before every item but the first, since JSON allows none after the last.
    for (size_t i = 0; i < items.size(); ++i) text += (i > 0 ? "," : "") + items[i];
    return text + "]";
  }
  if (items.empty()) return "[]";
  std::string text = "[\n";
  // Items sit at four spaces and the closing bracket at two, because WriteLevel puts the key
  // itself at two. Items A and B give "[", then "    A,", "    B" and "  ]" on lines of their own.
  for (size_t i = 0; i < items.size(); ++i)
    text += "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  return text + "  ]";
}

}  // namespace

std::string WriteLevel(const LevelData& level, LevelLayout layout) {
  const bool compact = layout == LevelLayout::kCompact;
  std::vector<std::string> fields;
  auto field = [&](const char* key, const std::string& value) {
    fields.push_back(Quoted(key) + (compact ? ":" : ": ") + value);
  };
  field("name", Quoted(level.name));
  if (std::string camera = Camera(level.camera, layout); !camera.empty()) field("camera", camera);
  std::vector<std::string> teams, bases;
  for (const LevelTeam& team : level.teams) teams.push_back(Team(team, layout));
  for (const LevelBase& base : level.bases) bases.push_back(Base(base, layout));
  // Teams and bases are written even when empty, as "[]".
  field("teams", List(teams, layout));
  field("bases", List(bases, layout));
  std::string text = compact ? "{" : "{\n";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!compact) text += "  ";
    text += fields[i];
    if (i + 1 < fields.size()) text += ",";
    if (!compact) text += "\n";
  }
  // Only the readable layout ends in a line break.
  text += compact ? "}" : "}\n";
  return text;
}

}  // namespace content

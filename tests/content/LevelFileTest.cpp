// Reading level files: every refusal names the file, the field and the reason; omitted
// fields take their defaults; nothing a file holds can crash the loader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "LevelFixtures.h"
#include "content/LevelFile.h"
#include "platform/storage/Json.h"

using content::LevelData;
using content::ParseLevel;
using testing::StartsWith;

namespace {

using Edit = std::function<void(json&)>;

// Makes an edit that overwrites the value at the pointer or, as the non-const operator[] of json
// creates absent object keys, adds it. That is how a case can introduce an unknown key such as
// /bases/1/Ntropa. The lambda copies the value but keeps only the address of the pointer text, so
// pass a string literal or text that outlives the edit.
Edit Set(const char* pointer, const json& value) {
  return [=](json& level) { level[json::json_pointer(pointer)] = value; };
}

// Makes an edit that takes the item out of its parent, which is reached through the parent
// pointer. This differs from setting null: a null radius is still present and is refused as not a
// number, while a key that is gone is either reported as missing or given its default.
Edit Remove(const char* pointer) {
  return [=](json& level) {
    json::json_pointer at(pointer);
    json& parent = level[at.parent_pointer()];
    if (parent.is_array()) {
      parent.erase(std::stoul(at.back()));
    } else {
      parent.erase(at.back());
    }
  };
}

// The error for `text`, or a failure when it loads.
std::string ErrorFor(const std::string& text, const std::string& fileName = "t.json") {
  std::string error;
  // ADD_FAILURE does not return, so a text that loads marks the test as failed and still hands the
  // caller its error string to compare.
  if (ParseLevel(text, fileName, error)) ADD_FAILURE() << "loaded:\n" << text;
  return error;
}

// Reads a level that is expected to be valid. The check is an EXPECT because the ASSERT macros
// need a function returning void; after a refusal the caller gets a default LevelData and the
// reader's message is in the test output.
LevelData Load(const std::string& text) {
  std::string error;
  std::optional<LevelData> level = ParseLevel(text, "t.json", error);
  EXPECT_TRUE(level) << error;
  return level.value_or(LevelData{});
}

// What every accepted level guarantees, whatever the file looked like.
void ExpectSound(const LevelData& level, const std::string& context) {
  // Adds the context, such as the garbled text, to each failure reported below.
  SCOPED_TRACE(context);
  EXPECT_FALSE(level.name.empty());
  // Three sets for three rules: names holds bases and teams together, as they share one space of
  // names; baseNames is what a firstBase must be found in; firstBases shows when two teams start
  // from the same base.
  std::set<std::string> names, baseNames, firstBases;
  ASSERT_FALSE(level.bases.empty());
  for (const auto& base : level.bases) {
    EXPECT_FALSE(base.name.empty());
    // The second member of insert's result is false when the name was there already, so one call
    // both records the name and checks that it is unique.
    EXPECT_TRUE(names.insert(base.name).second) << base.name;
    baseNames.insert(base.name);
    EXPECT_TRUE(std::isfinite(base.position.x) && std::isfinite(base.position.y));
    // Being above 0 rejects NaN but not infinity, hence the separate isfinite check after it.
    EXPECT_GT(base.radius, 0);
    EXPECT_TRUE(std::isfinite(base.radius));
    EXPECT_GE(base.Ntropas, 0);
    EXPECT_GE(base.MaxTropas, 0);
    EXPECT_GT(base.secondsToCount, 0);
    EXPECT_GT(base.StoCount, 0);
  }
  int humans = 0;
  // The teams come after the bases because their checks need both sets filled: a team named like a
  // base must fail, and firstBase is looked up in baseNames.
  for (const auto& team : level.teams) {
    EXPECT_TRUE(names.insert(team.name).second) << team.name;
    EXPECT_TRUE(baseNames.contains(team.firstBase)) << team.firstBase;
    EXPECT_TRUE(firstBases.insert(team.firstBase).second) << team.firstBase;
    EXPECT_GE(team.TimeThink, 0);
    // A bool adds 0 or 1, so the sum is the number of human teams.
    humans += team.human;
  }
  EXPECT_EQ(humans, 1);
  EXPECT_GE(level.teams.size(), 1u);
  EXPECT_GT(level.camera.size, 0);
  EXPECT_GT(level.camera.zoomOutMin, 0);
  // Equal zoom limits are allowed; only a maximum below the minimum breaks the rule.
  EXPECT_GE(level.camera.zoomOutMax, level.camera.zoomOutMin);
}

// The form of each refusal: it opens with the file's name, stays on one line and is valid UTF-8.
// The last two matter when the file itself is not, because messages quote pieces of it; a raw line
// break or a stray byte must not pass through.
void ExpectOneLine(const std::string& error, const std::string& fileName,
                   const std::string& context) {
  EXPECT_THAT(error, StartsWith(Cat("level ", fileName, ": "))) << context;
  EXPECT_EQ(error.find_first_of("\n\r"), error.npos) << context;
  EXPECT_TRUE(engine::IsValidUtf8(error)) << context;
}

}  // namespace

// ---- refusals -------------------------------------------------------------------------

TEST(LevelErrors, EachBadFieldIsNamedWithItsReason) {
  // A case makes one change to the valid level and gives the whole message after the prefix, so
  // both the choice of check and its wording are held. Changing a message in the reader means
  // changing it here.
  struct Case {
    Edit edit;
    std::string expected;  // after "level t.json: "
  };
  // Some values are picked for the check they must reach. 1e-50 is positive as a double but
  // becomes 0 as a float, so it fails "> 0"; 1e39 is above the largest float, about 3.4e38. -3e9
  // is whole, so it is refused for its size and not as a fraction. A lone zoomOutMin of 12.5 is
  // measured against the default maximum of 10. Quoted strings are cut after 40 characters, and in
  // a pointer "/" is written ~1 and "~" is written ~0, so key a/b~c shows as a~1b~0c.
  const Case cases[] = {
      // ranges
      {Set("/bases/1/radius", -1), "/bases/1/radius must be > 0, got -1"},
      {Set("/bases/1/radius", 0), "/bases/1/radius must be > 0, got 0"},
      {Set("/bases/1/radius", 1e-50), "/bases/1/radius must be > 0, got 1e-50"},
      {Set("/bases/1/radius", 1e39),
       "/bases/1/radius must be a finite number in the 32-bit float range, got 1e+39"},
      {Set("/bases/2/Ntropas", -5), "/bases/2/Ntropas must be >= 0, got -5"},
      {Set("/bases/2/Ntropas", 12.5), "/bases/2/Ntropas must be a whole number, got 12.5"},
      {Set("/bases/2/Ntropas", 3000000000u),
       "/bases/2/Ntropas must fit in a 32-bit integer, got 3000000000"},
      {Set("/bases/2/Ntropas", -3e9),
       "/bases/2/Ntropas must fit in a 32-bit integer, got -3000000000.0"},
      {Set("/bases/2/MaxTropas", -1), "/bases/2/MaxTropas must be >= 0, got -1"},
      {Set("/bases/0/secondsToCount", 0), "/bases/0/secondsToCount must be > 0, got 0"},
      {Set("/bases/0/StoCount", -0.5), "/bases/0/StoCount must be > 0, got -0.5"},
      {Set("/teams/1/TimeThink", -0.5), "/teams/1/TimeThink must be >= 0, got -0.5"},
      {Set("/camera", {{"size", 0}}), "/camera/size must be > 0, got 0"},
      {Set("/camera", {{"zoomOutMin", -1}}), "/camera/zoomOutMin must be > 0, got -1"},
      {Set("/camera", {{"zoomOutMin", 4}, {"zoomOutMax", 3}}),
       "/camera/zoomOutMax must be >= zoomOutMin (4), got 3"},
      {Set("/camera", {{"zoomOutMin", 12.5}}),
       "/camera/zoomOutMin must be <= zoomOutMax (10 by default), got 12.5"},
      // types and shapes
      {Set("/bases/1/radius", "big"), "/bases/1/radius must be a number, got \"big\""},
      {Set("/bases/1/radius", nullptr), "/bases/1/radius must be a number, got null"},
      {Set("/bases/1/Ntropas", true), "/bases/1/Ntropas must be a whole number, got true"},
      {Set("/bases/1/position", {1}), "/bases/1/position must be [x, y], got an array of 1 item"},
      {Set("/bases/1/position", {1, 2, 3}),
       "/bases/1/position must be [x, y], got an array of 3 items"},
      {Set("/bases/1/position", {1, "a"}), "/bases/1/position/1 must be a number, got \"a\""},
      {Set("/camera", {{"center", json::object()}}),
       "/camera/center must be [x, y], got an object"},
      {Set("/camera", json::array()), "/camera must be an object, got an empty array"},
      {Set("/bases/0", 5), "/bases/0 must be an object, got 5"},
      {Set("/teams", json::object()), "/teams must be an array, got an object"},
      {Set("/name", 5), "/name must be a string, got 5"},
      {Set("/teams/0/human", "yes"), "/teams/0/human must be true or false, got \"yes\""},
      {Set("/bases/1/ability", "Ataque"),
       "/bases/1/ability must be one of \"ATAQUE\", \"DEFENSA\", \"VELOCIDAD\", \"GENERACION\", "
       "got \"Ataque\""},
      {Set("/bases/1/ability", 2),
       "/bases/1/ability must be one of \"ATAQUE\", \"DEFENSA\", \"VELOCIDAD\", \"GENERACION\", "
       "got 2"},
      {Set("/teams/0/human", 1), "/teams/0/human must be true or false, got 1"},
      {Set("/teams/1/color", "red"),
       "/teams/1/color must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
      {Set("/teams/1/color", "E69F00"),
       "/teams/1/color must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"E69F00\""},
      {Set("/teams/1/color", "#E69F0"),
       "/teams/1/color must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#E69F0\""},
      {Set("/teams/1/color", "#E69G00"),
       "/teams/1/color must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#E69G00\""},
      {Set("/bases/1/radius", std::string(50, 'x')),
       Cat("/bases/1/radius must be a number, got \"", std::string(40, 'x'), "...\"")},
      // missing
      {Remove("/name"), "/name is missing"},
      {Remove("/bases"), "/bases is missing"},
      {Remove("/teams"), "/teams is missing"},
      {Remove("/bases/1/position"), "/bases/1/position is missing"},
      {Remove("/bases/1/name"), "/bases/1/name is missing"},
      {Remove("/teams/1/color"), "/teams/1/color is missing"},
      {Remove("/teams/1/firstBase"), "/teams/1/firstBase is missing"},
      // names
      {Set("/name", ""), "/name must not be empty"},
      {Set("/bases/1/name", ""), "/bases/1/name must not be empty"},
      {Set("/teams/1/firstBase", ""), "/teams/1/firstBase must not be empty"},
      {Set("/bases/2/name", "A"), "/bases/2/name \"A\" is already used by /bases/0"},
      {Set("/teams/1/name", "B"), "/teams/1/name \"B\" is already used by /bases/1"},
      {Set("/teams/1/name", "Jugador1"), "/teams/1/name \"Jugador1\" is already used by /teams/0"},
      {Set("/bases/1/name", "GameManager"),
       "/bases/1/name \"GameManager\" is reserved for one of the game's own objects"},
      {Set("/teams/1/firstBase", "Z"), "/teams/1/firstBase \"Z\" is not the name of any base"},
      {Set("/teams/1/firstBase", "A"),
       "/teams/1/firstBase \"A\" is already the first base of /teams/0"},
      // the level as a whole
      {Set("/bases", json::array()), "/bases must not be empty"},
      {Set("/teams/1/human", true),
       "/teams must have exactly one human team (\"human\": true), got 2"},
      {Set("/teams/0/human", false),
       "/teams must have exactly one human team (\"human\": true), got 0"},
      {Set("/teams", json::array()),
       "/teams must have exactly one human team (\"human\": true), got 0"},
      // unknown keys, with a suggestion when one is close
      {Set("/bases/1/Ntropa", 20),
       "/bases/1/Ntropa is not a known key (did you mean \"Ntropas\"?)"},
      {Set("/bases/1/maxtropas", 20),
       "/bases/1/maxtropas is not a known key (did you mean \"MaxTropas\"?)"},
      {Set("/teams/0/colour", "#2E86FF"),
       "/teams/0/colour is not a known key (did you mean \"color\"?)"},
      {Set("/music", "song.ogg"), "/music is not a known key (known: name, camera, teams, bases)"},
      {Set("/camera", {{"a/b~c", 1}}),
       "/camera/a~1b~0c is not a known key (known: center, size, zoomOutMin, zoomOutMax)"},
  };
  for (const Case& c : cases) {
    // A fresh valid level for each case, so that the edit is the only thing wrong and no earlier
    // edit can be reported in its place.
    json level = ValidLevel();
    c.edit(level);
    EXPECT_EQ(ErrorFor(level.dump(2)), Cat("level t.json: ", c.expected)) << level.dump();
  }
}

namespace {

// Adds copies of the object at `pointer`'s last item until the array holds `count`.
Edit GrowTo(const char* pointer, size_t count) {
  // The copies keep all fields of the last item except the name. An array that already holds count
  // items or more is left as it is.
  return [=](json& level) {
    json& items = level[json::json_pointer(pointer)];
    for (size_t i = items.size(); i < count; ++i) {
      json item = items.back();
      // The index makes the name unique: with three bases the first copy is X3, and growing to
      // 2001 ends at X2000. Other fields stay shared, so copied teams all have the same firstBase;
      // the case with 17 teams therefore also holds that the count is refused before the repeated
      // first base.
      item["name"] = Cat("X", std::to_string(i));
      items.push_back(item);
    }
  };
}

}  // namespace

// A file made to hurt, with a map, a camera or counts no player's level comes near, is
// refused by the reader and by the check command alike, in one line naming the field.
TEST(LevelErrors, MapsBeyondTheFormatsLimitsAreRefusedByTheReaderAndTheCheck) {
  struct Case {
    Edit edit;
    std::string expected;  // after "level t.json: "
  };
  // The values pass the earlier type and range checks, so only the format's limit can refuse them:
  // 3.4e38 still fits in a float and 2147483647 in a 32-bit integer. Several sit just past the
  // edge, such as 50.5, 1000001, 2001 and 17. With zoomOutMin 2000 and zoomOutMax 3000 the order
  // of the two is right, both are too large, and the minimum is the one reported.
  const Case cases[] = {
      {Set("/bases/0/position", {20000, 0}),
       "/bases/0/position/0 must be between -1000 and 1000, got 20000"},
      {Set("/bases/2/position", {8, -1000.5}),
       "/bases/2/position/1 must be between -1000 and 1000, got -1000.5"},
      {Set("/camera", {{"center", {0, 3.4e38}}}),
       "/camera/center/1 must be between -1000 and 1000, got 3.4e+38"},
      {Set("/camera", {{"center", {-3.4e38, 0}}}),
       "/camera/center/0 must be between -1000 and 1000, got -3.4e+38"},
      {Set("/bases/1/radius", 3.4e38), "/bases/1/radius must be <= 50, got 3.4e+38"},
      {Set("/bases/1/radius", 50.5), "/bases/1/radius must be <= 50, got 50.5"},
      {Set("/camera", {{"size", 1e6}}), "/camera/size must be <= 1000, got 1000000.0"},
      {Set("/camera", {{"zoomOutMax", 1e30}}), "/camera/zoomOutMax must be <= 1000, got 1e+30"},
      {Set("/camera", {{"zoomOutMin", 2000}, {"zoomOutMax", 3000}}),
       "/camera/zoomOutMin must be <= 1000, got 2000"},
      {Set("/bases/2/Ntropas", 2147483647), "/bases/2/Ntropas must be <= 1000000, got 2147483647"},
      {Set("/bases/2/MaxTropas", 1000001), "/bases/2/MaxTropas must be <= 1000000, got 1000001"},
      {GrowTo("/bases", 2001), "/bases must hold at most 2000 bases, got 2001"},
      {GrowTo("/teams", 17), "/teams must hold at most 16 teams, got 17"},
  };
  TempDir temp;
  // The file has the name that ErrorFor passes by default, so the reader and the check command
  // must give the same line, prefix included.
  const fs::path file = temp.path() / "t.json";
  for (const Case& c : cases) {
    json level = ValidLevel();
    c.edit(level);
    const std::string expected = Cat("level t.json: ", c.expected);
    EXPECT_EQ(ErrorFor(level.dump()), expected);
    WriteBytes(file, level.dump());
    std::ostringstream out;
    // The check command reads from disk, so the edited level is written out first. It returns 1
    // for this refused file and prints the reader's line followed by its tally.
    EXPECT_EQ(content::CheckLevels({file.string()}, out), 1) << expected;
    EXPECT_EQ(out.str(), Cat(expected, "\nchecked 1 level file: 1 error, 0 warnings\n"));
  }
}

// The limits themselves are a level's to reach.
TEST(LevelRead, AMapAtEveryLimitLoads) {
  json level = ValidLevel();
  // The limits are inclusive, and a minimum zoom equal to the maximum is accepted.
  level["camera"] = {
      {"center", {-1000, 1000}}, {"size", 1000}, {"zoomOutMin", 1000}, {"zoomOutMax", 1000}};
  level["bases"][0]["position"] = {-1000, -1000};
  // Set before the array grows, so the copies made from this last base lie at the limit too.
  level["bases"][2]["position"] = {1000, 1000};
  level["bases"][1]["radius"] = 50;
  level["bases"][1]["Ntropas"] = 1000000;
  level["bases"][1]["MaxTropas"] = 1000000;
  // GrowTo only builds the edit; the second pair of brackets applies it. It adds X3 to X1999 after
  // the three bases of the valid level.
  GrowTo("/bases", 2000)(level);
  // Fourteen teams join the two already there, making 16. They are written out rather than grown
  // because each needs a first base of its own: i = 2 takes X3 and i = 15 takes X16.
  for (int i = 2; i < 16; ++i) {
    level["teams"].push_back({{"name", Cat("IA", std::to_string(i))},
                              {"color", "#FFFFFF"},
                              {"firstBase", Cat("X", std::to_string(i + 1))}});
  }
  LevelData read = Load(level.dump());
  EXPECT_EQ(read.bases.size(), 2000u);
  EXPECT_EQ(read.teams.size(), 16u);
  EXPECT_EQ(read.camera.center, engine::Vec2(-1000, 1000));
  EXPECT_EQ(read.bases[1].radius, 50);
  EXPECT_EQ(read.bases[1].MaxTropas, 1000000);
}

TEST(LevelErrors, TextThatIsNotAValidLevelDocument) {
  std::string duplicated = ValidLevel().dump();
  // A json object cannot hold the same key twice, so the repeated radius is put into the text. The
  // 10 characters replaced are "name":"B" as the compact dump writes it, without spaces; an
  // indented dump would not be matched.
  duplicated.replace(duplicated.find(R"("name":"B")"), 10, R"("name":"B","radius":1,"radius":2)");
  struct Case {
    std::string text;
    std::string expected;  // after "level t.json: "
  };
  // Columns count from 1 and point at the character where reading stopped. In the nested case 23
  // characters come before the first bracket, so column 87 is bracket number 64; with the outer
  // object already open, that one is level 65, the first beyond 64. 1e400 is valid JSON syntax but
  // too large for a double. The stray byte FF comes back as the replacement character, which keeps
  // the message valid UTF-8.
  const Case cases[] = {
      {"",
       "parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
       "input; expected '[', '{', or a literal"},
      {"{\n  \"name\": \"x\",\n}",
       "parse error at line 3, column 1: syntax error while parsing object key - unexpected '}'; "
       "expected string literal"},
      {"{\n  \"name\": 1e400}",
       "parse error at line 2, column 15: number overflow parsing '1e400'"},
      {"{\"name\": \"\xFF\"}",
       "parse error at line 1, column 11: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte; last read: '\"\xEF\xBF\xBD'"},
      {R"({"name": "x", "bases": )" + std::string(100, '[') + std::string(100, ']') + "}",
       "parse error at line 1, column 87: nesting deeper than 64"},
      {"[]", "the top level must be an object, got an empty array"},
      {"\"Galicia\"", "the top level must be an object, got \"Galicia\""},
      {R"({"name": "a", "name": "b"})", "/name is given twice"},
      {duplicated, "/bases/1/radius is given twice"},
      // An escaped line break in a key stays escaped: the message keeps to one line.
      {R"({"na\nme": 1})", "/na\\u000Ame is not a known key (did you mean \"name\"?)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorFor(c.text), Cat("level t.json: ", c.expected)) << c.text;
}

// Walks the valid level and breaks it at every place, so that no field escapes its check.
TEST(LevelErrors, EveryValueOfTheWrongTypeIsRefusedWhereItIs) {
  const json valid = ValidLevel();
  json withCamera = valid;
  // The optional camera and numeric fields are filled in because the walk below only finds values
  // that are present; a field added to the format needs a value here to be covered.
  withCamera["camera"] = {{"center", {1, 2}}, {"size", 6}, {"zoomOutMin", 1}, {"zoomOutMax", 9}};
  withCamera["teams"][1]["TimeThink"] = 2.5;
  // update merges these keys into the base and keeps its others, such as name and position.
  withCamera["bases"][1].update({{"radius", 1.1},
                                 {"Ntropas", 40},
                                 {"MaxTropas", 6000},
                                 {"secondsToCount", 0.2},
                                 {"StoCount", 0.1}});
  std::vector<std::string> pointers;
  // flatten gives one entry per leaf, keyed by its pointer. The result is kept in a named variable
  // because items() refers to it during the loop.
  const json leaves = withCamera.flatten();
  for (const auto& leaf : leaves.items()) {
    json::json_pointer at(leaf.key());
    // From /bases/1/position/0 this also collects /bases/1/position, /bases/1 and /bases. It stops
    // before the empty pointer, the document itself, whose refusal is worded differently ("the top
    // level must be an object").
    while (!at.empty()) {  // the leaf and every container above it
      pointers.push_back(at.to_string());
      at = at.parent_pointer();
    }
  }
  // A container is pushed once for each leaf below it. unique removes only neighbours that are
  // equal, so the sort has to come first.
  std::sort(pointers.begin(), pointers.end());
  pointers.erase(std::unique(pointers.begin(), pointers.end()), pointers.end());
  // One value of each JSON kind: null, boolean, number, string, array and object.
  const json replacements[] = {nullptr, true, 7, "x", json::array(), json::object()};
  int checked = 0;
  for (const std::string& pointer : pointers) {
    const json::json_pointer at(pointer);
    for (const json& replacement : replacements) {
      // A value of the same kind is not a type error and might even load. Numbers need the second
      // test because json gives integers and floats different types: 7 in place of a radius of 1.1
      // would otherwise be tried and accepted.
      if (replacement.type() == withCamera[at].type() ||
          (replacement.is_number() && withCamera[at].is_number()))
        continue;
      json broken = withCamera;
      broken[at] = replacement;
      // Only the start is compared, since the rest depends on the field and the replacement. The
      // pointer in it shows that a wrong container is reported at the container and not at
      // something inside it.
      EXPECT_THAT(ErrorFor(broken.dump()), StartsWith(Cat("level t.json: ", pointer, " must be")))
          << broken.dump();
      ++checked;
    }
  }
  // Without a lower bound the test would pass even if the walk found nothing to break.
  EXPECT_GT(checked, 150);  // the walk did reach the leaves
}

TEST(LevelErrors, AnUnknownKeyIsRefusedInEveryObject) {
  const json valid = ValidLevel();
  // The empty pointer stands for the document itself, so its message starts with /Zzz.
  const char* objects[] = {"", "/camera", "/teams/0", "/teams/1", "/bases/0", "/bases/2"};
  for (const char* object : objects) {
    json broken = valid;
    // operator[] creates what is absent, so a level without a camera gets one that holds just the
    // bad key.
    broken[json::json_pointer(object)]["Zzz"] = 1;
    EXPECT_THAT(ErrorFor(broken.dump()),
                StartsWith(Cat("level t.json: ", object, "/Zzz is not a known key")))
        << object;
  }
}

TEST(LevelErrors, MessagesNameTheFileTheyWereGiven) {
  // The file name is put into the message as given, accents included; a lone bracket is enough to
  // cause an error.
  EXPECT_EQ(ErrorFor("[", "Andalucía.json"),
            "level Andalucía.json: parse error at line 1, column 2: syntax error while parsing "
            "value - unexpected end of input; expected '[', '{', or a literal");
  std::string error;
  // The prefix has only the last part of the path, while the reason gives the path in full and the
  // system's own text for the failure.
  EXPECT_FALSE(content::LoadLevelFile("/nonexistent/Galicia.json", error));
  EXPECT_EQ(error,
            "level Galicia.json: cannot read /nonexistent/Galicia.json: No such file or "
            "directory");
}

// ---- what a level holds ---------------------------------------------------------------

TEST(LevelRead, OmittedFieldsTakeTheirDefaults) {
  const LevelData level = Load(ValidLevel().dump());
  EXPECT_EQ(level.name, "Mini");
  EXPECT_EQ(level.camera.center, engine::Vec2(0, 0));
  EXPECT_EQ(level.camera.size, 6.0f);
  EXPECT_EQ(level.camera.zoomOutMin, 1.0f);
  EXPECT_EQ(level.camera.zoomOutMax, 10.0f);
  ASSERT_EQ(level.teams.size(), 2u);
  EXPECT_TRUE(level.teams[0].human);
  EXPECT_FALSE(level.teams[1].human);
  EXPECT_EQ(level.teams[1].TimeThink, 0.0f) << "a turn every second frame";
  ASSERT_EQ(level.bases.size(), 3u);
  // The same values are expected in each base, so none of them may be written in the file
  // ValidLevel makes.
  for (const auto& base : level.bases) {
    EXPECT_EQ(base.radius, 0.8f);
    EXPECT_EQ(base.Ntropas, 300);
    EXPECT_EQ(base.MaxTropas, 5000);
    EXPECT_EQ(base.secondsToCount, 0.1f);
    EXPECT_EQ(base.StoCount, 0.1f);
  }
  // A camera object with some fields keeps the defaults of the others.
  json partial = ValidLevel();
  // Defaults are applied field by field: a camera object that gives only size must not leave the
  // zoom limits at zero.
  partial["camera"] = {{"size", 8}};
  const LevelData camera = Load(partial.dump());
  EXPECT_EQ(camera.camera.size, 8.0f);
  EXPECT_EQ(camera.camera.zoomOutMax, 10.0f);
  EXPECT_EQ(camera.camera.center, engine::Vec2(0, 0));
}

TEST(LevelRead, EveryFieldLandsInItsOwnPlace) {
  // The camera's values and those of base P differ from the defaults and from each other, so a
  // field that is skipped or stored in its neighbour's place shows up. The human team is second in
  // the file, and IA2 leaves out human, which must count as false for the level to have exactly
  // one human team.
  const LevelData level = Load(R"({
    "name": "Todo",
    "camera": {"center": [1.5, -2], "size": 7, "zoomOutMin": 2, "zoomOutMax": 12},
    "teams": [
      {"name": "IA1", "human": false, "color": "#E69F0080", "firstBase": "Q", "TimeThink": 1.25},
      {"name": "Jugador1", "human": true, "color": "#2e86ff", "firstBase": "P"},
      {"name": "IA2", "color": "#00FF00", "firstBase": "R", "TimeThink": 0}
    ],
    "bases": [
      {"name": "P", "position": [-3, 4.5], "radius": 1.1, "Ntropas": 42, "MaxTropas": 7000,
       "secondsToCount": 0.25, "StoCount": 0.05, "ability": "DEFENSA"},
      {"name": "Q", "position": [3, -1], "Ntropas": 0, "MaxTropas": 0},
      {"name": "R", "position": [0, 0], "Ntropas": 3e2, "MaxTropas": 1000000}
    ]
  })");
  EXPECT_EQ(level.camera.center, engine::Vec2(1.5f, -2));
  EXPECT_EQ(level.camera.size, 7.0f);
  EXPECT_EQ(level.camera.zoomOutMin, 2.0f);
  EXPECT_EQ(level.camera.zoomOutMax, 12.0f);
  ASSERT_EQ(level.teams.size(), 3u);
  EXPECT_EQ(level.teams[0].name, "IA1");  // file order is kept
  EXPECT_EQ(level.teams[0].firstBase, "Q");
  EXPECT_EQ(level.teams[0].TimeThink, 1.25f);
  // Each pair of hex digits is divided by 255, so the alpha 80 is 128 / 255, about 0.502. The next
  // colour has no alpha and gets 1, and its lower-case digits are accepted.
  EXPECT_EQ(level.teams[0].color, (engine::Color{0xE6 / 255.0f, 0x9F / 255.0f, 0, 0x80 / 255.0f}));
  EXPECT_EQ(level.teams[1].color, (engine::Color{0x2E / 255.0f, 0x86 / 255.0f, 1, 1}));
  EXPECT_TRUE(level.teams[1].human);
  EXPECT_EQ(level.teams[2].TimeThink, 0.0f);
  ASSERT_EQ(level.bases.size(), 3u);
  const auto& p = level.bases[0];
  EXPECT_EQ(p.name, "P");
  EXPECT_EQ(p.position, engine::Vec2(-3, 4.5f));
  EXPECT_EQ(p.radius, 1.1f);
  EXPECT_EQ(p.Ntropas, 42);
  EXPECT_EQ(p.MaxTropas, 7000);
  EXPECT_EQ(p.secondsToCount, 0.25f);
  EXPECT_EQ(p.StoCount, 0.05f);
  EXPECT_EQ(p.ability, "DEFENSA");
  EXPECT_EQ(level.bases[1].ability, "") << "drawn at random";
  // Zero troops and a zero maximum are valid values and must not be taken for omitted fields,
  // which would give 300 and 5000.
  EXPECT_EQ(level.bases[1].Ntropas, 0);
  EXPECT_EQ(level.bases[1].MaxTropas, 0);
  // 3e2 is written as a float, but its value is whole, so it is accepted as a count; what matters
  // is the value and not the notation.
  EXPECT_EQ(level.bases[2].Ntropas, 300);
  EXPECT_EQ(level.bases[2].MaxTropas, 1000000);
}

TEST(LevelRead, NamesAreAnyUnicodeTextAndEscapesMeanTheSame) {
  json level = ValidLevel();
  level["name"] = "Andalucía";
  level["bases"][0]["name"] = "Cádiz";
  // "/" and "~1" have a meaning in json pointers but are plain text in a name, and must come back
  // unchanged.
  level["bases"][1]["name"] = "東京 / Tōkyō ~1";
  // The team has to follow the renamed base, or its firstBase would name no base and the level
  // would be refused.
  level["teams"][0]["firstBase"] = "Cádiz";
  level["teams"][1]["name"] = "Équipe 🙂";
  const LevelData read = Load(level.dump());
  EXPECT_EQ(read.name, "Andalucía");
  EXPECT_EQ(read.bases[0].name, "Cádiz");
  EXPECT_EQ(read.bases[1].name, "東京 / Tōkyō ~1");
  EXPECT_EQ(read.teams[1].name, "Équipe 🙂");
  EXPECT_EQ(read.teams[0].firstBase, "Cádiz");

  // "C\u00e1diz" is the same name as "Cádiz", however it is written; a byte-order mark
  // before the document is allowed.
  std::string text = Cat("\xEF\xBB\xBF", level.dump());
  // Only the first "Cádiz" is rewritten, so the base's name and the team's firstBase are now
  // spelled in different ways. The level loads only if names are compared after the escapes are
  // decoded. The length is taken from a string because the accented letter has two bytes.
  text.replace(text.find("Cádiz"), std::string("Cádiz").size(), "C\\u00e1diz");
  EXPECT_EQ(Load(text).bases[0].name, "Cádiz");
  json twice = level;
  twice["bases"][2]["name"] = "Cádiz";
  EXPECT_EQ(ErrorFor(twice.dump()),
            "level t.json: /bases/2/name \"Cádiz\" is already used by /bases/0");
  json key = level;
  key["bases"][0]["tropás"] = 1;
  // No known key is close enough to suggest, so the message lists them all; the accented key is
  // shown as it is, not escaped.
  EXPECT_EQ(ErrorFor(key.dump()),
            "level t.json: /bases/0/tropás is not a known key (known: name, position, radius, "
            "Ntropas, MaxTropas, secondsToCount, StoCount, ability)");
}

// ---- robustness -----------------------------------------------------------------------

// Cut and garbled versions of a valid file either load as a sound level or give one line.
TEST(LevelRobustness, TruncatedAndGarbledFilesNeverCrash) {
  json full = ValidLevel();
  full["camera"] = {{"center", {0, 0}}, {"size", 6}, {"zoomOutMin", 1}, {"zoomOutMax", 10}};
  full["teams"][1]["TimeThink"] = 2.0;
  full["bases"][1].update({{"radius", 1.1}, {"Ntropas", 40}, {"MaxTropas", 6000}});
  // A name with a two-byte letter lets the cuts and edits split a character and produce broken
  // UTF-8.
  full["bases"][2]["name"] = "Málaga";
  // Changed together with the base's name, so that the text the variants start from is itself a
  // valid level.
  full["teams"][1]["firstBase"] = "Málaga";
  const std::string text = full.dump(2);
  int loaded = 0, refused = 0;
  // Both outcomes are acceptable, but each has its rule: a loaded variant must hold what
  // ExpectSound asks, and a refused one must give a single clean line. The counters show
  // afterwards that both paths were taken.
  auto check = [&](const std::string& variant, const std::string& context) {
    std::string error;
    std::optional<LevelData> level = ParseLevel(variant, "fuzz.json", error);
    if (level) {
      ++loaded;
      ExpectSound(*level, context);
    } else {
      ++refused;
      ExpectOneLine(error, "fuzz.json", context);
    }
  };
  // Each proper prefix of the text, from the empty one to the text without its last byte.
  for (size_t length = 0; length < text.size(); ++length)
    check(text.substr(0, length), Cat("truncated to ", std::to_string(length)));

  // The fixed seed repeats the same variants on each run with the same standard library, so a
  // failing round can be run again.
  std::mt19937 random(20261222);
  // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest
  // size_t.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  // A literal suffix, so that the NUL and the bytes after it belong to the alphabet too.
  using namespace std::string_literals;
  const std::string alphabet = "{}[]\":,-.0123456789eE \n\\tfnu\x00\xC3\xA1\xFF~/"s;
  for (int round = 0; round < 4000; ++round) {
    // Each round starts again from the valid text and makes one to three edits. More would leave
    // hardly any variant that still loads, and the checks on accepted levels would have little to
    // work on.
    std::string variant = text;
    for (int edits = 1 + int(pick(3)); edits > 0; --edits) {
      const size_t at = pick(variant.size());
      switch (pick(5)) {
        case 0:
          variant[at] = alphabet[pick(alphabet.size())];
          break;
        case 1:
          variant.insert(at, 1, alphabet[pick(alphabet.size())]);
          break;
        case 2:
          // Takes out one to eight bytes; erase stops at the end of the string when fewer remain.
          variant.erase(at, 1 + pick(8));
          break;
        case 3:  // repeats a slice: duplicate keys, objects and array items
          // substr makes a copy before insert changes the string, so the slice may overlap the
          // place it goes to. It is 1 to 40 bytes long, or shorter near the end.
          variant.insert(at, variant.substr(pick(variant.size()), 1 + pick(40)));
          break;
        case 4:  // digits change values, not the shape
          // The cast is needed because isdigit is undefined for negative values, and the bytes of
          // an accented letter are negative where char is signed. The 11 choices are the ten
          // digits and the minus sign, so 40 may become 90 or -0.
          if (std::isdigit(static_cast<unsigned char>(variant[at])))
            variant[at] = "0123456789-"[pick(11)];
          break;
      }
      // The next edit calls pick with the size of the variant, which must not be 0.
      if (variant.empty()) variant = "{";
    }
    check(variant, Cat("round ", std::to_string(round), ": ", variant));
  }
  EXPECT_GT(loaded, 20);  // the garbling does keep some files loadable
  // Guards the other side: the garbling must really damage the text, or the one-line rule would
  // hardly be tested.
  EXPECT_GT(refused, 1000);
  // Deep nesting is refused without exhausting the stack.
  check(Cat("{\"name\": ", std::string(100000, '['), std::string(100000, ']'), "}"), "deep");
}

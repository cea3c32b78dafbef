// Playability warnings on small hand-made maps, the levels folder, loading the campaign
// from it and the level check command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "LevelFixtures.h"
#include "content/LevelFile.h"
#include "platform/storage/Json.h"

using content::PlayabilityWarnings;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// A valid level named `name` whose bases are spread along a line of `spacing`.
std::string LevelText(const std::string& name, float spacing = 4) {
  // Starts from the valid level of three bases, A, B and C, with IA1 starting at C. A spacing of 4
  // keeps neighbours within the reach of 5.5 + 0.8 = 6.3, so the level gives no reach warnings; a
  // spacing of 7 cuts B and C off from A.
  json level = ValidLevel();
  level["name"] = name;
  for (size_t i = 0; i < level["bases"].size(); ++i)
    level["bases"][i]["position"] = {spacing * float(i), 0};
  return level.dump(2);
}

}  // namespace

// ---- playability ------------------------------------------------------------------------

TEST(Playability, AChainOfHopsReachesFarBasesAndExactReachCounts) {
  // 18 units away, beyond any single launch, three hops of 6 (reach 5.5 + 0.8 each).
  EXPECT_THAT(
      PlayabilityWarnings(
          MakeMap({{"A", {0, 0}}, {"B", {6, 0}}, {"C", {12, 0}}, {"D", {18, 0}}}, "A", {"D"}),
          "hops.json"),
      IsEmpty());
  // The reach circle only has to touch the target's body: 6.5 = 5.5 + 1.0, then 6.25 = 5.5
  // + 0.75 (values exact in binary).
  EXPECT_THAT(
      PlayabilityWarnings(
          MakeMap({{"A", {0, 0}}, {"Big", {6.5f, 0}, 1.0f}, {"C", {12.75f, 0}, 0.75f}}, "A", {"C"}),
          "edge.json"),
      IsEmpty());
}

TEST(Playability, UnreachableBasesAndComputerStartsAreNamed) {
  // "Big" is reached thanks to its own radius (6.6 <= 5.5 + 1.2), but from it "Far" is not
  // (6.6 > 5.5 + 0.8): the origin's size does not extend its reach. "Isle" and "Rock" are
  // an island two launches cannot bridge, and IA1 starts there.
  const content::LevelData level = MakeMap({{"Home", {0, 0}},
                                            {"Big", {6.6f, 0}, 1.2f},
                                            {"Far", {13.2f, 0}},
                                            {"Isle", {0, 20}},
                                            {"Rock", {4, 20}},
                                            {"Near", {0, 6}}},
                                           "Home", {"Isle", "Near"});
  // "Near" is 6 from "Home", within 6.3, so neither it nor the second computer team that starts
  // there is named. "Isle" and "Rock" are only 4 apart, but being linked to each other does not
  // help when nothing links them to "Home". Warnings on bases come before those on teams, and
  // /teams/0 is the human team.
  EXPECT_THAT(
      PlayabilityWarnings(level, "Galicia.json"),
      ElementsAre(
          "level Galicia.json: /bases/2 \"Far\" cannot be reached from the human team's first "
          "base \"Home\"",
          "level Galicia.json: /bases/3 \"Isle\" cannot be reached from the human team's first "
          "base \"Home\"",
          "level Galicia.json: /bases/4 \"Rock\" cannot be reached from the human team's first "
          "base \"Home\"",
          "level Galicia.json: /teams/1 \"IA1\" starts at \"Isle\", which cannot be reached from "
          "the human team's first base \"Home\""));
}

TEST(Playability, OverlappingBasesAreNamedButTouchingOnesAreNot) {
  const content::LevelData level = MakeMap({{"A", {0, 0}, 0.75f},
                                            {"B", {1.5f, 0}, 0.75f},  // touches A
                                            {"C", {3.0f, 0}, 1.0f},   // overlaps B
                                            {"D", {2.2f, 0.3f}}},     // overlaps B and C
                                           "A", {"D"});
  // Only a distance smaller than the sum of the radii is an overlap: A and B are 1.5 apart with
  // 0.75 + 0.75, so they just touch. D has the default radius of 0.8; from B it is the root of
  // 0.7² + 0.3², about 0.76, and from C the root of 0.8² + 0.3², about 0.85. A pair is reported
  // once, under the base that comes later in the file.
  EXPECT_THAT(PlayabilityWarnings(level, "o.json"),
              ElementsAre("level o.json: /bases/2 \"C\" overlaps /bases/1 \"B\" (centres 1.5 "
                          "apart, radii 1 + 0.75)",
                          "level o.json: /bases/3 \"D\" overlaps /bases/1 \"B\" (centres 0.76 "
                          "apart, radii 0.8 + 0.75)",
                          "level o.json: /bases/3 \"D\" overlaps /bases/2 \"C\" (centres 0.85 "
                          "apart, radii 0.8 + 1)"));
}

TEST(Playability, ABaseOverlappingManyNamesAFewAndCountsTheRest) {
  const content::LevelData level = MakeMap(
      {{"A", {0, 0}}, {"B", {0, 0}}, {"C", {0, 0}}, {"D", {0, 0}}, {"E", {0, 0}}}, "A", {"B"});
  // The five bases share one point, so each overlaps all those before it. One or two overlaps get
  // a line each, as for B and C. From three on they are joined in a single line that names the
  // first three: D names its 3, E has 4 and ends in "and 1 more".
  EXPECT_THAT(
      PlayabilityWarnings(level, "o.json"),
      ElementsAre(
          "level o.json: /bases/1 \"B\" overlaps /bases/0 \"A\" (centres 0 apart, radii 0.8 + "
          "0.8)",
          "level o.json: /bases/2 \"C\" overlaps /bases/0 \"A\" (centres 0 apart, radii 0.8 + "
          "0.8)",
          "level o.json: /bases/2 \"C\" overlaps /bases/1 \"B\" (centres 0 apart, radii 0.8 + "
          "0.8)",
          "level o.json: /bases/3 \"D\" overlaps 3 bases: /bases/0 \"A\", /bases/1 \"B\", "
          "/bases/2 \"C\"",
          "level o.json: /bases/4 \"E\" overlaps 4 bases: /bases/0 \"A\", /bases/1 \"B\", "
          "/bases/2 \"C\" and 1 more"));
}

TEST(Playability, AMapWithoutAKnownHumanStartSaysSoInsteadOfGuessing) {
  // No base is called "Nowhere", so there is no place to measure reach from. A single warning says
  // so, where naming both A and B as unreachable would mislead.
  content::LevelData level = MakeMap({{"A", {0, 0}}, {"B", {4, 0}}}, "Nowhere", {"B"});
  EXPECT_THAT(PlayabilityWarnings(level, "x.json"),
              ElementsAre("level x.json: /teams has no human team with a known first base to "
                          "reach the bases from"));
}

// ---- the levels folder and the campaign -------------------------------------------------

TEST(CampaignLoad, FindsTheTenLevelsByNameInCampaignOrder) {
  TempDir temp;
  const fs::path& dir = temp.path();
  // The ten levels in files named against campaign order, a level outside the campaign
  // and a file that is not a level.
  auto fill = [&] {
    // The last case below removes the folder itself, so it is created again here. Whatever an
    // earlier case left inside is deleted, which gives each case the same starting point.
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    for (size_t i = 0; i < content::kCampaignLevelNames.size(); ++i) {
      // The numbers run backwards, so that name order is the reverse of campaign order: Andalucía
      // is in z9, Galicia in z8, Europa in z4 and Mundial in z0.
      WriteBytes(dir / Cat("z", std::to_string(9 - i), ".json"),
                 LevelText(std::string(content::kCampaignLevelNames[i])));
    }
    WriteBytes(dir / "a-tutorial.json", LevelText("Tutorial"));
    WriteBytes(dir / "notes.txt", "not a level");
  };
  fill();
  std::string error;
  std::vector<content::LevelData> campaign = content::LoadCampaign(dir, error);
  EXPECT_EQ(error, "");
  std::vector<std::string> names;
  for (const auto& level : campaign) names.push_back(level.name);
  // The order comes from the list of campaign names, not from the files, and neither "Tutorial"
  // nor the text file is among the results.
  EXPECT_THAT(names, ElementsAre("Andalucía", "Galicia", "Catalunya", "España", "America", "Europa",
                                 "Oceanía", "Asia", "Africa", "Mundial"));

  struct Case {
    std::function<void()> change;
    std::string expected;
  };
  // Each change spoils one thing in a freshly filled folder. The second copy of Europa is found in
  // z4.json because b-copy.json comes before it in name order. In the third case z8.json held
  // Galicia: the parse error is reported rather than the missing name, since it tells where to
  // look.
  const Case cases[] = {
      {[&] { fs::remove(dir / "z8.json"); },
       Cat("levels folder ", dir.string(), ": no level is named \"Galicia\"")},
      {[&] { WriteBytes(dir / "b-copy.json", LevelText("Europa")); },
       "level z4.json: /name \"Europa\" is already the name of b-copy.json"},
      {[&] { WriteBytes(dir / "z8.json", "{"); },
       "level z8.json: parse error at line 1, column 2: syntax error while parsing object "
       "key - unexpected end of input; expected string literal"},
      {[&] { fs::remove_all(dir); },
       Cat("levels folder ", dir.string(), ": cannot list it: No such file or directory")},
  };
  for (const Case& c : cases) {
    fill();
    c.change();
    error.clear();
    std::ostringstream skipped;
    // On an error the result is empty, not a campaign with a gap in it.
    EXPECT_THAT(content::LoadCampaign(dir, error, skipped), IsEmpty()) << c.expected;
    EXPECT_EQ(error, c.expected);
  }

  // Another level that does not load is skipped, in one line each.
  fill();
  WriteBytes(dir / "c-broken.json", "{");
  WriteBytes(dir / "c-other.json", R"({"name": "Mi mapa"})");
  error.clear();
  std::ostringstream skipped;
  // Broken files do not stop the campaign as long as the ten names are found elsewhere. The same
  // "{" in z8.json was an error above because it left Galicia without a level.
  EXPECT_THAT(content::LoadCampaign(dir, error, skipped), SizeIs(10));
  EXPECT_EQ(error, "");
  EXPECT_EQ(skipped.str(),
            "level c-broken.json: parse error at line 1, column 2: syntax error while parsing "
            "object key - unexpected end of input; expected string literal; skipped\n"
            "level c-other.json: /bases is missing; skipped\n");
}

// ---- the check command -------------------------------------------------------------------

namespace {

// Runs the command in-process and returns its exit code with the whole report, so that tests can
// compare both at once.
std::pair<int, std::string> Check(const std::vector<std::string>& files) {
  std::ostringstream out;
  int code = content::CheckLevels(files, out);
  return {code, out.str()};
}

// The three lines for a level made with a spacing of 7: B at 7 and C at 14 are both out of reach
// of A, and IA1 starts at C. The tests below count these as 3 warnings per file.
std::string Unreachable(const std::string& file) {
  return Cat(
      "level ", file, ": /bases/1 \"B\" cannot be reached from the human team's first base \"A\"\n",
      "level ", file, ": /bases/2 \"C\" cannot be reached from the human team's first base \"A\"\n",
      "level ", file,
      ": /teams/1 \"IA1\" starts at \"C\", which cannot be reached from the human team's first "
      "base \"A\"\n");
}

}  // namespace

TEST(CheckLevels, ReportsEachFileAndSumsUp) {
  TempDir temp;
  const fs::path& dir = temp.path();
  WriteBytes(dir / "01-andalucia.json", LevelText("Andalucía"));  // prefix and accents match
  WriteBytes(dir / "España.json", LevelText("España"));
  WriteBytes(dir / "galicia.json", LevelText("Catalunya"));
  WriteBytes(dir / "island.json", LevelText("island", 7));  // 7 > 5.5 + 0.8
  WriteBytes(dir / "bad.json", R"({"name": "Bad"})");
  auto path = [&](const char* file) { return (dir / file).string(); };

  // Neither "01-" nor the missing accent in "andalucia" counts as a difference from the level's
  // name.
  EXPECT_EQ(Check({path("01-andalucia.json"), path("España.json")}),
            std::pair(0, std::string("checked 2 level files: 0 errors, 0 warnings\n")));
  // Warnings alone keep the exit code at 0. The sum is 1 for the name that does not match plus 3
  // for the island.
  EXPECT_EQ(
      Check({path("galicia.json"), path("island.json")}),
      std::pair(0,
                Cat("level galicia.json: /name \"Catalunya\" does not match the file name\n",
                    Unreachable("island.json"), "checked 2 level files: 0 errors, 4 warnings\n")));
  // A file that fails does not stop the check: the island after the two bad ones is still
  // reported. One error is enough for exit code 1. Lines start with the bare file name, and the
  // full path appears only where the file could not be read.
  EXPECT_EQ(Check({path("bad.json"), path("none.json"), path("island.json")}),
            std::pair(1, Cat("level bad.json: /bases is missing\n", "level none.json: cannot read ",
                             path("none.json"), ": No such file or directory\n",
                             Unreachable("island.json"),
                             "checked 3 level files: 2 errors, 3 warnings\n")));
}

TEST(CheckLevels, OnlyRegularFilesUpTo8MiBAreRead) {
  TempDir temp;
  const fs::path& dir = temp.path();
  // A FIFO has no contents of a known size and reading one can wait for its writer, so it has to
  // be turned away by its type before a read.
  FifoWithWriter fifo(dir / "fifo");
  WriteBytes(dir / "large.json", "");
  // One byte over the limit, so the test fails if the limit is moved up or compared loosely.
  fs::resize_file(dir / "large.json", engine::kJsonMaxBytes + 1);
  EXPECT_EQ(Check({(dir / "fifo").string(), (dir / "large.json").string()}),
            std::pair(1, std::string("level fifo: is not a regular file\n"
                                     "level large.json: is larger than 8 MiB\n"
                                     "checked 2 level files: 2 errors, 0 warnings\n")));
}

TEST(CheckLevels, ALevelWithoutComputerTeamsLoadsWithAWarning) {
  TempDir temp;
  json level = ValidLevel();
  level["name"] = "Solo";
  // Index 1 is IA1, the only computer team of the valid level. With nobody left to beat the level
  // still loads, hence exit code 0; the sum also shows the singular forms "file" and "warning".
  level["teams"].erase(1);
  WriteBytes(temp.path() / "Solo.json", level.dump());
  EXPECT_EQ(Check({(temp.path() / "Solo.json").string()}),
            std::pair(0, std::string("level Solo.json: /teams has no computer team: the level is "
                                     "won at once\n"
                                     "checked 1 level file: 0 errors, 1 warning\n")));
}

// Eight teams have shapes of their own; a ninth, counted with the human team first
// whatever its place in the file, is told that it shares one.
TEST(CheckLevels, ANinthTeamIsWarnedThatItSharesAShape) {
  TempDir temp;
  json level = ValidLevel();
  level["name"] = "Crowd";
  // Copied before the erase, which shifts the later teams down and would leave a reference to
  // element 0 naming another team.
  json human = level["teams"][0];
  level["teams"].erase(0);
  // Seven more teams join IA1, which makes eight computer teams and nine with the human one. Their
  // bases run from X2 at 12 to X8 at 36, in steps of 4, near enough to hop between, so no reach
  // warnings mix into the report.
  for (int i = 2; i <= 8; ++i) {
    std::string base = Cat("X", std::to_string(i));
    level["bases"].push_back({{"name", base}, {"position", {4 * i + 4, 0}}});
    level["teams"].push_back(
        {{"name", Cat("IA", std::to_string(i))}, {"color", "#FFFFFF"}, {"firstBase", base}});
  }
  level["teams"].push_back(human);  // the human team last in the file, ninth
  WriteBytes(temp.path() / "Crowd.json", level.dump());
  // Shapes are given out with the human team first, then in file order: IA1 takes the second and
  // IA7 the eighth. IA8, at index 7, is the ninth and falls back on the first shape, that of the
  // human team at index 8.
  EXPECT_EQ(Check({(temp.path() / "Crowd.json").string()}),
            std::pair(0, std::string("level Crowd.json: /teams/7 \"IA8\" takes the shape of "
                                     "/teams/8: only 8 teams have a shape of their own\n"
                                     "checked 1 level file: 0 errors, 1 warning\n")));
}

TEST(CheckLevels, TwoThousandBasesOnOnePointGiveAShortReport) {
  TempDir temp;
  json level = ValidLevel();
  level["name"] = "Crowd";
  json& bases = level["bases"];
  while (bases.size() < 2000) bases.push_back({{"name", Cat("X", std::to_string(bases.size()))}});
  // On one point the 2000 bases make 1,999,000 overlapping pairs, which is why the report needs a
  // limit on its lines as well as on the names in a line.
  for (json& base : bases) base["position"] = {0, 0};
  WriteBytes(temp.path() / "Crowd.json", level.dump());
  auto [code, report] = Check({(temp.path() / "Crowd.json").string()});
  EXPECT_EQ(code, 0);
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // B takes one line and C two, then the bases from index 3 to 19 take one each: 1 + 2 + 17 = 20
  // lines.
  ASSERT_EQ(lines.size(), 22u) << "20 overlap lines, the rest counted, the sum";
  // Base 19 overlaps the 19 before it; three are named and 16 counted.
  EXPECT_EQ(lines[19],
            "level Crowd.json: /bases/19 \"X19\" overlaps 19 bases: /bases/0 \"A\", /bases/1 "
            "\"B\", /bases/2 \"C\" and 16 more");
  // Of the 1999 bases that overlap an earlier one, 19 were listed, which leaves 1980. This line
  // counts as a warning too, so the sum is 20 + 1 = 21.
  EXPECT_EQ(lines[20], "level Crowd.json: 1980 more bases overlap others, not listed");
  EXPECT_EQ(lines[21], "checked 1 level file: 0 errors, 21 warnings");
}

TEST(CheckLevels, WithoutFilesChecksTheWholeCampaignFolderInNameOrder) {
  TempDir temp;
  const fs::path dir = temp.path() / "levels";
  fs::create_directories(dir);
  // With no files given, the command looks in the "levels" folder of the assets, so the assets
  // folder is pointed at the temporary one for the length of this test.
  ScopedAssetsDir assets(temp.path().string());
  const char* files[] = {"1-andalucia", "2-galicia", "3-catalunya", "4-espana", "5-america",
                         "6-europa",    "7-oceania", "8-asia",      "9-africa", "10-mundial"};
  for (size_t i = 0; i < 10; ++i) {
    if (i == 7) continue;  // no Asia yet
    // Two islands, to see the order of the files in the report.
    WriteBytes(dir / Cat(files[i], ".json"),
               LevelText(std::string(content::kCampaignLevelNames[i]), i == 1 || i == 9 ? 7 : 4));
  }
  // Names are compared as text, so "10-mundial" comes before "2-galicia". The missing level is an
  // error of the folder and follows the lines of the files; the two islands give 3 warnings each.
  EXPECT_EQ(Check({}),
            std::pair(1, Cat(Unreachable("10-mundial.json"), Unreachable("2-galicia.json"),
                             "levels folder ", dir.string(), ": no level is named \"Asia\"\n",
                             "checked 9 level files: 1 error, 6 warnings\n")));

  WriteBytes(dir / "8-asia.json", LevelText("Asia"));
  // With Asia in place the campaign is whole, and the six warnings left do not change the exit
  // code.
  EXPECT_EQ(Check({}).first, 0);
  WriteBytes(dir / "11-copy.json", LevelText("Europa"));
  // "11-copy" comes before "6-europa" as text, so the copy claims the name first and the error
  // falls on the file that was there before. The copy itself only gets a warning for its file
  // name, which makes 3 + 1 + 3 = 7.
  EXPECT_EQ(
      Check({}),
      std::pair(1,
                Cat(Unreachable("10-mundial.json"),
                    "level 11-copy.json: /name \"Europa\" does not match the file name\n",
                    Unreachable("2-galicia.json"),
                    "level 6-europa.json: /name \"Europa\" is already the name of 11-copy.json\n",
                    "checked 11 level files: 1 error, 7 warnings\n")));
}

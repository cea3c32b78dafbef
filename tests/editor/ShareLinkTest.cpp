/*
 * Turns level JSON into links and back and holds both directions to exact results. Real files and
 * generated levels go through MakeShareLink, then OpenShareLink, and what comes out is compared
 * with what went in. Refusals are tested with levels MakeShareLink turns down, with links built by
 * hand from Deflate and EncodeBase64Url, past its check, and with good links damaged afterwards.
 * Both functions return an empty optional on refusal and put the reason in `error`, which the
 * loops over bad links clear before each call.
 */
#include "editor/ShareLink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "DeflateFixtures.h"
#include "content/LevelFile.h"
#include "editor/Base64Url.h"
#include "editor/Deflate.h"
#include "platform/storage/Json.h"

using editor::MakeShareLink;
using editor::OpenShareLink;
using nlohmann::json;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Holds no '#', so the first one in a link made from it starts the level part, and the link's size
// less this one is that part's length, `#level=` included.
const std::string kPage = "https://example.org/conquista/";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> ShippedLevels() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(content::LevelsDirectory()))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Compares field by field, so a failure names the field that was lost. A failed ASSERT leaves only
// this helper, not the test that called it.
void ExpectSameLevel(const content::LevelData& got, const content::LevelData& want) {
  EXPECT_EQ(got.name, want.name);
  EXPECT_EQ(got.camera.center, want.camera.center);
  EXPECT_EQ(got.camera.size, want.camera.size);
  EXPECT_EQ(got.camera.zoomOutMin, want.camera.zoomOutMin);
  EXPECT_EQ(got.camera.zoomOutMax, want.camera.zoomOutMax);
  // The counts must match first: the loop indexes both vectors up to the size of `want`, and a
  // shorter `got` would be read past its end.
  ASSERT_EQ(got.teams.size(), want.teams.size());
  for (size_t i = 0; i < want.teams.size(); ++i) {
    EXPECT_EQ(got.teams[i].name, want.teams[i].name);
    EXPECT_EQ(got.teams[i].human, want.teams[i].human);
    EXPECT_EQ(got.teams[i].color, want.teams[i].color);
    EXPECT_EQ(got.teams[i].firstBase, want.teams[i].firstBase);
    EXPECT_EQ(got.teams[i].TimeThink, want.teams[i].TimeThink);
  }
  ASSERT_EQ(got.bases.size(), want.bases.size());
  for (size_t i = 0; i < want.bases.size(); ++i) {
    EXPECT_EQ(got.bases[i].name, want.bases[i].name);
    EXPECT_EQ(got.bases[i].position, want.bases[i].position);
    EXPECT_EQ(got.bases[i].radius, want.bases[i].radius);
    EXPECT_EQ(got.bases[i].Ntropas, want.bases[i].Ntropas);
    EXPECT_EQ(got.bases[i].MaxTropas, want.bases[i].MaxTropas);
    EXPECT_EQ(got.bases[i].secondsToCount, want.bases[i].secondsToCount);
    EXPECT_EQ(got.bases[i].StoCount, want.bases[i].StoCount);
  }
}

// A level of `count` bases as a designer would draw it: on a loose grid, four teams, a
// few bases with more troops or a larger cap.
json GeneratedLevel(int count) {
  json level = {
      {"name", "Cuarenta"},
      {"camera", {{"center", {0, 0}}, {"size", 9}, {"zoomOutMin", 4}, {"zoomOutMax", 12}}}};
  const char* colors[] = {"#8C9EFF", "#ED7F58", "#66BB6A", "#FFD54F"};
  for (int team = 0; team < 4; ++team) {
    // firstBase moves on by a quarter of the bases per team: with 40 bases they are Base1, Base11,
    // Base21 and Base31, with 4 they are Base1 to Base4. A count under 4 would divide to 0 and
    // give all four teams Base1.
    json entry = {{"name", team == 0 ? "Jugador1" : "IA" + std::to_string(team)},
                  {"color", colors[team]},
                  {"firstBase", "Base" + std::to_string(team * (count / 4) + 1)}};
    if (team == 0)
      entry["human"] = true;
    else
      entry["TimeThink"] = 2.5 + 0.1 * team;
    level["teams"].push_back(entry);
  }
  for (int i = 1; i <= count; ++i) {
    // Rows of eight, counted from 0 while the names count from 1. Base10 falls in row 1, column 1,
    // at x = -14.5 + 3.5 + 0.3 = -10.7 and y = -8 + 3.8 = -4.2.
    const int row = (i - 1) / 8;
    const int column = (i - 1) % 8;
    json base = {{"name", "Base" + std::to_string(i)},
                 {"position", {-14.5 + 3.5 * column + 0.3 * (i % 3), -8 + 3.8 * row}}};
    if (i % 3 == 0) base["Ntropas"] = 100 + 37 * i;
    if (i % 7 == 0) {
      base["radius"] = 1.1;
      base["MaxTropas"] = 8000;
    }
    level["bases"].push_back(base);
  }
  return level;
}

// A link holding `text` as it is, checked or not.
std::string LinkHolding(const std::string& text) {
  // Skips MakeShareLink and its check, so OpenShareLink can be given texts that MakeShareLink
  // refuses.
  return kPage + "#level=" + editor::EncodeBase64Url(editor::Deflate(text));
}

std::string Fragment(const std::string& link) {
  // The 7 is the length of `#level=`. The link must contain a '#': without one, find returns npos
  // and the sum wraps round to 6.
  return link.substr(link.find('#') + 7);
}

}  // namespace

TEST(ShareLink, EveryShippedLevelOpensAsTheSameLevel) {
  const std::vector<std::filesystem::path> files = ShippedLevels();
  // Without this floor an empty levels folder would let the loop pass with nothing tested.
  ASSERT_GE(files.size(), 10u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = ReadText(file);
    std::string error;
    const std::optional<content::LevelData> want = content::ParseLevel(text, "want", error);
    ASSERT_TRUE(want) << error;
    const std::optional<std::string> link = MakeShareLink(kPage, text, error);
    ASSERT_TRUE(link) << error;
    EXPECT_THAT(*link, StartsWith(kPage + "#level="));
    const std::optional<editor::SharedLevel> opened = OpenShareLink(*link, error);
    ASSERT_TRUE(opened) << error;
    ExpectSameLevel(opened->level, *want);
    // Compared as parsed values, since the link carries compact text and the file may be laid out
    // with spaces and line breaks.
    EXPECT_EQ(json::parse(opened->text), json::parse(text));
    EXPECT_THAT(opened->text, testing::Not(HasSubstr("\n")));
    // zlib opens it too: a link made here opens in any browser's inflater.
    std::optional<std::string> compressed = editor::DecodeBase64Url(Fragment(*link), error);
    ASSERT_TRUE(compressed);
    EXPECT_EQ(ZlibInflate(*compressed), opened->text);
    std::cout << "link length " << file.filename().string() << ": " << link->size() - kPage.size()
              << " (fragment), the file " << text.size() << " bytes\n";
  }
}

TEST(ShareLink, AFortyBaseLevelFitsALink) {
  const std::string text = GeneratedLevel(40).dump(2);
  std::string error;
  const std::optional<std::string> link = MakeShareLink(kPage, text, error);
  ASSERT_TRUE(link) << error;
  const std::optional<editor::SharedLevel> opened = OpenShareLink(*link, error);
  ASSERT_TRUE(opened) << error;
  EXPECT_EQ(opened->level.bases.size(), 40u);
  // Includes the 7 characters of `#level=`. The bound below multiplies instead of dividing, so no
  // remainder is dropped: a fragment of 1000 characters needs more than 3000 bytes of compact
  // text.
  const size_t fragment = link->size() - kPage.size();
  std::cout << "link length, 40 bases: " << fragment << " (fragment), compact JSON "
            << opened->text.size() << " bytes\n";
  RecordProperty("FortyBaseFragmentLength", int(fragment));
  // Compressed and encoded, it takes under a third of the compact text: the block's own
  // codes fit JSON's few letters better than the fixed ones.
  EXPECT_LT(fragment * 3, opened->text.size());
}

// The page address already has a query and an old level. The query must survive, the old fragment
// must go whole, and the part from the '#' on must be enough to open the level.
TEST(ShareLink, TheLinkReplacesThePagesFragmentAndOpensFromTheFragmentAlone) {
  const std::string text = GeneratedLevel(4).dump();
  std::string error;
  const std::optional<std::string> link =
      MakeShareLink("https://example.org/c/?lang=es#level=old", text, error);
  ASSERT_TRUE(link) << error;
  EXPECT_THAT(*link, StartsWith("https://example.org/c/?lang=es#level="));
  EXPECT_THAT(*link, testing::Not(HasSubstr("old")));
  const std::optional<editor::SharedLevel> opened =
      OpenShareLink(link->substr(link->find('#')), error);
  ASSERT_TRUE(opened) << error;
  EXPECT_EQ(opened->level.name, "Cuarenta");
}

TEST(ShareLink, ALevelTheCheckerRefusesGetsNoLink) {
  json level = GeneratedLevel(4);
  level["bases"][1]["radius"] = -1;
  std::string error;
  EXPECT_EQ(MakeShareLink(kPage, level.dump(), error), std::nullopt);
  EXPECT_EQ(error, "level from the link: /bases/1/radius must be > 0, got -1");

  // Valid, but more than a link may unpack to.
  json huge = GeneratedLevel(4);
  // Adds 1996 bases to reach 2000, the most a level may hold, so the count passes and only the
  // size is refused. The names alone take over 1996 * 300 = 598800 bytes, above the limit of
  // 524288; the number at the end of each keeps them distinct.
  for (int i = 5; i <= 2000; ++i)
    huge["bases"].push_back(
        {{"name", std::string(300, 'B') + std::to_string(i)}, {"position", {i % 100, i / 100}}});
  EXPECT_EQ(MakeShareLink(kPage, huge.dump(), error), std::nullopt);
  EXPECT_THAT(error, StartsWith("level from the link: too large for a link: "));
  EXPECT_THAT(error, testing::EndsWith(" bytes of compact JSON, at most 524288"));
}

TEST(ShareLink, DamagedAndHostileLinksAreRefusedWithTheirLine) {
  const std::string good = LinkHolding(GeneratedLevel(4).dump());
  const std::string fragment = Fragment(good);
  std::string error;
  std::string compressed = *editor::DecodeBase64Url(fragment, error);
  std::string wrongBlockType = compressed;
  // In DEFLATE the lowest bit of the first byte marks the last block and the next two give its
  // type; setting both makes the reserved type and leaves the last-block bit alone.
  wrongBlockType[0] = char(wrongBlockType[0] | 0b110);  // BTYPE 3

  json tooManyBases = GeneratedLevel(4);
  for (int i = 5; i <= 2001; ++i)
    tooManyBases["bases"].push_back({{"name", "B" + std::to_string(i)}, {"position", {0, 0}}});
  json hugeTroops = GeneratedLevel(4);
  // A finite double, far beyond the range of any built-in integer type: it parses as JSON, so the
  // refusal has to come from the level's own check.
  hugeTroops["bases"][0]["Ntropas"] = 1e300;
  json farAway = GeneratedLevel(4);
  farAway["bases"][2]["position"] = {1e38, 0};
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  std::string withNaN = GeneratedLevel(4).dump();
  // Edited as text because the JSON library writes a NaN value as null. The 8 is the length of
  // `"size":9`, which dump() without an indent writes with no space.
  withNaN.replace(withNaN.find("\"size\":9"), 8, "\"size\":NaN");

  // The '%' follows 8 good characters, so it is reported as character 9, counted from 1. The row
  // cut by a letter drops (n + 3) % 4 characters of an n-character fragment, which leaves a length
  // of 4k + 1: from 202 it takes 1 and leaves 201. No base64 text has that length, as one spare
  // character holds 6 bits, less than a byte. The bomb is 64 MiB of spaces, 128 times the limit.
  const struct {
    std::string name;
    std::string link;
    std::string error;  // the start of the line
  } cases[] = {
      {"no fragment", kPage, "the link is damaged: it has no #level= part"},
      {"another fragment", kPage + "#lvl=" + fragment,
       "the link is damaged: it has no #level= part"},
      {"upper-case prefix", kPage + "#LEVEL=" + fragment,
       "the link is damaged: it has no #level= part"},
      {"nothing after the prefix", kPage + "#level=", "the link is damaged: it holds no level"},
      {"not base64url", kPage + "#level=" + fragment.substr(0, 8) + "%2B" + fragment.substr(8),
       "the link is damaged: character 9 ('%') is not base64url"},
      {"padded", good + "==", "the link is damaged: character"},
      {"cut by a letter", good.substr(0, good.size() - (fragment.size() + 3) % 4),
       "the link is damaged: its length ("},
      {"cut short",
       kPage + "#level=" + editor::EncodeBase64Url(compressed.substr(0, compressed.size() / 2)),
       "the link is damaged: its data ends early"},
      {"a bit flipped in the block type",
       kPage + "#level=" + editor::EncodeBase64Url(wrongBlockType),
       "the link is damaged: it has a block of unknown type 3"},
      {"bytes after the end", kPage + "#level=" + editor::EncodeBase64Url(compressed + "xyz"),
       "the link is damaged: 3 bytes follow its end"},
      {"a bomb",
       kPage + "#level=" +
           editor::EncodeBase64Url(
               ZlibDeflate(std::string(size_t(64) << 20, ' '), 9, Z_DEFAULT_STRATEGY)),
       "the link is damaged: it unpacks to more than 524288 bytes"},
      {"not JSON", LinkHolding("Hola, amigo"), "level from the link: parse error"},
      {"not a level", LinkHolding("[1, 2, 3]"), "level from the link: "},
      {"empty level", LinkHolding("{}"), "level from the link: "},
      {"deep nesting", LinkHolding(deep), "level from the link: parse error"},
      {"NaN", LinkHolding(withNaN), "level from the link: parse error"},
      {"huge count", LinkHolding(tooManyBases.dump()),
       "level from the link: /bases must hold at most 2000 bases, got 2001"},
      {"huge number", LinkHolding(hugeTroops.dump()), "level from the link: /bases/0/Ntropas"},
      {"far away", LinkHolding(farAway.dump()), "level from the link: /bases/2/position"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A message left by the row before could otherwise pass for this one's.
    error.clear();
    EXPECT_EQ(OpenShareLink(c.link, error), std::nullopt);
    EXPECT_THAT(error, StartsWith(c.error));
    EXPECT_THAT(error, testing::Not(HasSubstr("\n")));
  }
}

TEST(ShareLink, EveryFlippedBitIsRefusedOrOpensACheckedLevel) {
  std::string error;
  const std::string compressed =
      *editor::DecodeBase64Url(Fragment(LinkHolding(GeneratedLevel(4).dump())), error);
  int refused = 0;
  for (size_t bit = 0; bit < compressed.size() * 8; ++bit) {
    std::string flipped = compressed;
    // Bits count from the lowest of each byte: bit 13 is bit 5 of byte 1. The XOR works on a fresh
    // copy, so each link differs from the good one in a single bit.
    flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
    error.clear();
    const std::optional<editor::SharedLevel> opened =
        OpenShareLink(kPage + "#level=" + editor::EncodeBase64Url(flipped), error);
    if (opened) {
      // Raw DEFLATE has no checksum: a flip inside a name or a number can make another
      // level, which the checker then vouches for.
      std::string again;
      EXPECT_TRUE(content::ParseLevel(opened->text, "again", again)) << again;
      continue;
    }
    ++refused;
    EXPECT_THAT(error, testing::AnyOf(StartsWith("the link is damaged: "),
                                      StartsWith("level from the link: ")));
  }
  // With no flip refused, the check on the message would never have run.
  EXPECT_GT(refused, 0);
}

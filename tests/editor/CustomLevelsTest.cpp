// The custom levels' folder: levels written, listed, read and deleted by their names, with
// file names that never reach outside, and damaged files kept aside rather than trusted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "editor/CustomLevels.h"
#include "platform/Log.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;
using editor::CustomLevels;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

namespace {

// The name is pasted into the JSON unescaped, so a quote or backslash in it would break the text.
// The troops go to the second base, which tests read back as bases[1].
std::string LevelNamed(const std::string& name, int troops = 20) {
  return R"({"name": ")" + name + R"(",
  "teams": [
    {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "B1"},
    {"name": "IA1", "color": "#E69F00", "firstBase": "B2", "TimeThink": 3}
  ],
  "bases": [
    {"name": "B1", "position": [-4, 0]},
    {"name": "B2", "position": [4, 0], "Ntropas": )" +
         std::to_string(troops) + R"(}
  ]
})";
}

// Each test works in its own randomly named folder, which the fixture does not create. Removing it
// at the end is harmless even if the test never wrote anything.
class CustomLevelsTest : public testing::Test {
 protected:
  CustomLevelsTest() { log_.SetEcho(false); }
  void TearDown() override { fs::remove_all(data_); }

  const fs::path data_ =
      fs::temp_directory_path() / ("conquista-custom-" + std::to_string(std::random_device{}()));
  engine::Log log_;
  // Must stay below the log and the path, since members are built in declaration order and this
  // one is constructed from both.
  CustomLevels levels_{log_, data_};
  std::vector<std::string> problems_;
};

TEST_F(CustomLevelsTest, AWrittenLevelIsListedReadReplacedByNameAndDeleted) {
  std::string error;
  // A folder that does not exist yet counts as an empty list, not as a problem.
  EXPECT_THAT(levels_.List(problems_), testing::IsEmpty()) << "no folder yet";
  ASSERT_EQ(levels_.Write(LevelNamed("Isla"), "the editor", error), "Isla.json") << error;
  // The literal is split because a hex escape takes as many hex digits as follow: joined, the "a"
  // would be read as part of \xAD.
  ASSERT_EQ(levels_.Write(LevelNamed("Andaluc\xC3\xAD"
                                     "a mía"),
                          "the editor", error),
            "Andaluc\xC3\xAD"
            "a mía.json")
      << error;
  EXPECT_TRUE(fs::exists(data_ / "levels" / "Isla.json"));
  // Written second but listed first, so the order comes from the names.
  EXPECT_THAT(levels_.List(problems_), ElementsAre(Field(&CustomLevels::Entry::name,
                                                         "Andaluc\xC3\xAD"
                                                         "a mía"),
                                                   Field(&CustomLevels::Entry::name, "Isla")));

  // The same name again replaces its file.
  ASSERT_EQ(levels_.Write(LevelNamed("Isla", 35), "the editor", error), "Isla.json") << error;
  std::optional<content::LevelData> read = levels_.Read("Isla.json", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->name, "Isla");
  ASSERT_EQ(read->bases.size(), 2u);
  // The value 35, not the default 20, shows that the second text replaced the first.
  EXPECT_EQ(read->bases[1].Ntropas, 35);

  ASSERT_TRUE(levels_.Delete("Isla.json", error)) << error;
  EXPECT_FALSE(levels_.Read("Isla.json", error));
  EXPECT_THAT(error, HasSubstr("no such custom level"));
  EXPECT_EQ(levels_.List(problems_).size(), 1u);
  EXPECT_THAT(problems_, testing::IsEmpty());
}

TEST_F(CustomLevelsTest, HostileNamesGiveFilesInsideTheFolderOnly) {
  struct Case {
    std::string name;
    std::string file;
  };
  // Separators, reserved characters and control characters become underscores, and so does a
  // leading dot: ".." gives "_." and then the extension. An empty name falls back to "level". The
  // stem is limited to 64 bytes, so 63 letters plus a two-byte one, 65 in all, are cut to 63
  // rather than through the middle of a character.
  const Case cases[] = {
      {"../../SaveFile", "_._.._SaveFile.json"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.json"},
      {".", "_.json"},
      {"..", "_..json"},
      {"", "level.json"},
      {"line\nbreak\x7F", "line_break_.json"},
      {std::string(80, 'x'), std::string(64, 'x') + ".json"},
      // Cut before a two-byte letter that would straddle the limit.
      {std::string(63, 'x') + "\xC3\xAD", std::string(63, 'x') + ".json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = CustomLevels::FileNameFor(c.name);
    EXPECT_EQ(file, c.file);
    // The storage layer has its own rule for file names, and every generated name must pass it
    // too.
    EXPECT_NO_THROW(engine::Storage::CheckFileName(file));
  }
  std::string error;
  std::optional<std::string> file = levels_.Write(LevelNamed("../../SaveFile"), "a link", error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(fs::exists(data_ / "levels" / *file));
  EXPECT_FALSE(fs::exists(data_ / "SaveFile.json"));
  EXPECT_FALSE(fs::exists(data_.parent_path() / "SaveFile.json"));

  // Nor can a file name given to read or delete step out.
  std::ofstream(data_ / "SaveFile.json") << "{}";
  // The first path names a file that really exists beside the levels folder, so the refusal must
  // come from the name check and not from a failed lookup.
  for (const char* outside : {"../SaveFile.json", "..", "", "levels/../../SaveFile.json"}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(levels_.Read(outside, error));
    EXPECT_THAT(error, HasSubstr("is not a file name"));
    EXPECT_FALSE(levels_.Delete(outside, error));
  }
  EXPECT_TRUE(fs::exists(data_ / "SaveFile.json"));
}

TEST_F(CustomLevelsTest, TwoNamesOfOneFileNameKeepTheirOwnFiles) {
  std::string error;
  // All three names map to a_b.json. The name stored inside a file decides whose it is, so a_b
  // moves on to -2 and a:b to -3, and writing a_b again finds and replaces -2.
  EXPECT_EQ(levels_.Write(LevelNamed("a/b"), "the editor", error), "a_b.json") << error;
  EXPECT_EQ(levels_.Write(LevelNamed("a_b"), "the editor", error), "a_b-2.json") << error;
  EXPECT_EQ(levels_.Write(LevelNamed("a:b"), "the editor", error), "a_b-3.json") << error;
  EXPECT_EQ(levels_.Write(LevelNamed("a_b", 40), "the editor", error), "a_b-2.json") << error;
  std::vector<CustomLevels::Entry> listed = levels_.List(problems_);
  ASSERT_EQ(listed.size(), 3u);
  // In byte order '/' comes before ':' and '_', so a/b heads the list.
  EXPECT_EQ(listed[0].name, "a/b");
  EXPECT_EQ(listed[0].file, "a_b.json");
}

TEST_F(CustomLevelsTest, ABadTextIsRefusedWithTheCheckersLineAndNothingWritten) {
  // The last case is well-formed and 2000000000 still fits a 32-bit int, so it is the range check
  // that refuses it. The path in the message counts bases from 0.
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "level a link: "},
      {R"({"name": "X"})", "level a link: /"},
      {LevelNamed("Huge", 2000000000), "level a link: /bases/1/Ntropas"},
  };
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(levels_.Write(text, "a link", error));
    EXPECT_THAT(error, testing::StartsWith(line));
  }
  // The text is checked before anything touches the disk, so not even the folder is made.
  EXPECT_FALSE(fs::exists(data_ / "levels"));
}

TEST_F(CustomLevelsTest, ADamagedFileIsKeptAsideAndTheOthersStillList) {
  std::string error;
  ASSERT_TRUE(levels_.Write(LevelNamed("Good"), "the editor", error)) << error;
  const std::pair<const char*, const char*> damaged[] = {
      {"Broken.json", "{\"name\": "},
      {"Nested.json", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]"},
      {"Empty.json", ""},
  };
  for (const auto& [file, text] : damaged) std::ofstream(data_ / "levels" / file) << text;
  // A file without the .json extension is neither listed nor reported nor renamed, which is why
  // three problems are expected below and not four.
  std::ofstream(data_ / "levels" / "notes.txt") << "not a level";
  EXPECT_THAT(levels_.List(problems_), ElementsAre(Field(&CustomLevels::Entry::file, "Good.json")));
  ASSERT_EQ(problems_.size(), 3u);
  for (const auto& [file, text] : damaged) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(fs::exists(data_ / "levels" / file));
    EXPECT_TRUE(fs::exists(data_ / "levels" / (std::string(file) + ".bad")));
    EXPECT_TRUE(log_.Contains(std::string("level ") + file + ": "));
  }
  EXPECT_THAT(problems_[0], HasSubstr("; kept aside as "));
  // Emptied so that only what the second listing reports is counted.
  problems_.clear();
  EXPECT_EQ(levels_.List(problems_).size(), 1u);
  EXPECT_THAT(problems_, testing::IsEmpty()) << "kept-aside files are not met again";
}

}  // namespace

// The progress file: the save, the records and the preferences carried out of one data
// folder and into another, each part checked by its own reader before anything is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "campaign/LevelRecords.h"
#include "campaign/ProgressFile.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StorageFixtures.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

using game::ProgressFile;
using game::ProgressParts;

namespace {

constexpr const char* kSave = R"({"Progress":"Galicia"})";
constexpr const char* kRecords =
    R"({"Andalucía":{"completed":true,"bestSeconds":83.25},"Galicia":{"completed":true}})";
constexpr const char* kPreferences = R"({"Effects":-80.0,"Language":3.0,"Music":-12.5})";

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : ListDirectory(folder)) files[name] = ReadBytes(folder / name);
  return files;
}

class ProgressFileTest : public ::testing::Test {
 protected:
  ProgressFileTest() {
    log.SetEcho(false);
    from.SetDataDirectory(played.path());
    to.SetDataDirectory(fresh.path());
  }

  // A player's folder with all three files written.
  void Play() {
    WriteBytes(played.path() / game::TheManager::kSaveFile, kSave);
    WriteBytes(played.path() / game::LevelRecords::kFile, kRecords);
    WriteBytes(played.path() / std::string(engine::Preferences::kFileName), kPreferences);
  }
  std::string Exported() { return ProgressFile::Text(ProgressFile::Read(from)); }

  engine::Log log;
  TempDir played, fresh;
  engine::Storage from{log}, to{log};
};

}  // namespace

TEST_F(ProgressFileTest, ExportedProgressImportsIntoAnotherFolderByteForByte) {
  Play();
  const std::string text = Exported();
  EXPECT_EQ(nlohmann::json::parse(text)["format"], "conquista-progress");
  EXPECT_EQ(nlohmann::json::parse(text)["version"], 1);
  ProgressParts parts;
  ASSERT_EQ(ProgressFile::Check(text, parts), std::nullopt);
  ProgressFile::Write(to, parts);
  EXPECT_EQ(Contents(fresh.path()), Contents(played.path()));
}

// A folder that never won a level nor moved a slider exports what the game would read in it,
// and that file imports as such a folder.
TEST_F(ProgressFileTest, AFolderNotWrittenYetExportsAsTheGameReadsIt) {
  const std::string text = Exported();
  ProgressParts parts;
  ASSERT_EQ(ProgressFile::Check(text, parts), std::nullopt);
  EXPECT_EQ(game::TheManager::DecodeSave(parts.save), "Tutorial");
  EXPECT_EQ(parts.records, "{}");
  EXPECT_EQ(parts.preferences, "{}");
  EXPECT_TRUE(ListDirectory(played.path()).empty()) << "exporting writes nothing";
}

// Each bad file is refused with what is wrong in it, by part and field; the parts given back
// stay as they were.
TEST_F(ProgressFileTest, BadFilesAreRefusedSayingWhatIsWrong) {
  Play();
  const nlohmann::json good = nlohmann::json::parse(Exported());
  auto with = [&](const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json file = good;
    change(file);
    return file.dump();
  };
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } kBad[] = {
      {"not JSON", R"({"format":)", "not JSON: parse error"},
      {"not an object", "[1,2]", "not a JSON object"},
      {"a replay", R"({"level":"Galicia","frames":[]})",
       "\"format\" must be \"conquista-progress\""},
      {"another format", with([](auto& f) { f["format"] = "savegame"; }), "\"format\" must be"},
      {"no version", with([](auto& f) { f.erase("version"); }),
       "\"version\" must be a whole number"},
      {"a later version", with([](auto& f) { f["version"] = 2; }), "version 2 is not known here"},
      {"a member of no part", with([](auto& f) { f["ads.json"] = "{}"; }),
       "\"ads.json\" is not part of a progress file"},
      {"a part missing", with([](auto& f) { f.erase("Records.json"); }),
       "\"Records.json\" is missing"},
      {"a part that is no text", with([](auto& f) {
         f["SaveFile.json"] = nlohmann::json{{"Progress", "Asia"}};
       }),
       "\"SaveFile.json\" must be the file's text"},
      {"a damaged save", with([](auto& f) { f["SaveFile.json"] = R"({"Progress":3})"; }),
       "SaveFile.json: \"Progress\" is not a text"},
      {"a save that is no JSON", with([](auto& f) { f["SaveFile.json"] = "Galicia"; }),
       "SaveFile.json: not JSON"},
      {"a damaged record", with([](auto& f) { f["Records.json"] = R"({"Asia":{"completed":1}})"; }),
       "Records.json: /Asia/completed must be true or false"},
      {"a record of over a day",
       with([](auto& f) { f["Records.json"] = R"({"Asia":{"bestSeconds":1e9}})"; }),
       "Records.json: /Asia/bestSeconds must be a number of seconds"},
      {"a damaged preference", with([](auto& f) { f["preferences.json"] = R"({"Music":"loud"})"; }),
       "preferences.json: \"Music\" is string, expected a number"},
      {"a key given twice", R"({"format":"conquista-progress","format":"x"})",
       "/format is given twice"},
      {"too big", std::string(ProgressFile::kMostBytes + 1, ' '), "bytes or more"},
  };
  for (const auto& bad : kBad) {
    SCOPED_TRACE(bad.name);
    ProgressParts parts{"save", "records", "preferences"};
    std::optional<std::string> fault = ProgressFile::Check(bad.text, parts);
    ASSERT_TRUE(fault.has_value());
    EXPECT_THAT(*fault, ::testing::HasSubstr(bad.says));
    EXPECT_EQ(parts.save + parts.records + parts.preferences, "saverecordspreferences");
  }
}

// A write that fails half way puts back the files it had replaced.
TEST_F(ProgressFileTest, AFailedWritePutsBackWhatItReplaced) {
  Play();
  ProgressParts parts;
  ASSERT_EQ(ProgressFile::Check(Exported(), parts), std::nullopt);
  WriteBytes(fresh.path() / game::LevelRecords::kFile, "{}");
  WriteBytes(fresh.path() / std::string(engine::Preferences::kFileName), "{}");
  // The save's name taken by a folder: its rename fails, after the other two were written.
  fs::create_directories(fresh.path() / game::TheManager::kSaveFile / "inside");
  EXPECT_ANY_THROW(ProgressFile::Write(to, parts));
  EXPECT_EQ(ReadBytes(fresh.path() / game::LevelRecords::kFile), "{}");
  EXPECT_EQ(ReadBytes(fresh.path() / std::string(engine::Preferences::kFileName)), "{}");
}

// On the player's own folders the preferences live among the settings: exported from there
// (or from the data folder an older game left them in) and imported there.
TEST(ProgressFileSettings, ThePreferencesTravelFromAndToTheSettingsFolder) {
  engine::Log log;
  log.SetEcho(false);
  TempDir home;
  const fs::path data = home.path() / "share" / "conquista";
  const fs::path settings = home.path() / "config" / "conquista";
  auto player = [&](const fs::path& root) {
    return FakeEnvironment({{"XDG_DATA_HOME", (root / "share").string()},
                            {"XDG_CONFIG_HOME", (root / "config").string()}});
  };
  fs::create_directories(data);
  WriteBytes(data / game::TheManager::kSaveFile, kSave);
  WriteBytes(data / std::string(engine::Preferences::kFileName), kPreferences);  // an older game's
  engine::FileSystem files;
  engine::Storage from(log, files, player(home.path()));
  const ProgressParts parts = ProgressFile::Read(from);
  EXPECT_EQ(parts.preferences, kPreferences);

  TempDir other;
  engine::Storage to(log, files, player(other.path()));
  ProgressFile::Write(to, parts);
  EXPECT_EQ(Contents(other.path() / "config" / "conquista"),
            (std::map<std::string, std::string>{{"preferences.json", kPreferences}}));
  EXPECT_EQ(Contents(other.path() / "share" / "conquista"),
            (std::map<std::string, std::string>{{"Records.json", "{}"}, {"SaveFile.json", kSave}}));
}

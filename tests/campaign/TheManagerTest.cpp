// The campaign manager: the save file, the level order, unlocking and level switching.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "campaign/TheManager.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"

using engine::GameObject;
using game::TheManager;
using ::testing::ElementsAre;

namespace {

// Tests here run the manager in a real scene whose storage points at a temporary folder, then
// compare the progress in memory, the bytes of the save file and the exact log lines. A save the
// manager should find must be written before Start, because Start runs one frame and the load, or
// the default save, is done by the time it returns. Log lines pile up in the scene, so tests clear
// them before the part they check. Loops that start a manager in each round destroy the holder and
// the menu before the next one. Levels are inactive template objects that the manager gets by
// pointer.
class TheManagerTest : public ::testing::Test {
 protected:
  // The random suffix keeps runs at the same moment from sharing a save. The storage must know the
  // folder before the first frame, since that is when the manager looks for its file.
  TheManagerTest() {
    folder = fs::temp_directory_path() /
             ("conquista-campaign-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder);
  }
  // This body runs before the members are destroyed, so the folder goes while the scene still
  // exists.
  ~TheManagerTest() override { fs::remove_all(folder); }

  // Replaces the whole file. Binary mode keeps newlines and raw bytes as given, and the unnamed
  // stream closes at the end of the statement, so the bytes are there for the next call.
  void WriteSave(const std::string& text, const char* name = TheManager::kSaveFile) {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so an empty result does not prove that
  // the file exists; the directory listings do that.
  std::string ReadFile(const char* name = TheManager::kSaveFile) {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Returns copies, which stay usable after the scene's log is cleared.
  std::vector<std::string> Log() {
    return {scene.log().lines().begin(), scene.log().lines().end()};
  }
  // The manager on "TheManager", started as a run starts it.
  TheManager& Start() {
    GameObject& holder = scene.CreateObject("TheManager");
    auto& manager = holder.AddComponent<TheManager>();
    menu = &scene.CreateObject("Menu");
    // The menu must be in place before the first frame. Each call overwrites the fixture's
    // pointer, so it refers to the menu of the latest start.
    manager._MenuInicial = menu;
    scene.Frame(0.01f);
    return manager;
  }
  // The level is switched off like a stored original: the manager plays a clone and the template
  // itself stays inactive.
  GameObject& Template(const std::string& name) {
    GameObject& level = scene.CreateObject(name);
    level.SetActive(false);
    return level;
  }

  fs::path folder;
  // Declared before the scene and so destroyed after it, because a test may hand it to the scene's
  // storage.
  FaultyFileSystem files;
  engine::Scene scene;
  GameObject* menu = nullptr;
};

}  // namespace

TEST_F(TheManagerTest, FirstStartWritesTheDefaultProgress) {
  TheManager& manager = Start();
  EXPECT_EQ(manager.Progress(), "Tutorial");
  EXPECT_EQ(ReadFile(), R"({"Progress":"Tutorial"})");
  // One line only: without a file there is nothing to load, so no "Cargado" line comes before the
  // save.
  EXPECT_THAT(Log(), ElementsAre("Guardado - Tutorial"));
  EXPECT_THAT(ListDirectory(folder), ElementsAre(TheManager::kSaveFile)) << "no backup";
}

TEST_F(TheManagerTest, SavedProgressLoadsInEitherUtf8Form) {
  // The same name is written once as the raw bytes C3 AD and once as the JSON escape for U+00ED;
  // both must load as the raw bytes. The literals are split before the last "a" because it is a
  // hex digit and would be read as part of the \xAD escape.
  for (const char* text : {"{\"Progress\":\"Andaluc\xC3\xAD"
                           "a\"}",
                           " {\n \"Progress\" : \"Andaluc\\u00eda\" }\n"}) {
    WriteSave(text);
    TheManager& manager = Start();
    EXPECT_EQ(manager.Progress(),
              "Andaluc\xC3\xAD"
              "a");
    EXPECT_EQ(Log().back(),
              "Cargado - Andaluc\xC3\xAD"
              "a");
    EXPECT_EQ(ReadFile(), text) << "a good file is left as it is";
    // The old holder must be gone before the next round, or a lookup by name could return it
    // instead of the new one.
    scene.Destroy(*scene.Find("TheManager"));
    scene.Destroy(*menu);
    scene.Frame(0.01f);
    scene.log().Clear();
  }
}

TEST_F(TheManagerTest, DamagedSavesAreKeptAsideTheNewestFiveAndReplaced) {
  // The .bak file is outside the backup numbering: it must neither count towards the five nor be
  // removed.
  WriteSave("an older version's backup", "SaveFile.json.bak");
  // One text for each kind of damage: cut short, an array, a number as the progress, a bare null,
  // an empty file and text that is not JSON. The saves are not cleared between rounds, so the
  // backups add up.
  const char* damaged[] = {"{\"Progress\":",  "[\"Galicia\"]", "{\"Progress\":3}", "null", "",
                           "Progress=Galicia"};
  std::vector<std::string> backups;
  for (const char* text : damaged) {
    WriteSave(text);
    TheManager& manager = Start();
    EXPECT_EQ(manager.Progress(), "Tutorial") << text;
    EXPECT_EQ(ReadFile(), R"({"Progress":"Tutorial"})") << text;
    // The first backup has no number and the second is number 2: with one name already in the
    // list, 1 + 1 gives ".bad.2". Numbers go on rising after the oldest is dropped, so the sixth
    // is ".bad.6" and does not reuse the free name.
    backups.push_back(backups.empty() ? "SaveFile.json.bad"
                                      : "SaveFile.json.bad." + std::to_string(backups.size() + 1));
    EXPECT_EQ(ReadFile(backups.back().c_str()), text) << "the old bytes survive";
    const std::vector<std::string> log = Log();
    // The current name is already in the list, so rounds one to five expect two lines and round
    // six expects three. The extra line comes first, which is why the checks below count from the
    // end.
    ASSERT_EQ(log.size(), backups.size() > 5 ? 3u : 2u) << "the sixth drops the oldest: " << text;
    EXPECT_THAT(log[log.size() - 2], ::testing::StartsWith("Partida da\xC3\xB1"
                                                           "ada guardada en " +
                                                           backups.back() + " - "));
    EXPECT_EQ(log.back(), "Guardado - Tutorial");
    scene.Destroy(*scene.Find("TheManager"));
    scene.Destroy(*menu);
    scene.Frame(0.01f);
    scene.log().Clear();
  }
  EXPECT_THAT(ListDirectory(folder),
              ElementsAre("SaveFile.json", "SaveFile.json.bad.2", "SaveFile.json.bad.3",
                          "SaveFile.json.bad.4", "SaveFile.json.bad.5", "SaveFile.json.bad.6",
                          "SaveFile.json.bak"))
      << "only the oldest of six goes";
  // Starts at 1 because the first backup is the one dropped; index 1 is ".bad.2" and must still
  // hold the second damaged text.
  for (size_t i = 1; i < backups.size(); ++i)
    EXPECT_EQ(ReadFile(backups[i].c_str()), damaged[i]) << backups[i];
  EXPECT_EQ(ReadFile("SaveFile.json.bak"), "an older version's backup");
}

// The parser quotes the file's raw bytes; the line stays one line of valid UTF-8.
TEST_F(TheManagerTest, ASaveWithAKeyGivenTwiceOrRawBytesIsDamagedInOneLine) {
  // A repeated key is damage even though both values are strings. In the second text the quote is
  // column 1 and the byte FF, which cannot occur in UTF-8, is column 2, where the parser stops.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Progress":"Galicia","Progress":"Asia"})", "/Progress is given twice"},
      {"\"\xff\n", "not JSON: parse error at line 1, column 2"},
  };
  for (const auto& [text, reason] : cases) {
    WriteSave(text);
    EXPECT_EQ(Start().Progress(), "Tutorial") << text;
    EXPECT_EQ(ReadFile("SaveFile.json.bad"), text);
    const std::vector<std::string> log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log[0], ::testing::StartsWith("Partida da\xC3\xB1"
                                              "ada guardada en SaveFile.json.bad - " +
                                              reason));
    EXPECT_TRUE(engine::IsValidUtf8(log[0])) << log[0];
    EXPECT_EQ(log[0].find('\n'), std::string::npos) << log[0];
    scene.Destroy(*scene.Find("TheManager"));
    scene.Destroy(*menu);
    scene.Frame(0.01f);
    scene.log().Clear();
    // With this name free again, the next round's backup is also plain ".bad" and not ".bad.2".
    fs::remove(folder / "SaveFile.json.bad");
  }
}

TEST_F(TheManagerTest, AnUnreadableSaveIsKeptAsideNotOverwritten) {
  // The failing file system must be in place before Start, which does the load. Only the read step
  // is set to fail, so keeping the old file aside and writing the new one still go through.
  scene.storage().SetFileSystem(files);
  files.failStep = "read";
  files.failure = std::make_error_code(std::errc::permission_denied);
  WriteSave(R"({"Progress":"Galicia"})");
  TheManager& manager = Start();
  EXPECT_EQ(manager.Progress(), "Tutorial");
  // ReadFile opens the file directly and not through the scene's storage, so the injected failure
  // does not affect it.
  EXPECT_EQ(ReadFile("SaveFile.json.bad"), R"({"Progress":"Galicia"})");
  EXPECT_EQ(ReadFile(), R"({"Progress":"Tutorial"})");
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_THAT(Log()[0], ::testing::StartsWith("Partida da\xC3\xB1"
                                              "ada guardada en SaveFile.json.bad - "));
  EXPECT_THAT(Log()[0], ::testing::HasSubstr(files.failure.message()));
}

TEST_F(TheManagerTest, ASaveThatIsNotARegularFileIsKeptAsideAndReplaced) {
  // A fifo has the save's name but no stored content, and reading one can block, so it has to be
  // told apart by its type.
  FifoWithWriter fifo(folder / TheManager::kSaveFile);
  TheManager& manager = Start();
  EXPECT_EQ(manager.Progress(), "Tutorial");
  EXPECT_EQ(ReadFile(), R"({"Progress":"Tutorial"})");
  // The fifo itself now bears the backup name, which leaves the save's name free for a regular
  // file.
  EXPECT_TRUE(fs::is_fifo(folder / "SaveFile.json.bad"));
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_THAT(Log()[0], ::testing::StartsWith("Partida da\xC3\xB1"
                                              "ada guardada en SaveFile.json.bad - "));
  EXPECT_THAT(Log()[0], ::testing::HasSubstr("is not a regular file"));
  EXPECT_THAT(Log()[0], ::testing::HasSubstr((folder / TheManager::kSaveFile).string()));
  EXPECT_EQ(Log()[1], "Guardado - Tutorial");
}

// An object without the key is not damage, unlike one whose progress has the wrong type: it loads
// as an empty name, with no backup and no new save, and an empty name counts as level 0.
TEST_F(TheManagerTest, RecordWithoutProgressLoadsAsEmpty) {
  WriteSave(R"({"Other":"x"})");
  TheManager& manager = Start();
  EXPECT_EQ(manager.Progress(), "");
  EXPECT_THAT(Log(), ElementsAre("Cargado - "));
  EXPECT_EQ(manager.LevelOf(manager.Progress()), 0);
}

TEST_F(TheManagerTest, LevelOfMatchesExactlyAndLogsOnlyWhenFound) {
  TheManager& manager = Start();
  scene.log().Clear();
  EXPECT_EQ(manager.LevelOf("Mundial"), 10);
  EXPECT_EQ(manager.LevelOf("galicia"), 0);
  EXPECT_EQ(manager.LevelOf(""), 0);
  EXPECT_EQ(manager.LevelOf("Tutorial"), 0);
  // Four calls leave two lines. Level 0 is the answer both for "Tutorial" and for a name not in
  // the list, and only the log tells them apart.
  EXPECT_THAT(Log(), ElementsAre("10", "0"));
}

TEST_F(TheManagerTest, VictorySavesOnlyALevelFurtherOn) {
  struct Case {
    std::string progress, won;
    bool saved;
  };
  // A save needs a strictly higher level number than the progress. Galicia is 2, so winning it
  // again saves nothing, while Catalunya, 3, may skip past it. Unknown names count as 0: "galicia"
  // does not beat Tutorial, also 0, but Galicia beats "Somewhere".
  const Case cases[] = {{"Andaluc\xC3\xAD"
                         "a",
                         "Galicia", true},
                        {"Galicia", "Galicia", false},
                        {"Andaluc\xC3\xAD"
                         "a",
                         "Catalunya", true},
                        {"Galicia", "Tutorial", false},
                        {"Mundial", "Africa", false},
                        {"Tutorial", "galicia", false},
                        {"Somewhere", "Galicia", true}};
  TheManager& manager = Start();
  for (const Case& c : cases) {
    manager.Progress(c.progress);
    // The marker goes in after the progress is set and is not a valid save, so any write by
    // SaveData shows, even one of the same progress.
    WriteSave("untouched");
    manager.LevelLoaded(&Template(c.won));
    manager.SaveData();
    EXPECT_EQ(manager.Progress(), c.saved ? c.won : c.progress) << c.won;
    EXPECT_EQ(ReadFile(), c.saved ? "{\"Progress\":\"" + c.won + "\"}" : "untouched") << c.won;
  }
}

TEST_F(TheManagerTest, SaveDataLogsItsReasoning) {
  TheManager& manager = Start();
  scene.log().Clear();
  manager.Progress("Galicia");
  manager.LevelLoaded(&Template("Galicia"));
  manager.SaveData();
  manager.LevelLoaded(&Template("Catalunya"));
  manager.SaveData();
  // LevelOf logs each number it finds, so the lines count the lookups: four for the refused save,
  // whose message holds both numbers, and two for the granted one, the loaded level before the
  // progress.
  EXPECT_THAT(Log(), ElementsAre("2", "2", "2", "2",
                                 "Save no concedido - Nivel cargado : 2 - Nivel de progreso : 2",
                                 "3", "2", "Save concedido", "Guardado - Catalunya"));
}

TEST_F(TheManagerTest, DeleteProgressAlwaysWrites) {
  TheManager& manager = Start();
  scene.log().Clear();
  // The progress is already "Tutorial" here, yet it is written again. Setting "Asia" afterwards
  // changes memory only and adds no line.
  manager.DeleteProgress();
  manager.Progress("Asia");
  manager.DeleteProgress();
  EXPECT_THAT(Log(), ElementsAre("Guardado - Tutorial", "Guardado - Tutorial"));
  EXPECT_EQ(ReadFile(), R"({"Progress":"Tutorial"})");
}

TEST_F(TheManagerTest, CleanTropsRemovesPacketsOnly) {
  TheManager& manager = Start();
  for (int i = 0; i < 3; ++i) scene.CreateObject("packet").SetTag("Trop");
  scene.CreateObject("base").SetTag("pentagonos");
  manager.CleanTrops();
  // The objects are counted after a frame, which gives the removals time to take effect.
  scene.Frame(0.01f);
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Trop").empty());
  EXPECT_EQ(scene.FindGameObjectsWithTag("pentagonos").size(), 1u);
  manager.CleanTrops();  // nothing left: nothing happens
}

TEST_F(TheManagerTest, LevelSwitching) {
  TheManager& manager = Start();
  scene.log().Clear();
  // Without a loaded level there is nothing to clone, so the call only logs.
  manager.ResetLevel();
  EXPECT_THAT(Log(), ElementsAre("ResetLevel: no level has been played yet"));

  GameObject& level = Template("Galicia");
  manager.LevelLoaded(&level);
  manager.ResetLevel();
  ASSERT_NE(scene.Find("Galicia"), nullptr);
  // The clone has the template's name, so the pointers are compared to tell which one the search
  // returned.
  EXPECT_NE(scene.Find("Galicia"), &level) << "a fresh clone plays; the template stays";
  EXPECT_FALSE(level.activeSelf());

  menu->SetActive(false);
  manager.MainMenu();
  EXPECT_TRUE(menu->activeSelf());
}

TEST_F(TheManagerTest, TutorialButtonStartsTheFirstTutorial) {
  // Start is not used because it would run the first frame before the button and the tutorial are
  // assigned.
  GameObject& holder = scene.CreateObject("TheManager");
  auto& manager = holder.AddComponent<TheManager>();
  GameObject& menuRoot = scene.CreateObject("Menu");
  auto& button = scene.CreateObject("BtnTutorial", &menuRoot).AddComponent<engine::Button>();
  manager.BtnTutorial = button;
  manager._MenuInicial = menuRoot;
  manager._Tutorial1 = Template("Tutorial1");
  scene.Frame(0.01f);
  // Time stands still as in a paused game; the click has to set it going again.
  scene.time().SetTimeScale(0);
  scene.log().Clear();
  button.onClick.Invoke();
  EXPECT_EQ(scene.time().timeScale(), 1);
  EXPECT_THAT(Log(), ElementsAre("Level 1 Tutorial"));
  EXPECT_FALSE(menuRoot.activeSelf());
  ASSERT_NE(scene.Find("Tutorial1"), nullptr);
  // The tutorial plays without being recorded as the loaded level.
  EXPECT_EQ(manager.LevelLoaded(), nullptr);
}

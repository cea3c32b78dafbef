// The adverts' manager and its identifiers: the order of the network's calls, one handle
// held at a time, and settings that never let the test unit through.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/ads/RecordingAds.h"
#include "platform/storage/Json.h"
#include "presentation/AdIdentifiers.h"
#include "presentation/AdManager.h"

using engine::AdHandle;
using engine::RecordingAds;
using game::AdIdentifiers;
using game::AdManager;
using Op = engine::RecordingAds::Operation;

namespace {

// Default-constructed settings serve as the yardstick: a run with no settings file, or with a
// refused value, must end up with exactly these identifiers.
const AdIdentifiers kDefaults;

// The expected call carries the default unit, so comparing against it also proves that the unit
// was not replaced by a setting.
RecordingAds::Call Create(uint32_t handle) {
  return {Op::kCreateInterstitial, AdHandle{handle}, kDefaults.Interticial_ID};
}
// Building a request names neither a handle nor an identifier, so both fields stay empty in the
// expected call.
RecordingAds::Call Request() {
  return {Op::kBuildRequest, {}, {}};
}
// Load, show and destroy are matched by handle alone; their identifier must be empty, as the unit
// is given once, when the handle is created.
RecordingAds::Call On(Op operation, uint32_t handle) {
  return {operation, AdHandle{handle}, {}};
}

// One manager in a scene of its own. The folder is declared before the scene, so it is destroyed
// after it and the data directory exists for as long as the scene may use it.
class AdvertRun {
 public:
  explicit AdvertRun(const std::optional<std::string>& settings = std::nullopt) {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    // The file has to be in place before the component is added, because adding it already records
    // the initialise call with the application's identifier. With nullopt no file is written at
    // all.
    if (settings) WriteBytes(folder.path() / AdIdentifiers::kFileName, *settings);
    adverts = &scene.CreateObject("TheManager").AddComponent<AdManager>();
  }
  const std::vector<RecordingAds::Call>& calls() { return scene.recordingAds().calls(); }

  TempDir folder;
  engine::Scene scene;
  AdManager* adverts;
};

}  // namespace

TEST(AdManager, InitialisesOnCreationAndRequestsOnStart) {
  AdvertRun run;
  // No frame has run yet, so the single call here comes from adding the component, not from its
  // start.
  EXPECT_EQ(run.calls(),
            (std::vector<RecordingAds::Call>{{Op::kInitialise, {}, kDefaults.APP_ID}}));
  // The first frame starts the component, which creates handle 1, builds a request and loads it.
  // Nothing is shown until ShowAd is called.
  run.scene.Frame(1.0f / 60);
  EXPECT_EQ(run.calls(),
            (std::vector<RecordingAds::Call>{
                {Op::kInitialise, {}, kDefaults.APP_ID}, Create(1), Request(), On(Op::kLoad, 1)}));
  EXPECT_EQ(run.adverts->requests(), 1);
  EXPECT_EQ(run.adverts->shown(), 0);
}

TEST(AdManager, TwoQuickShowsUseTwoHandlesEachDestroyedAndReplaced) {
  AdvertRun run;
  run.scene.Frame(1.0f / 60);
  run.adverts->ShowAd();
  run.adverts->ShowAd();
  // Each ShowAd shows the held handle, destroys it, then creates and loads the next one. Two calls
  // with no frame between them give handles 1 and 2 shown and 3 waiting: 1 initialise, 3 calls for
  // the first request and 5 for each show, 14 in all. That makes 3 requests for 2 shows.
  EXPECT_EQ(run.calls(), (std::vector<RecordingAds::Call>{{Op::kInitialise, {}, kDefaults.APP_ID},
                                                          Create(1),
                                                          Request(),
                                                          On(Op::kLoad, 1),
                                                          On(Op::kShow, 1),
                                                          On(Op::kDestroy, 1),
                                                          Create(2),
                                                          Request(),
                                                          On(Op::kLoad, 2),
                                                          On(Op::kShow, 2),
                                                          On(Op::kDestroy, 2),
                                                          Create(3),
                                                          Request(),
                                                          On(Op::kLoad, 3)}));
  EXPECT_EQ(run.adverts->shown(), 2);
  EXPECT_EQ(run.adverts->requests(), 3);
}

TEST(AdManager, TheTestUnitNeverReachesTheNetwork) {
  AdvertRun run(R"({"Interticial_ID": ")" + kDefaults.TestIntersicial_id + R"("})");
  run.scene.Frame(1.0f / 60);
  run.adverts->ShowAd();
  // Every recorded call is searched, not just the creations, so the test unit may not appear under
  // any operation.
  for (const RecordingAds::Call& call : run.calls())
    EXPECT_NE(call.id, kDefaults.TestIntersicial_id);
  // Index 0 is the initialise call, so index 1 is the first creation. Checking it shows that an
  // advert was still requested with the default unit, which the search above would not notice if
  // it were missing.
  EXPECT_EQ(run.calls()[1], Create(1)) << "the account's own unit stays";
  EXPECT_TRUE(run.scene.log().Contains("ads.json: Interticial_ID is the network's test unit"));
}

namespace {

// One row of the table below: what the file and the variables hold, the identifiers that must
// result and the log line expected. A file of nullopt means that none exists, which is different
// from an empty one.
struct SettingsCase {
  const char* what;
  std::optional<std::string> file;
  std::map<std::string, std::string> environment;
  AdIdentifiers expected;
  const char* logged;  // the one line's fragment, or null for no line
};

// Only two of the three identifiers are set; the test unit keeps its default, and a row that
// changes it has to do so itself.
AdIdentifiers With(std::string app, std::string unit) {
  AdIdentifiers ids;
  ids.APP_ID = std::move(app);
  ids.Interticial_ID = std::move(unit);
  return ids;
}

}  // namespace

// The application's identifier is joined by "~" and the unit's by "/", so "acct/12" is refused as
// an APP_ID though it would have a unit's form. Accepted variables replace the file's values:
// "acct~12" gives way to "env~1". Each refused value leaves the default standing and costs exactly
// one log line.
TEST(AdIdentifiers, ComeFromTheFileThenTheVariablesAndRefuseWhatIsWrong) {
  const std::string test = kDefaults.TestIntersicial_id;
  const SettingsCase cases[] = {
      {"no settings", std::nullopt, {}, kDefaults, nullptr},
      {"the file's",
       R"({"APP_ID": "acct~12", "Interticial_ID": "acct/34", "TestIntersicial_id": "t/5"})",
       {},
       [] {
         // The helper cannot set the third identifier, so this row builds its expectation in a
         // lambda called on the spot.
         AdIdentifiers ids = With("acct~12", "acct/34");
         ids.TestIntersicial_id = "t/5";
         return ids;
       }(),
       nullptr},
      {"variables over the file",
       R"({"APP_ID": "acct~12", "Interticial_ID": "acct/34"})",
       {{"CONQUISTA_AD_APP_ID", "env~1"}, {"CONQUISTA_AD_UNIT_ID", "env/2"}},
       With("env~1", "env/2"),
       nullptr},
      {"not JSON", "{\"APP_ID\": ", {}, kDefaults, "ads.json is not a JSON object (parse error"},
      {"not an object", "[1]", {}, kDefaults, "ads.json is not a JSON object (got array)"},
      {"a number",
       R"({"APP_ID": 7})",
       {},
       kDefaults,
       "ads.json: APP_ID must be a text, got number"},
      {"the unit's form for the application",
       R"({"APP_ID": "acct/12"})",
       {},
       kDefaults,
       "ads.json: APP_ID must be an account part and a number joined by \"~\", got \"acct/12\""},
      {"no number",
       R"({"Interticial_ID": "acct/"})",
       {},
       kDefaults,
       "ads.json: Interticial_ID must be an account part and a number joined by \"/\""},
      {"the test unit in the file",
       R"({"Interticial_ID": ")" + test + R"("})",
       {},
       kDefaults,
       "ads.json: Interticial_ID is the network's test unit"},
      {"the test unit in the variable",
       std::nullopt,
       {{"CONQUISTA_AD_UNIT_ID", test}},
       kDefaults,
       "CONQUISTA_AD_UNIT_ID is the network's test unit"},
      {"a bad variable",
       std::nullopt,
       {{"CONQUISTA_AD_APP_ID", "x y~1"}},
       kDefaults,
       "CONQUISTA_AD_APP_ID must be an account part and a number joined by \"~\""},
      {"a misspelt member",
       R"({"APPID": "acct~12"})",
       {},
       kDefaults,
       "ads.json: unknown member \"APPID\" ignored"},
      // What the file or a variable holds is quoted in one line, its controls escaped.
      {"a line break in the file's value",
       R"({"APP_ID": "a\nb~1"})",
       {},
       kDefaults,
       "got \"a\\u000Ab~1\""},
      {"a line break in a member's name",
       R"({"AP\nP": 1})",
       {},
       kDefaults,
       "unknown member \"AP\\u000AP\" ignored"},
      {"an escape sequence in the variable",
       std::nullopt,
       {{"CONQUISTA_AD_APP_ID", "x\x1b[31m~1"}},
       kDefaults,
       "got \"x\\u001B[31m~1\""},
      {"raw bytes quoted by the parser", "{\"\xff\": 1}", {}, kDefaults, "\xEF\xBF\xBD"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Folder, log and storage are new for each row, so no file or log line carries over and the
    // line count below belongs to this row alone.
    TempDir folder;
    engine::Log log;
    log.SetEcho(false);
    engine::Storage storage(log);
    storage.SetDataDirectory(folder.path());
    if (c.file) WriteBytes(folder.path() / AdIdentifiers::kFileName, *c.file);
    const AdIdentifiers ids = game::ReadAdIdentifiers(storage, FakeEnvironment(c.environment), log);
    EXPECT_EQ(ids.APP_ID, c.expected.APP_ID);
    EXPECT_EQ(ids.Interticial_ID, c.expected.Interticial_ID);
    EXPECT_EQ(ids.TestIntersicial_id, c.expected.TestIntersicial_id);
    // This has to be an ASSERT: the checks below read the first line, which does not exist when
    // the log is empty. Rows without a fragment must log nothing.
    ASSERT_EQ(log.lines().size(), c.logged != nullptr ? 1u : 0u);
    if (c.logged != nullptr) {
      EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
      // The last row puts the byte 0xFF, which is never valid UTF-8, into the file. The logged
      // line must hold the replacement character U+FFFD in its place and still be valid as a
      // whole.
      EXPECT_TRUE(engine::IsValidUtf8(log.lines()[0])) << log.lines()[0];
      // No control character may remain, or one message could spread over several lines. The test
      // for c >= 0 matters where char is signed: there the byte 0xEF of a replacement character is
      // -17 and would otherwise count as below the space.
      EXPECT_TRUE(std::none_of(log.lines()[0].begin(), log.lines()[0].end(), [](char c) {
        return c >= 0 && c < ' ';
      })) << log.lines()[0];
    }
  }
}

TEST(AdIdentifiers, AFileThatCannotBeReadKeepsTheDefaults) {
  TempDir folder;
  engine::Log log;
  log.SetEcho(false);
  engine::Storage storage(log);
  storage.SetDataDirectory(folder.path());
  // A directory under the file's name makes the path exist while its contents cannot be read as a
  // file, which is a different case from a missing file: that one logs nothing.
  fs::create_directory(folder.path() / AdIdentifiers::kFileName);
  const AdIdentifiers ids = game::ReadAdIdentifiers(storage, FakeEnvironment({}), log);
  EXPECT_EQ(ids.APP_ID, kDefaults.APP_ID);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("ads.json cannot be read"), std::string::npos) << log.lines()[0];
}

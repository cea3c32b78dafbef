// Replays: every match is recorded to replays/, and plays back to the same final state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <variant>

#include "ScenarioFixtures.h"
#include "app/CommandLine.h"
#include "app/Replay.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayRecorder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Makes a folder of its own for a test and removes it in the destructor, which also runs when a
// failed ASSERT returns early.
struct Folder {
  Folder()
      : path(fs::temp_directory_path() /
             ("conquista-replay-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// The last state line of a scenario on Andalucía played by the autopilot in `folder`.
json PlayAndalucia(const fs::path& folder, const std::string& actions, int frames) {
  // The one dump is asked for on the last frame, so the last line is the state at the end of the
  // run. The actions go into the scenario as they are and must be a JSON array, "[]" for none.
  Outcome outcome =
      Play(R"({"start": "Andalucía", "autoplay": true, "data_dir": ")" + folder.string() +
           R"(", "frames": )" + std::to_string(frames) + R"(, "actions": )" + actions +
           R"(, "dump": [)" + std::to_string(frames) + "]}");
  EXPECT_EQ(outcome.code, 0) << outcome.error;
  // Calling back() on an empty vector is undefined, so a run that printed nothing gives a null
  // JSON value instead.
  return outcome.lines.empty() ? json() : outcome.lines.back();
}

// Plays a file back within the test process. The exit code is returned, the state line goes to
// `printed` and a failure's message to `error`.
int Replay(const fs::path& file, std::string& printed, std::string& error) {
  app::Options options;
  options.replay = file.string();
  std::ostringstream out;
  int code = app::RunReplayHeadless(options, out, error);
  printed = out.str();
  return code;
}

}  // namespace

TEST(Replay, ARecordedAutopilotMatchReplaysToTheSameFinalStateLine) {
  Folder folder;
  // At x3 for a while, so that the replay holds displayed frames of three frames each.
  json played = PlayAndalucia(folder.path,
                              R"([{"frame": 100, "key": "3"}, {"frame": 400, "key": "1"}])", 3300);
  ASSERT_TRUE(played["match"]["victory"]) << "the autopilot wins within the run";
  std::string printed, error;
  // The folder is new, so its first match is number 1, padded to six digits.
  ASSERT_EQ(
      Replay(folder.path / app::ReplayRecorder::kFolder / "replay-000001.json", printed, error), 0)
      << error;
  // The recording covers the whole run, so even the frame number and the log must agree. The tests
  // below erase such fields where the two runs rightly differ.
  EXPECT_EQ(json::parse(printed), played);
}

// A phone with a notch frames the map and lays the HUD out clear of it, and the taps went
// where those stood: the replay keeps the insets, and plays back to the same end.
TEST(Replay, AMatchOnANotchedPhoneReplaysWithItsInsets) {
  Folder folder;
  Outcome outcome = Play(R"({"start": "Andalucía", "autoplay": true, "data_dir": ")" +
                         folder.path.string() + R"(", "frames": 1500, "dump": [1500],
      "screen": {"size": [2532, 1170], "density": 3, "insets": [150, 0, 0, 21]}})");
  ASSERT_EQ(outcome.code, 0) << outcome.error;
  json played = outcome.lines.back();
  const fs::path file = folder.path / app::ReplayRecorder::kFolder / "replay-000001.json";
  std::ifstream in(file);
  const json recorded = json::parse(in);
  // The scenario gives insets in units that the density scales, and the replay keeps the scaled
  // ones: 150 x 3 = 450 and 21 x 3 = 63.
  EXPECT_EQ(recorded["insets"], json::parse("[450.0, 0.0, 0.0, 63.0]"));
  std::string printed, error;
  ASSERT_EQ(Replay(file, printed, error), 0) << error;
  json replayed = json::parse(printed);
  // A replay keeps no density, which sizes the marks only.
  for (json* line : {&played, &replayed}) {
    line->erase("log");
    for (json& base : (*line)["bases"]) {
      base.erase("label_css_px");
      base.erase("icon_css_px");
    }
  }
  EXPECT_EQ(replayed, played);
}

TEST(Replay, AMatchRestartedHalfWayReplaysFromItsOwnStart) {
  Folder folder;
  json played = PlayAndalucia(folder.path, R"([{"frame": 150, "key": "P"},
      {"frame": 152, "click": "btnBeguinAgain"}, {"frame": 300, "key": "3"}])",
                              2000);
  ASSERT_TRUE(played["match"]["victory"]);
  std::string printed, error;
  const fs::path replays = folder.path / app::ReplayRecorder::kFolder;
  ASSERT_TRUE(fs::exists(replays / "replay-000001.json")) << "the first match, left by the restart";
  // The restart closed the first recording and began a second, so the state at the end of the run
  // belongs to number 2.
  ASSERT_EQ(Replay(replays / "replay-000002.json", printed, error), 0) << error;
  json replayed = json::parse(printed);
  // The run's frame count goes on through the restart while the replay counts from its own start:
  // 2000 - 151 = 1849.
  EXPECT_EQ(replayed["frame"], 2000 - 151) << "its own frames, from the restart on";
  for (json* line : {&played, &replayed}) {
    line->erase("frame");
    line->erase("log");  // the first match's lines came before
  }
  EXPECT_EQ(replayed, played);
}

TEST(Replay, BadFilesGiveOneLineNamingTheFieldOrTheRulesVersion) {
  app::Replay made;
  made.level =
      "Andaluc\xC3\xAD"
      "a";
  made.width = 1920;
  made.height = 1080;
  // Two equal frames without input are written as one entry with a count of 2, and the third, with
  // its input, as another. The file thus has two entries for three frames, which is why the cases
  // below find the touch and the key under /frames/1/1.
  made.Add(0.02f, {});
  made.Add(0.02f, {});
  made.Add(0.02f, {{{7, {10.5f, 20.25f}, {}, engine::TouchPhase::Began}},
                   0,
                   {engine::Key::Digit2},
                   false,
                   {},
                   false,
                   {}});
  const std::string good = app::WriteReplay(made);
  auto reread = app::ParseReplay(good);
  ASSERT_TRUE(std::holds_alternative<app::Replay>(reread)) << std::get<std::string>(reread);
  // Writing the parsed replay again must give the same text, so nothing is lost or rounded on the
  // way through the file.
  EXPECT_EQ(app::WriteReplay(std::get<app::Replay>(reread)), good);
  EXPECT_EQ(std::get<app::Replay>(reread).frameCount(), 3u);

  // Changes the first place where `from` stands in the good text. The check that it was found
  // catches a case that no longer matches what WriteReplay writes.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // The long number is 0.02f written out as a double. The two total limits are each passed by one
  // small step: 262144 frames of 0.01 s are about 2621 s, within the time allowed, so one more
  // frame breaks the frame limit. 14400 frames of 0.25 s are exactly 3600 s, so another 0.5 s
  // breaks the time limit.
  const std::pair<std::string, std::string> cases[] = {
      {good.substr(0, good.size() / 2), "is not JSON: parse error"},
      {"[]", "/ must be a replay object"},
      {with("\"rules\":4", "\"rules\":3"), "made by rules version 3; this game plays version 4"},
      {with("\"rules\":4,", ""), "/rules is missing"},
      {with("\"seed\":0", "\"seed\":-1"), "/seed must be a whole number from 0 to 4294967295"},
      {with("\"began\"", "\"pressed\""), "/frames/1/1/touches/0/1 must be one of began, moved"},
      {with("[0.019999999552965164,2]", "[0.019999999552965164,0]"),
       "/frames/0/1 must be at least 1 frame"},
      // Counts no match reaches, which would keep the playback going for minutes or more.
      {with("\"draws\":0", "\"draws\":3000000000"),
       "/draws must be a whole number from 0 to 67108864"},
      {with("[0.019999999552965164,2]", "[1,100000000]"),
       "/frames/0/1 must be a whole number from 0 to 262144"},
      {with("[0.019999999552965164,2]", "[0.01,262144],[0.01,1]"),
       "/frames/1 makes more than 262144 frames"},
      {with("[0.019999999552965164,2]", "[0.25,14400],[0.5,1]"),
       "/frames/1 makes more than 3600.0 seconds"},
      {with("\"scale\":1.0", "\"scale\":1000.0"), "/clock/scale must be a number from 0.0 to 1.0"},
      {with("\"keys\":[\"2\"]", "\"keys\":[\"F1\"]"),
       "/frames/1/1/keys/0 must be one of Escape, P, 1, 2, 3"},
      {with("\"screen\":[1920,1080]", "\"screen\":[1920,1080],\"speed\":2"),
       "/speed is not a replay field"},
      // A key's line break, escaped in the file, stays escaped in the one line.
      {with("\"screen\":[1920,1080]", "\"screen\":[1920,1080],\"sp\\r\\need\":2"),
       "/sp\\u000D\\u000Aeed is not a replay field"},
  };
  Folder folder;
  for (const auto& [text, message] : cases) {
    auto parsed = app::ParseReplay(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
    EXPECT_THAT(std::get<std::string>(parsed), ::testing::StartsWith(message));
    const fs::path file = folder.path / "bad.json";
    std::ofstream(file, std::ios::binary) << text;
    std::string printed, error;
    EXPECT_EQ(Replay(file, printed, error), 2);
    // The playback puts the file's path before the parser's own message and changes nothing else
    // in it.
    EXPECT_EQ(error, "replay " + file.string() + ": " + std::get<std::string>(parsed));
    EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << "one line";
    EXPECT_EQ(printed, "");
  }
}

TEST(Replay, OnlyTheNewestTwentyAreKeptAndOtherFilesAreLeftAlone) {
  Folder folder;
  const fs::path replays = folder.path / app::ReplayRecorder::kFolder;
  fs::create_directories(replays);
  for (int number = 1; number <= 30; ++number) {
    std::string name = std::to_string(number);
    // The name is padded to six digits, so 7 becomes replay-000007.json. Only names count here, so
    // "{}" does for contents.
    std::ofstream(replays / ("replay-" + std::string(6 - name.size(), '0') + name + ".json"))
        << "{}";
  }
  std::ofstream(replays / "notes.txt") << "mine";
  // Two frames are enough for a match to be recorded, and the new file sets off the removal of the
  // old ones.
  PlayAndalucia(folder.path, "[]", 2);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(replays))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // The new replay is number 31, and the newest twenty are 12 to 31. With notes.txt that makes 21
  // names, and it sorts first because "n" comes before "r".
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names.front(), "notes.txt");
  EXPECT_EQ(names[1], "replay-000012.json");
  EXPECT_EQ(names.back(), "replay-000031.json") << "numbered on from the highest";
}

TEST(Replay, NumbersGoOnPastTheLargestIntegerAndNeverReplaceAFile) {
  Folder folder;
  const fs::path replays = folder.path / app::ReplayRecorder::kFolder;
  // 18446744073709551615 is the largest unsigned 64-bit integer, so the number after it no longer
  // fits one. A folder already has that next name, so the first match must take the one ending in
  // 617.
  fs::create_directories(replays / "replay-18446744073709551616.json");  // a folder of ours?
  std::ofstream(replays / "replay-18446744073709551615.json") << "{}";
  PlayAndalucia(folder.path, "[]", 2);
  PlayAndalucia(folder.path, "[]", 2);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(replays))
    names.push_back(entry.path().filename().string());
  // All the numbers have twenty digits, so sorting them as text also puts them in order of number.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ::testing::ElementsAre(
                         "replay-18446744073709551615.json", "replay-18446744073709551616.json",
                         "replay-18446744073709551617.json", "replay-18446744073709551618.json"));
  EXPECT_TRUE(fs::is_directory(replays / "replay-18446744073709551616.json"));
  std::string printed, error;
  // Playing both back shows that the files were written in full under these names, not just
  // created.
  EXPECT_EQ(Replay(replays / "replay-18446744073709551617.json", printed, error), 0) << error;
  EXPECT_EQ(Replay(replays / "replay-18446744073709551618.json", printed, error), 0) << error;
}

// The desktop's zoom, Ctrl with the wheel and the + and - keys, is kept and read back.
TEST(Replay, TheDesktopZoomIsKept) {
  app::Replay made;
  made.level = "Galicia";
  made.width = 1280;
  made.height = 720;
  app::ReplayInput zoom;
  zoom.wheel = -2;
  zoom.control = true;
  zoom.keys = {engine::Key::Plus, engine::Key::Minus};
  made.Add(0.02f, zoom);
  const std::string text = app::WriteReplay(made);
  // The braces at both ends make this the whole input object: the three fields that were set, with
  // nothing written for the empty touches.
  EXPECT_THAT(text, ::testing::HasSubstr(R"({"ctrl":true,"keys":["+","-"],"wheel":-2.0})"));
  auto reread = app::ParseReplay(text);
  ASSERT_TRUE(std::holds_alternative<app::Replay>(reread)) << std::get<std::string>(reread);
  // The reference points into `reread`, which must outlive it. at() throws if no frame was read,
  // where plain indexing would be undefined.
  const app::ReplayInput& input = std::get<app::Replay>(reread).frames.at(0).input;
  EXPECT_EQ(input.wheel, -2);
  EXPECT_TRUE(input.control);
  EXPECT_THAT(input.keys, ::testing::ElementsAre(engine::Key::Plus, engine::Key::Minus));
}

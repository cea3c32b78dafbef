// The log file: the lines of standard error, each after its time, and the files of the last
// few runs kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// GCC 12 warns of a maybe-uninitialized member deep inside std::regex at -O1, a false alarm
// of its own header.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "StorageFixtures.h"
#include "platform/Log.h"

using engine::Log;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(LogFile, EachLineFollowsItsUtcTimeAndOnlyLinesAfterTheFileOpens) {
  TempDir temp;
  const fs::path folder = temp.path() / "state" / "conquista";
  Log log;
  log.SetEcho(false);
  log.Write("before the file");
  std::string error;
  ASSERT_TRUE(log.KeepFileIn(folder, error)) << error;
  const std::string lines[] = {"seed: 7", "Storage: moved a to b", "", "ünïcode ok"};
  for (const std::string& line : lines) log.Write(line);

  const std::vector<std::string> written = Lines(ReadBytes(folder / "conquista.log"));
  ASSERT_EQ(written.size(), std::size(lines));
  const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
  for (size_t i = 0; i < written.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_search(written[i], match, stamp, std::regex_constants::match_continuous))
        << written[i];
    EXPECT_EQ(match.suffix().str(), lines[i]);
  }
  EXPECT_EQ(log.lines().size(), 5u) << "memory keeps every line as before";
}

// Each run moves the earlier files one number up; the sixth run's start drops the first
// run's file, and nothing else in the folder is touched.
TEST(LogFile, TheLastFiveRunsAreKept) {
  TempDir temp;
  const fs::path folder = temp.path();
  WriteBytes(folder / "notes.txt", "mine");
  for (int run = 1; run <= 7; ++run) {
    Log log;
    log.SetEcho(false);
    std::string error;
    ASSERT_TRUE(log.KeepFileIn(folder, error)) << error;
    log.Write("run " + std::to_string(run));
  }
  EXPECT_THAT(ListDirectory(folder),
              testing::ElementsAre("conquista.1.log", "conquista.2.log", "conquista.3.log",
                                   "conquista.4.log", "conquista.log", "notes.txt"));
  for (int age = 0; age < Log::kFilesKept; ++age)
    EXPECT_THAT(ReadBytes(Log::FileOf(folder, age)),
                testing::EndsWith(" run " + std::to_string(7 - age) + "\n"))
        << "age " << age;
  EXPECT_EQ(ReadBytes(folder / "notes.txt"), "mine");
}

TEST(LogFile, AFolderThatCannotBeMadeIsToldAndTheLogGoesOn) {
  TempDir temp;
  WriteBytes(temp.path() / "blocker", "a file");
  Log log;
  log.SetEcho(false);
  std::string error;
  EXPECT_FALSE(log.KeepFileIn(temp.path() / "blocker" / "conquista", error));
  EXPECT_THAT(error, testing::HasSubstr((temp.path() / "blocker" / "conquista").string()));
  log.Write("still here");
  EXPECT_TRUE(log.Contains("still here"));
}

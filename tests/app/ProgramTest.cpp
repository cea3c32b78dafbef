// The game's own program, run as a player runs it: how it ends when told to, and what it
// does where SDL finds no display to draw on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "content/LevelFile.h"
#include "platform/StorageFixtures.h"

namespace {

// Starts the game with `arguments` and TMPDIR set; its output goes to `output`.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& temporary,
            const fs::path& output) {
  pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", temporary.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(CONQUISTA_BINARY)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::freopen(output.c_str(), "w", stdout);
    std::freopen((output.string() + ".err").c_str(), "w", stderr);
    ::execv(CONQUISTA_BINARY, argv.data());
    std::_Exit(127);
  }
  return child;
}

bool Empty(const fs::path& folder) {
  return fs::is_empty(folder);
}

}  // namespace

// Killed politely in the middle of a scenario, the game removes the data folder it made for
// it and dies of the signal.
TEST(Program, ASignalStopsAScenarioAndItsScratchFolderGoes) {
  for (int signal : {SIGTERM, SIGINT}) {
    TempDir folder;
    const fs::path temporary = folder.path() / "tmp";
    fs::create_directories(temporary);
    const fs::path scenario = folder.path() / "long.json";
    WriteBytes(scenario, R"({"start": "Andalucía", "autoplay": true, "frames": 10000000})");
    pid_t child =
        Start({"--headless", "--scenario", scenario.string()}, temporary, folder.path() / "out");
    ASSERT_GT(child, 0);
    // It makes its folder as its first frame writes the save.
    for (int wait = 0; wait < 6000 && Empty(temporary); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(Empty(temporary)) << "the scenario never made its folder";
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_TRUE(Empty(temporary)) << ListDirectory(temporary).front();
  }
}

// Where SDL could only pretend to draw, the game says so and plays headless.
TEST(Program, TheDummyVideoDriverPlaysHeadless) {
  TempDir folder;
  ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
  ScopedVariable sound("SDL_AUDIODRIVER", "dummy");
  pid_t child = Start({"--frames", "30", "--data-dir", (folder.path() / "data").string()},
                      folder.path(), folder.path() / "out");
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << status << ReadBytes(folder.path() / "out.err");
  EXPECT_THAT(ReadBytes(folder.path() / "out"), ::testing::HasSubstr("the autopilot plays"));
}

// Whichever way it was to play, a level file that does not load ends the game with the
// checker's line, before any window opens.
TEST(Program, ABadLevelFileExitsWithTheCheckersLine) {
  TempDir folder;
  ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
  ScopedVariable sound("SDL_AUDIODRIVER", "dummy");
  const fs::path level = folder.path() / "broken.json";
  WriteBytes(level, R"({"name": "Broken", "teams": []})");
  const std::string data = (folder.path() / "data").string();
  std::string checker;
  ASSERT_FALSE(content::LoadLevelFile(level, checker));
  const std::vector<std::string> runs[] = {
      {"--level", level.string(), "--data-dir", data},
      {"--headless", "--level", level.string(), "--data-dir", data},
      {"--headless", "--autoplay", "--level", level.string(), "--data-dir", data},
      {"--watch", "--level", level.string(), "--data-dir", data},
      {"--edit", level.string(), "--data-dir", data},
  };
  for (const std::vector<std::string>& arguments : runs) {
    SCOPED_TRACE(arguments.front());
    pid_t child = Start(arguments, folder.path(), folder.path() / "out");
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    // Where there is no display, a line saying so may come first.
    EXPECT_THAT(ReadBytes(folder.path() / "out.err"),
                ::testing::EndsWith("conquista: " + checker + "\n"));
    EXPECT_EQ(ReadBytes(folder.path() / "out"), "");
  }
}

// The program's own answers to its command line, and where each goes: the version and the
// help on standard output, an error and its hint on standard error; --check-levels keeps
// only its summary on standard output.
TEST(Program, AnswersItsCommandLineOnTheRightStream) {
  TempDir folder;
  const fs::path level = folder.path() / "broken.json";
  WriteBytes(level, R"({"name": "Broken"})");
  struct Case {
    std::vector<std::string> arguments;
    int code;
    std::string out, errors;
  };
  const Case cases[] = {
      {{"--version"}, 0, std::string("conquista ") + CONQUISTA_VERSION + "\n", ""},
      {{"--bogus", "--help"}, 0, app::Usage(), ""},
      {{"--seed=x"},
       2,
       "",
       "conquista: --seed: expects a whole number from 0 to 4294967295, got \"x\"\n"
       "try conquista --help\n"},
      {{"--check-levels", "--", level.string()},
       1,
       "checked 1 level file: 1 error, 0 warnings\n",
       "level broken.json: /bases is missing\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    pid_t child = Start(c.arguments, folder.path(), folder.path() / "out");
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << status;
    EXPECT_EQ(ReadBytes(folder.path() / "out"), c.out);
    EXPECT_EQ(ReadBytes(folder.path() / "out.err"), c.errors);
  }
}

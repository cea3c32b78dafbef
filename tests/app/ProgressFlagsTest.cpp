// --export-progress and --import-progress, run as a player runs them: a folder's progress
// carried to another folder, and a bad file refused with exit 2, writing nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/CommandLine.h"
#include "platform/StorageFixtures.h"

namespace {

// The single quotes make the shell take the text as one word, spaces included. The text itself
// must hold no single quote, which would end the word early.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// The game's exit code with `arguments`; its error output in `errors`.
int RunGame(const std::string& arguments, const TempDir& scratch, std::string& errors) {
  // Both streams go to files in the scratch folder, which the shell empties on each run, so the
  // errors read back belong to this run alone.
  const fs::path output = scratch.path() / "errors.txt";
  const std::string command = Quoted(CONQUISTA_BINARY) + " " + arguments + " >" +
                              Quoted((scratch.path() / "out.txt").string()) + " 2>" +
                              Quoted(output.string());
  const int status = std::system(command.c_str());
  errors = ReadBytes(output);
  // std::system gives a wait status, not an exit code: on Linux an exit with 2 comes back as 512,
  // and WEXITSTATUS turns it into 2 again. A shell ended by a signal gives -1, which no expected
  // code equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keyed by file name with the bytes as value, so comparing two of these maps finds a missing, an
// added and a changed file alike.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : ListDirectory(folder)) files[name] = ReadBytes(folder / name);
  return files;
}

}  // namespace

TEST(ProgressFlags, AFolderExportedImportsIntoAnotherAndABadFileExitsTwoWritingNothing) {
  TempDir played, fresh, scratch;
  WriteBytes(played.path() / "SaveFile.json", R"({"Progress":"Catalunya"})");
  WriteBytes(played.path() / "Records.json", R"({"Galicia":{"completed":true}})");
  WriteBytes(played.path() / "preferences.json", R"({"Music":-3.0})");
  const fs::path file = scratch.path() / "conquista-progress.json";
  std::string errors;
  ASSERT_EQ(RunGame("--export-progress " + Quoted(file.string()) + " --data-dir " +
                        Quoted(played.path().string()),
                    scratch, errors),
            0)
      << errors;
  ASSERT_EQ(RunGame("--import-progress " + Quoted(file.string()) + " --data-dir " +
                        Quoted(fresh.path().string()),
                    scratch, errors),
            0)
      << errors;
  // The fresh folder started empty, so equal maps mean that all three files came across unchanged
  // and nothing else was written beside them.
  EXPECT_EQ(Contents(fresh.path()), Contents(played.path()));

  WriteBytes(played.path() / "SaveFile.json", R"({"Progress":"Mundial"})");
  WriteBytes(played.path() / "preferences.json", R"({"Music":"loud"})");
  ASSERT_EQ(RunGame("--export-progress " + Quoted(file.string()) + " --data-dir " +
                        Quoted(played.path().string()),
                    scratch, errors),
            2)
      << "a damaged folder is not exported";
  EXPECT_THAT(errors, ::testing::HasSubstr("preferences.json: \"Music\" is string"));

  // Taken after the good import, so the folder already holds progress that a refused import could
  // spoil.
  const auto before = Contents(fresh.path());
  // In the second case the SaveFile.json part is sound and differs from the Catalunya already in
  // the folder. An import that wrote each part before checking the next would therefore change the
  // folder and fail the comparison.
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } kBad[] = {
      {"not JSON", "Galicia", "This file is not Conquista progress: not JSON"},
      {"a damaged part",
       R"({"format":"conquista-progress","version":1,"SaveFile.json":"{\"Progress\":\"Asia\"}",)"
       R"("Records.json":"[]","preferences.json":"{}"})",
       "This file is not Conquista progress: Records.json: / must be an object of levels"},
  };
  for (const auto& bad : kBad) {
    SCOPED_TRACE(bad.name);
    // Replaces the file that the first export made, so each case imports its own text.
    WriteBytes(file, bad.text);
    EXPECT_EQ(RunGame("--import-progress " + Quoted(file.string()) + " --data-dir " +
                          Quoted(fresh.path().string()),
                      scratch, errors),
              2);
    EXPECT_THAT(errors, ::testing::HasSubstr(bad.says));
    EXPECT_EQ(Contents(fresh.path()), before) << "byte for byte";
  }
  // Nothing creates none.json, so this is the failure to open a file, told apart by its message
  // from a file that opens with bad contents.
  EXPECT_EQ(RunGame("--import-progress " + Quoted((scratch.path() / "none.json").string()) +
                        " --data-dir " + Quoted(fresh.path().string()),
                    scratch, errors),
            2);
  EXPECT_THAT(errors, ::testing::HasSubstr("cannot read"));
}

// Calls the parser directly and starts no game, so the file names here need not exist.
TEST(ProgressFlags, TheyCopyProgressOnlyAndNeedAFile) {
  // Each error is matched as a part of the message, so an entry may give just the start of it, as
  // the last one does.
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } kCases[] = {
      {{"--export-progress"}, "--export-progress: needs a value"},
      {{"--import-progress", ""}, "--import-progress: expects a file, got nothing"},
      {{"--export-progress", "a.json", "--import-progress", "b.json"},
       "--export-progress and --import-progress cannot be combined"},
      {{"--import-progress", "a.json", "--start", "Galicia"},
       "--import-progress and --start cannot be combined: --import-progress only copies the "
       "progress"},
      {{"--export-progress", "a.json", "--watch"}, "--export-progress and --watch cannot be"},
  };
  for (const auto& bad : kCases) {
    app::Options options;
    std::string error;
    EXPECT_EQ(app::ParseCommandLine(bad.arguments, options, error), app::ParseResult::kError);
    EXPECT_THAT(error, ::testing::HasSubstr(bad.error));
  }
  app::Options options;
  std::string error;
  ASSERT_EQ(
      app::ParseCommandLine({"--import-progress", "p.json", "--data-dir", "/d"}, options, error),
      app::ParseResult::kRun)
      << error;
  EXPECT_EQ(options.importProgress, "p.json");
  EXPECT_EQ(options.dataDir, "/d");
}

// Where the program finds its assets: the variable, the installed layout, the build tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetsFolder.h"
#include "content/LevelFolder.h"
#include "platform/StorageFixtures.h"

namespace {

// Checks the search for the assets by building small folder trees and comparing the path it
// returns. Each table row gives the variable's value, the program's path and what to create, and
// FindAssetsFolder must then return the expected folder with an empty error. The other tests cover
// the error when no place fits and the search with the running program's own path.
struct AssetsCase {
  const char* name;
  const char* variable;                    // CONQUISTA_ASSETS_DIR, or null
  const char* executable;                  // under the scratch folder
  std::vector<const char*> levelsFolders;  // made under the scratch folder
  std::vector<const char*> levelsFiles;    // files named levels, not folders
  const char* found;                       // under the scratch folder unless absolute
};

TEST(AssetsFolder, TheVariableWinsThenTheInstalledLayoutThenTheFolderBesideTheProgram) {
  // Paths follow from the program's own: for bin/conquista the installed place is share/conquista
  // next to bin, and the one beside it is bin/assets. Rows with both show which wins. The
  // variable's folder is returned even if it does not exist.
  const AssetsCase cases[] = {
      {"variable, even where nothing is",
       "/nowhere/assets",
       "bin/conquista",
       {"share/conquista/levels"},
       {},
       "/nowhere/assets"},
      {"installed", nullptr, "bin/conquista", {"share/conquista/levels"}, {}, "share/conquista"},
      {"an empty variable is unset",
       "",
       "bin/conquista",
       {"share/conquista/levels"},
       {},
       "share/conquista"},
      {"build tree", nullptr, "build/conquista", {"build/assets/levels"}, {}, "build/assets"},
      {"installed before beside",
       nullptr,
       "bin/conquista",
       {"bin/assets/levels", "share/conquista/levels"},
       {},
       "share/conquista"},
      {"the program's own prefix, not the folder above it",
       nullptr,
       "opt/bin/conquista",
       {"share/conquista/levels", "opt/share/conquista/levels"},
       {},
       "opt/share/conquista"},
      {"a file named levels is no folder",
       nullptr,
       "bin/conquista",
       {"bin/assets/levels"},
       {"share/conquista/levels"},
       "bin/assets"},
  };
  for (const AssetsCase& test : cases) {
    // A new root for each row, so folders from an earlier one cannot satisfy the search.
    TempDir root;
    for (const char* folder : test.levelsFolders) fs::create_directories(root.path() / folder);
    for (const char* file : test.levelsFiles) {
      // Writing a file does not create its parent folders.
      fs::create_directories((root.path() / file).parent_path());
      WriteBytes(root.path() / file, "{}");
    }
    const content::AssetsFolder assets =
        content::FindAssetsFolder(test.variable, root.path() / test.executable);
    const fs::path expected =
        test.found[0] == '/' ? fs::path(test.found) : root.path() / test.found;
    EXPECT_EQ(assets.path, expected) << test.name;
    EXPECT_EQ(assets.error, "") << test.name;
  }
}

TEST(AssetsFolder, WithoutAssetsTheMessageNamesEveryPlaceLookedIn) {
  TempDir root;
  // The program file itself is not created: the search works from its path alone.
  fs::create_directories(root.path() / "bin");
  const content::AssetsFolder assets =
      content::FindAssetsFolder(nullptr, root.path() / "bin/conquista");
  EXPECT_EQ(assets.path, fs::path());
  // The places are named in the order they are tried, the installed one first.
  EXPECT_EQ(assets.error, "no levels folder: looked in " +
                              (root.path() / "share/conquista/levels").string() + " and " +
                              (root.path() / "bin/assets/levels").string() +
                              "; CONQUISTA_ASSETS_DIR names the folder that holds levels/");
}

// The build tree links the source's assets beside its programs, this one among them.
TEST(AssetsFolder, TheBuildTreesProgramsFindTheSourcesLevels) {
  // A value set in the environment would win over the build tree, so it is removed for this test.
  ScopedVariable unset("CONQUISTA_ASSETS_DIR", std::nullopt);
  // On Linux this link leads to the running program, which gives the expected folder without a
  // fixed build path.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(content::FindAssetsFolder().path, program.parent_path() / "assets");
  EXPECT_TRUE(fs::exists(content::LevelsDirectory() / "01-andalucia.json"));
}

}  // namespace

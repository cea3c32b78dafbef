/*
 * Finds the level files of a folder and uses them in two ways: to build the campaign for play, or
 * to check the levels and print what is wrong with them. Both ways load a file through
 * LoadLevelFile, and over a whole folder both keep a map of level names, so that a repeated name
 * is caught against the first file that holds it. Loading skips a file that fails but stops at a
 * repeated name, while checking carries on and counts what it reports. The campaign is put in
 * unlock order at the end, once the whole folder has been read.
 */
#include "content/LevelFolder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "content/AssetsFolder.h"
#include "content/LevelFile.h"
#include "content/LevelMessages.h"
#include "content/LevelPlayability.h"

namespace content {

namespace {

using level_text::Cat;
using level_text::OneLine;
using level_text::Quoted;
using level_text::Utf8SequenceLength;
namespace fs = std::filesystem;

// The *.json files of `directory`, by file name.
std::vector<fs::path> ListLevelFiles(const fs::path& directory, std::string& error) {
  std::vector<fs::path> files;
  std::error_code code;
  // A failed open or increment sets `code`, which ends the loop without an exception. Subfolders
  // are not entered.
  for (fs::directory_iterator it(directory, code), end; !code && it != end; it.increment(code)) {
    // An entry whose type cannot be read counts as not a regular file; its own error code keeps it
    // from ending the whole listing.
    std::error_code ignored;
    if (it->path().extension() == ".json" && it->is_regular_file(ignored))
      files.push_back(it->path());
  }
  if (code) {
    error =
        OneLine(Cat("levels folder ", directory.string(), ": cannot list it: ", code.message()));
    return {};
  }
  // Directory order is unspecified, so sorting makes it repeatable which of two files with the
  // same level name counts as the first. The order is by characters: "10-a.json" comes before
  // "2-a.json".
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

std::string SameNameError(const std::string& fileName, const std::string& levelName,
                          const std::string& firstFile) {
  std::string line = "level ";
  line += fileName;
  line += ": /name ";
  line += Quoted(levelName);
  line += " is already the name of ";
  line += firstFile;
  return OneLine(line);
}

std::string MissingLevelError(const fs::path& directory, std::string_view levelName) {
  std::string line = "levels folder ";
  line += directory.string();
  line += ": no level is named ";
  line += Quoted(levelName);
  return OneLine(line);
}

// Lower-case ASCII letters and digits, with the accents of Latin-1 letters dropped, so
// that "04-espana.json" matches "España"; other characters (except punctuation) stay.
std::string FoldForFileName(std::string_view text) {
  // U+00C0 to U+00FF, encoded as 0xC3 0x80 to 0xC3 0xBF.
  static constexpr const char* kLatin1[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
  std::string folded;
  while (!text.empty()) {
    // At least one byte is consumed whatever the sequence length says, or the loop could not end.
    size_t length = std::max<size_t>(Utf8SequenceLength(text), 1);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
      if (lead >= 'A' && lead <= 'Z') {
        folded += static_cast<char>(lead - 'A' + 'a');
      } else if ((lead >= 'a' && lead <= 'z') || (lead >= '0' && lead <= '9')) {
        folded += static_cast<char>(lead);
      }
    } else if (length == 2 && lead == 0xC3) {
      // The ñ of "España" is 0xC3 0xB1: 0xB1 - 0x80 is 49, and entry 49 is "n". A second byte from
      // 0x80 to 0xBF keeps the index within the 64 entries.
      folded += kLatin1[static_cast<unsigned char>(text[1]) - 0x80];
    } else {
      folded.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return folded;
}

// Tries the exact stem first, then compares both sides folded, after dropping one numeric prefix:
// "01-andalucia" becomes "andalucia" and matches "Andalucía". A stem such as "7islas" keeps its
// digit, as no separator follows it.
bool NameMatchesFile(const std::string& levelName, const fs::path& path) {
  std::string stem = path.stem().string();
  if (stem == levelName) return true;
  // A campaign-order prefix ("01-") is not part of the name.
  size_t digits = 0;
  while (digits < stem.size() && stem[digits] >= '0' && stem[digits] <= '9') ++digits;
  if (digits > 0 && digits < stem.size() &&
      std::string_view("-_ .").find(stem[digits]) != std::string_view::npos) {
    stem.erase(0, digits + 1);
  }
  const std::string name = FoldForFileName(levelName);
  // A name made of punctuation alone folds to nothing, and without the first test it would match a
  // stem like "01-".
  return !name.empty() && FoldForFileName(stem) == name;
}

}  // namespace

std::filesystem::path LevelsDirectory() {
  return FindAssetsFolder().path / "levels";
}

std::vector<LevelData> LoadCampaign(const std::filesystem::path& directory, std::string& error,
                                    std::ostream& skipped) {
  std::vector<fs::path> files = ListLevelFiles(directory, error);
  // ListLevelFiles writes `error` only when it fails, so the string must be empty on entry for
  // this test to mean a failed listing.
  if (!error.empty()) return {};
  std::vector<LevelData> levels;
  std::map<std::string, std::pair<std::string, size_t>> byName;  // -> file name, index
  std::string firstFailure;
  for (const fs::path& file : files) {
    std::string failure;
    std::optional<LevelData> level = LoadLevelFile(file, failure);
    if (!level) {
      // Another level of the folder (a player's, half written) must not stop the campaign.
      skipped << failure << "; skipped\n";
      if (firstFailure.empty()) firstFailure = failure;
      continue;
    }
    const std::string fileName = file.filename().string();
    // The index is taken before the push_back below, so it is the slot this level will get. Unlike
    // a pointer, it stays valid when `levels` grows.
    auto [previous, fresh] = byName.emplace(level->name, std::pair(fileName, levels.size()));
    // This holds for levels outside the campaign too: two files that share any name stop the load.
    if (!fresh) {
      error = SameNameError(fileName, level->name, previous->second.first);
      return {};
    }
    levels.push_back(std::move(*level));
  }
  std::vector<LevelData> campaign;
  for (std::string_view name : kCampaignLevelNames) {
    auto found = byName.find(std::string(name));
    if (found == byName.end()) {
      // A file that did not load may well be the missing level: its fault comes first.
      error = firstFailure.empty() ? MissingLevelError(directory, name) : firstFailure;
      return {};
    }
    // The level can be moved out because the campaign names are all different, so no slot is taken
    // twice.
    campaign.push_back(std::move(levels[found->second.second]));
  }
  error.clear();
  return campaign;
}

std::vector<LevelData> LoadCampaign(std::string& error, std::ostream& skipped) {
  const AssetsFolder assets = FindAssetsFolder();
  // Tested first so that a missing assets folder is reported as such, not as a levels folder that
  // cannot be listed.
  if (!assets.error.empty()) {
    error = assets.error;
    return {};
  }
  return LoadCampaign(assets.path / "levels", error, skipped);
}

int CheckLevels(const std::vector<std::string>& files, std::ostream& out) {
  size_t errors = 0, warnings = 0;
  auto report = [&](const std::string& line, size_t& counter) {
    out << line << '\n';
    ++counter;
  };
  const bool campaign = files.empty();
  // Files named by the caller are checked without looking for the assets folder at all.
  const AssetsFolder assets = campaign ? FindAssetsFolder() : AssetsFolder();
  const fs::path directory = campaign ? assets.path / "levels" : fs::path();
  std::vector<fs::path> paths(files.begin(), files.end());
  if (campaign) {
    std::string error = assets.error;
    if (error.empty()) paths = ListLevelFiles(directory, error);
    // After either failure `paths` is empty, so the loop below does nothing and the summary counts
    // 0 files and 1 error.
    if (!error.empty()) report(error, errors);
  }
  std::map<std::string, std::string> fileOfLevel;
  bool allLoaded = true;
  for (const fs::path& path : paths) {
    const std::string fileName = path.filename().string();
    std::string error;
    std::optional<LevelData> level = LoadLevelFile(path, error);
    if (!level) {
      report(error, errors);
      allLoaded = false;
      continue;
    }
    for (const std::string& warning : PlayabilityWarnings(*level, fileName))
      report(warning, warnings);
    if (!NameMatchesFile(level->name, path)) {
      report(OneLine(Cat("level ", fileName, ": /name ", Quoted(level->name),
                         " does not match the file name")),
             warnings);
    }
    if (campaign) {
      // emplace keeps the first entry, so a third file with the same name is also reported against
      // the first one.
      auto [previous, fresh] = fileOfLevel.emplace(level->name, fileName);
      if (!fresh) report(SameNameError(fileName, level->name, previous->second), errors);
    }
  }
  // A file that did not load may well be the missing level: no second error for it.
  if (campaign && allLoaded && errors == 0) {
    // The condition is tested once, before the loop, so every missing name gets its line even
    // though the first one raises `errors`.
    for (std::string_view name : kCampaignLevelNames)
      if (!fileOfLevel.contains(std::string(name)))
        report(MissingLevelError(directory, name), errors);
  }
  auto count = [](size_t n, const char* noun) {
    std::string text = std::to_string(n);
    text += ' ';
    text += noun;
    if (n != 1) text += 's';
    return text;
  };
  out << "checked " << count(paths.size(), "level file") << ": " << count(errors, "error") << ", "
      << count(warnings, "warning") << '\n';
  return errors == 0 ? 0 : 1;
}

}  // namespace content

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Storage;
}  // namespace engine

namespace game {

// A player's progress as one file to carry to another device or browser: the save, the
// records and the preferences, each kept as the text of its own file, so that importing
// checks every part with the reader that loads it:
//
//   {"format":"conquista-progress","version":1,"SaveFile.json":"{\"Progress\":\"Galicia\"}",
//    "Records.json":"{...}","preferences.json":"{...}"}
//
// Every part must be there: a file that lacks one would mix two players' progress.
struct ProgressParts {
  std::string save;
  std::string records;
  std::string preferences;
};

class ProgressFile {
 public:
  static constexpr std::string_view kFileName = "conquista-progress.json";
  static constexpr std::string_view kFormat = "conquista-progress";
  static constexpr int kVersion = 1;
  // Far above what ten levels' records and a few preferences take.
  static constexpr size_t kMostBytes = size_t(1) << 20;

  // The three files, the preferences from the settings folder; one not written yet stands
  // as the game reads its absence (the first progress, no records, the default preferences).
  static ProgressParts Read(engine::Storage& storage);
  static std::string Text(const ProgressParts& parts);
  // What is wrong with `text` as a progress file ("Records.json: /Asia/completed must be
  // true or false"), or nothing, with its parts in `parts`.
  static std::optional<std::string> Check(std::string_view text, ProgressParts& parts);
  // Replaces the three files, each atomically, the save last; throws as Storage does, after
  // putting back the files already replaced.
  static void Write(engine::Storage& storage, const ProgressParts& parts);
};

}  // namespace game

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Each level's record: won at least once, and the fastest victory in seconds of game time.
struct LevelRecord {
  bool completed = false;
  std::optional<double> bestSeconds;
};

using RecordsByLevel = std::map<std::string, LevelRecord, std::less<>>;

// Reads a records file: {"<level>": {"completed": true, "bestSeconds": 83.25}, ...}. The
// entries that read well are kept in `records`; the first fault, if any, is returned as
// "<JSON pointer> <what is wrong>" (the pointer empty for the whole file).
std::optional<std::string> ParseRecords(std::string_view text, RecordsByLevel& records);

// The player's records, on the persistent object "TheManager", kept in "Records.json" of
// their own (never in the save file), written atomically when a level is won or the progress
// is deleted.
// A file that does not read well is kept aside as the save is ("Records.json.bad", ...),
// with one line naming the file and the field; its good entries are kept and written back
// at once (unless the run is a demonstration), so a damaged file costs nothing.
//
// Custom levels (not the campaign's) keep theirs apart, in "CustomRecords.json" of the same
// shape, read and kept aside the same way: a custom level of a campaign level's name
// shares nothing with it, and a new game leaves them alone.
class LevelRecords final : public engine::ComponentOf<LevelRecords> {
 public:
  static constexpr const char* kFile = "Records.json";
  static constexpr const char* kCustomFile = "CustomRecords.json";
  // The longest time kept as a best time: a day.
  static constexpr double kMaxSeconds = 24 * 60 * 60;

  // What the last victory of this run did, for the victory panel.
  struct Victory {
    std::string level;
    double seconds = 0;
    bool newBest = false;
  };

  // The records of the run's manager, or null where there are none.
  static LevelRecords* Of(engine::Scene& scene);

  const LevelRecord* Find(std::string_view level) const;
  const LevelRecord* FindCustom(std::string_view level) const;
  const std::optional<Victory>& lastVictory() const { return lastVictory_; }
  // Marks the level won in `seconds` and writes the file, unless the run is a
  // demonstration (the campaign manager records no progress).
  void RecordVictory(const std::string& level, double seconds);
  // The same for a custom level, in the custom levels' file.
  void RecordCustomVictory(const std::string& level, double seconds);
  // Forgets every campaign record, as a new game does, and writes the file empty (atomically, as
  // every write; unless the run is a demonstration).
  void Clear();
  // Reads the file again in place of the records held: for a file replaced under them (an
  // imported progress).
  void Reload();

  void Start() override;

 private:
  struct Book {
    const char* file;
    RecordsByLevel records;
  };
  void Load(Book& book);
  void Write(const Book& book);
  void Record(Book& book, const std::string& level, double seconds);

  Book campaign_{kFile, {}};
  Book custom_{kCustomFile, {}};
  std::optional<Victory> lastVictory_;
};

}  // namespace game

// The records file: any bytes either load, left as they are, or are refused with one line,
// kept byte for byte as the backup and replaced at once by their good entries. Either way
// a second start reads the same records, silently, and every best time is one a clock shows.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "campaign/LevelRecords.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/storage/Json.h"

namespace {

using game::LevelRecord;
using game::LevelRecords;

// The levels the file names, whatever their entries.
std::vector<std::string> LevelsOf(std::string_view text) {
  std::vector<std::string> levels;
  std::optional<nlohmann::json> json = engine::ParseJson(text);
  if (json && json->is_object())
    for (const auto& item : json->items()) levels.push_back(item.key());
  return levels;
}

struct Start {
  std::vector<std::optional<LevelRecord>> records;  // of each level the file names
  std::vector<std::string> lines;                   // those about the records file
};

// A run's start, as far as the records go: the manager on "TheManager" and one frame.
Start StartIn(const std::filesystem::path& folder, const std::vector<std::string>& levels) {
  fuzz::UnflushedFileSystem files;
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetFileSystem(files);
  scene.storage().SetDataDirectory(folder);
  engine::GameObject& holder = scene.CreateObject("TheManager");
  holder.AddComponent<game::TheManager>()._MenuInicial = &scene.CreateObject("Menu");
  auto& records = holder.AddComponent<LevelRecords>();
  scene.Frame(0.01f);
  Start start;
  for (const std::string& level : levels) {
    const LevelRecord* record = records.Find(level);
    start.records.push_back(record != nullptr ? std::optional(*record) : std::nullopt);
  }
  for (const std::string& line : scene.log().lines())
    if (line.find(LevelRecords::kFile) != std::string::npos) start.lines.push_back(line);
  return start;
}

bool Same(const std::optional<LevelRecord>& a, const std::optional<LevelRecord>& b) {
  if (!a || !b) return !a && !b;
  return a->completed == b->completed && a->bestSeconds == b->bestSeconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  const std::filesystem::path& folder = fuzz::FreshFolder("records");
  fuzz::WriteBytes(folder / LevelRecords::kFile, bytes);
  const std::vector<std::string> levels = LevelsOf(bytes);

  Start first = StartIn(folder, levels);
  if (first.lines.empty()) {
    fuzz::Expect(fuzz::ReadBytes(folder / LevelRecords::kFile) == bytes,
                 "a file that loads is left as it is");
  } else {
    fuzz::Expect(first.lines.size() == 1, "a refused file is told once", first.lines.back());
    fuzz::ExpectOneLine(first.lines[0], "Records.json: ");
    fuzz::Expect(first.lines[0].ends_with("; kept aside as Records.json.bad"),
                 "a refused file is kept aside", first.lines[0]);
    fuzz::Expect(fuzz::ReadBytes(folder / "Records.json.bad") == bytes,
                 "a refused file is kept byte for byte");
    fuzz::Expect(fuzz::Holds(folder, LevelRecords::kFile), "its good entries are written back");
  }
  for (const std::optional<LevelRecord>& record : first.records)
    if (record && record->bestSeconds)
      fuzz::Expect(*record->bestSeconds >= 0 && *record->bestSeconds <= LevelRecords::kMaxSeconds,
                   "a best time is within a day");

  Start second = StartIn(folder, levels);
  fuzz::Expect(second.lines.empty(), "the file the first start left loads",
               second.lines.empty() ? "" : second.lines.front());
  for (size_t i = 0; i < levels.size(); ++i)
    fuzz::Expect(Same(first.records[i], second.records[i]), "a second start reads the same records",
                 levels[i]);
  fuzz::Expect(!fuzz::Holds(folder, "Records.json.bad.2"), "one refusal keeps one backup");
  return 0;
}

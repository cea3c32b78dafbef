/*
 * Reads, updates and saves the level records of two separate books, campaign and custom. Start
 * loads both; Load parses a file into its book and sets a damaged one aside. Victories go through
 * Record, which updates the book in memory, remembers the last victory and calls Write. Saving is
 * skipped when the manager's recordsProgress is false, while the records in memory still change.
 */
#include "campaign/LevelRecords.h"

#include <cmath>
#include <exception>

#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/storage/Json.h"

namespace game {

namespace {

constexpr const char* kCompleted = "completed";
constexpr const char* kBestSeconds = "bestSeconds";

// A key as a JSON pointer's step: "~" and "/" escaped.
std::string Step(const std::string& key) {
  // For example, "a/b~c" becomes "a~1b~0c"; working character by character keeps an inserted "~"
  // from being escaped again.
  std::string step;
  for (char c : key) step += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return step;
}

std::string Pointer(const std::string& level, const char* field = nullptr) {
  std::string pointer = "/" + Step(level);
  if (field != nullptr) pointer.append("/").append(field);
  return pointer;
}

// No level lasts a day: a longer time is damage, and would overflow the clock label.
bool IsRecordTime(double seconds) {
  // NaN fails both comparisons, so it is refused as well.
  return seconds >= 0 && seconds <= LevelRecords::kMaxSeconds;
}

// One level's entry; the fault, if any.
std::optional<std::string> ParseEntry(const std::string& level, const nlohmann::json& entry,
                                      LevelRecord& record) {
  if (!entry.is_object()) return Pointer(level) + " must be an object";
  // An absent field keeps its default, so an empty object is a valid entry with nothing won.
  for (const auto& [key, value] : entry.items()) {
    if (key == kCompleted) {
      if (!value.is_boolean()) return Pointer(level, kCompleted) + " must be true or false";
      record.completed = value.get<bool>();
    } else if (key == kBestSeconds) {
      if (!value.is_number() || !IsRecordTime(value.get<double>()))
        return Pointer(level, kBestSeconds) + " must be a number of seconds from 0 to 86400";
      record.bestSeconds = value.get<double>();
    } else {
      return Pointer(level) + "/" + Step(key) + " is not a record field";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseRecords(std::string_view text, RecordsByLevel& records) {
  std::string error;
  auto json = engine::ParseJson(text, &error);
  if (!json) return "is not JSON: " + error;
  if (!json->is_object()) return "/ must be an object of levels";
  std::optional<std::string> fault;
  // A repeated key is reported ahead of other faults but does not stop the reading: the entries of
  // the parsed object are still taken.
  if (std::optional<std::string> twice = engine::DuplicateKey(text))
    fault = *twice + " is given twice";
  for (const auto& [level, entry] : json->items()) {
    // Parsed into a fresh record, so an entry that fails halfway leaves nothing behind in the
    // caller's map.
    LevelRecord record;
    std::optional<std::string> bad = ParseEntry(level, entry, record);
    if (!bad) records[level] = record;
    if (bad && !fault) fault = bad;
  }
  return fault;
}

LevelRecords* LevelRecords::Of(engine::Scene& scene) {
  engine::GameObject* holder = scene.Find("TheManager");
  return holder != nullptr ? holder->GetComponent<LevelRecords>() : nullptr;
}

namespace {

// The map's transparent comparator lets a string_view be looked up without building a string. The
// pointer holds until the entry is erased.
const LevelRecord* FindIn(const RecordsByLevel& records, std::string_view level) {
  auto found = records.find(level);
  return found != records.end() ? &found->second : nullptr;
}

}  // namespace

const LevelRecord* LevelRecords::Find(std::string_view level) const {
  return FindIn(campaign_.records, level);
}

const LevelRecord* LevelRecords::FindCustom(std::string_view level) const {
  return FindIn(custom_.records, level);
}

void LevelRecords::Start() {
  Load(campaign_);
  Load(custom_);
}

void LevelRecords::Load(Book& book) {
  std::optional<std::string> fault;
  try {
    std::optional<std::string> text = scene().storage().ReadText(book.file);
    if (!text) return;  // nothing won yet
    fault = ParseRecords(*text, book.records);
  } catch (const std::exception& error) {
    fault = error.what();
  }
  if (!fault) return;
  std::string line = std::string(book.file) + ": " + *fault;
  bool keptAside = false;
  try {
    line.append("; kept aside as ").append(scene().storage().KeepAside(book.file));
    // Stays false when keeping aside fails, so the damaged original is not overwritten by the
    // write below.
    keptAside = true;
  } catch (const std::exception& error) {
    line.append("; could not be kept aside: ").append(error.what());
  }
  // Level names are keys, and the parser quotes raw bytes: either may hold a line break.
  scene().log().Write(engine::OneLine(line));
  // Written back at once, or the next run would start without them.
  if (keptAside && TheManager::Of(scene()).recordsProgress) Write(book);
}

void LevelRecords::RecordVictory(const std::string& level, double seconds) {
  Record(campaign_, level, seconds);
}

void LevelRecords::RecordCustomVictory(const std::string& level, double seconds) {
  Record(custom_, level, seconds);
}

void LevelRecords::Record(Book& book, const std::string& level, double seconds) {
  seconds = std::round(seconds * 1000) / 1000;  // to the millisecond, as the file keeps it
  // Creates the entry on a first victory, with no best time, so any valid time then counts as a
  // new best.
  LevelRecord& record = book.records[level];
  // Worked out before bestSeconds changes. With 83.25 held, a win in 83.2504 rounds to 83.25 and
  // is no new best, since a tie does not count.
  const bool newBest =
      IsRecordTime(seconds) && (!record.bestSeconds || seconds < *record.bestSeconds);
  record.completed = true;
  if (newBest) record.bestSeconds = seconds;
  lastVictory_ = Victory{level, seconds, newBest};
  if (TheManager::Of(scene()).recordsProgress) Write(book);
}

void LevelRecords::Clear() {
  campaign_.records.clear();
  lastVictory_.reset();
  if (TheManager::Of(scene()).recordsProgress) Write(campaign_);
}

// Load adds to what the book holds, so the old records go first; if the file is missing, the
// campaign book stays empty.
void LevelRecords::Reload() {
  campaign_.records.clear();
  lastVictory_.reset();
  Load(campaign_);
}

void LevelRecords::Write(const Book& book) {
  nlohmann::json file = nlohmann::json::object();
  for (const auto& [level, record] : book.records) {
    nlohmann::json entry = {{kCompleted, record.completed}};
    // Left out when there is no best time, since ParseEntry accepts only a number for this field.
    if (record.bestSeconds) entry[kBestSeconds] = *record.bestSeconds;
    file[level] = entry;
  }
  try {
    scene().storage().WriteText(book.file, engine::DumpJson(file));
  } catch (const std::exception& error) {
    // Kept in memory: the next victory tries again.
    scene().log().Write(
        engine::OneLine(std::string(book.file) + " could not be saved: " + error.what()));
  }
}

}  // namespace game

/*
 * Packs three stored files into one JSON object and unpacks them again. The table kParts drives it
 * all: Read, Text, Check and Write loop over the same rows, each naming a file, its place, its
 * field in ProgressParts and its checker. Read supplies the parts Text packs; Check fills the
 * parts Write puts in place. Write looks at no content itself, so its parts must have passed Check
 * first.
 */
#include "campaign/ProgressFile.h"

#include <exception>
#include <utility>
#include <vector>

#include "campaign/LevelRecords.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

namespace game {

namespace {

constexpr std::string_view kFormatKey = "format";
constexpr std::string_view kVersionKey = "version";

// Each part by its file name, with its own reader; the save comes last, as it is written
// last.
struct Part {
  std::string_view file;
  // A pointer to member: `parts.*part.text` picks this row's string, which lets one loop serve
  // every part.
  std::string ProgressParts::*text;
  std::string_view absent;  // what stands for the file before it is first written
  engine::Storage::Place place;
  std::optional<std::string> (*check)(std::string_view text);
};

std::optional<std::string> CheckRecords(std::string_view text) {
  RecordsByLevel records;
  return ParseRecords(text, records);
}

std::optional<std::string> CheckPreferences(std::string_view text) {
  engine::Preferences::Values values;
  return engine::Preferences::Parse(text, values);
}

// DecodeSave reports by throwing, so its message is turned into a returned fault like the other
// checkers'. A save without "Progress" passes, since DecodeSave reads it as an empty progress.
std::optional<std::string> CheckSave(std::string_view text) {
  try {
    (void)TheManager::DecodeSave(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  return std::nullopt;
}

// A row added here, with its field in ProgressParts, is at once read, written and required, so
// files exported without it fail Check as missing.
const Part kParts[] = {
    {LevelRecords::kFile, &ProgressParts::records, "{}", engine::Storage::Place::kData,
     CheckRecords},
    {engine::Preferences::kFileName, &ProgressParts::preferences, "{}", engine::Preferences::kPlace,
     CheckPreferences},
    {TheManager::kSaveFile, &ProgressParts::save, R"({"Progress":"Tutorial"})",
     engine::Storage::Place::kData, CheckSave},
};

bool IsPartName(std::string_view key) {
  for (const Part& part : kParts)
    if (key == part.file) return true;
  return key == kFormatKey || key == kVersionKey;
}

std::optional<std::string> CheckHeader(const nlohmann::json& json) {
  auto format = json.find(kFormatKey);
  if (format == json.end() || !format->is_string() || *format != ProgressFile::kFormat)
    return "\"format\" must be \"" + std::string(ProgressFile::kFormat) + "\"";
  auto version = json.find(kVersionKey);
  // A version written as 1.0 parses as a floating-point number and is refused here.
  if (version == json.end() || !version->is_number_integer())
    return std::string("\"version\" must be a whole number");
  if (*version != ProgressFile::kVersion)
    return "version " + version->dump() + " is not known here (this game reads version " +
           std::to_string(ProgressFile::kVersion) + ")";
  // Comes after the version test, so that a file of another version is reported as such and not by
  // some key it added.
  for (const auto& [key, value] : json.items())
    if (!IsPartName(key)) return "\"" + key + "\" is not part of a progress file";
  return std::nullopt;
}

}  // namespace

ProgressParts ProgressFile::Read(engine::Storage& storage) {
  ProgressParts parts;
  for (const Part& part : kParts)
    parts.*part.text = storage.ReadText(part.file, part.place).value_or(std::string(part.absent));
  return parts;
}

std::string ProgressFile::Text(const ProgressParts& parts) {
  nlohmann::json file = {{kFormatKey, kFormat}, {kVersionKey, kVersion}};
  for (const Part& part : kParts) file[std::string(part.file)] = parts.*part.text;
  return engine::DumpJson(file);
}

std::optional<std::string> ProgressFile::Check(std::string_view text, ProgressParts& parts) {
  // Exactly 1048576 bytes (1 << 20) still pass; the test precedes parsing, so a larger text is
  // never parsed.
  if (text.size() > kMostBytes)
    return "the file is " + std::to_string(text.size()) +
           " bytes or more, a progress file at most " + std::to_string(kMostBytes);
  std::string error;
  std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
  if (!json) return "not JSON: " + error;
  if (!json->is_object()) return std::string("not a JSON object");
  // A parsed object holds one value per key, so a repeated key can only be found in the raw text.
  if (std::optional<std::string> twice = engine::DuplicateKey(text))
    return *twice + " is given twice";
  if (std::optional<std::string> fault = CheckHeader(*json)) return fault;
  // Filled apart and moved out once every part has passed, so a refused file leaves the caller's
  // `parts` untouched.
  ProgressParts read;
  for (const Part& part : kParts) {
    auto member = json->find(part.file);
    const std::string name = "\"" + std::string(part.file) + "\"";
    if (member == json->end()) return name + " is missing";
    if (!member->is_string()) return name + " must be the file's text";
    read.*part.text = member->get<std::string>();
    // A save part holding {"Progress":5} comes back as: SaveFile.json: "Progress" is not a text.
    if (std::optional<std::string> fault = part.check(read.*part.text))
      return std::string(part.file) + ": " + *fault;
  }
  parts = std::move(read);
  return std::nullopt;
}

void ProgressFile::Write(engine::Storage& storage, const ProgressParts& parts) {
  std::vector<std::pair<const Part*, std::optional<std::string>>> replaced;
  try {
    for (const Part& part : kParts) {
      // The old text is read before it is overwritten, and the row is noted only once its write
      // has returned. If the second write throws, `replaced` holds the first row alone, and only
      // that one is put back.
      std::optional<std::string> before = storage.ReadText(part.file, part.place);
      storage.WriteText(part.file, parts.*part.text, part.place);
      replaced.emplace_back(&part, std::move(before));
    }
  } catch (const std::exception&) {
    // A file that was not there stays as imported: Storage removes no file, and every part
    // read well.
    for (const auto& [part, before] : replaced) {
      // A failed restore is swallowed so that the remaining rows still get their turn and the
      // caller receives the exception that stopped the import.
      try {
        if (before) storage.WriteText(part->file, *before, part->place);
      } catch (const std::exception&) {
      }
    }
    throw;
  }
}

}  // namespace game

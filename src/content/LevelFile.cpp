#include "content/LevelFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "content/LevelMessages.h"
#include "content/LevelSchema.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"

namespace content {

namespace {

using level_text::Cat;
using level_text::OneLine;
using nlohmann::json;

// ---- what the DOM parser cannot tell ------------------------------------------------------

// A second pass over the text with the SAX interface, for what the DOM parser cannot tell:
// a number overflow comes without a position.
class ErrorOffsetScanner {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  // Set only when the parser itself reports an error. A repeated key ends the pass earlier and
  // leaves it unset.
  std::optional<size_t> errorOffset;

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(number_integer_t) { return true; }
  bool number_unsigned(number_unsigned_t) { return true; }
  bool number_float(number_float_t, const string_t&) { return true; }
  bool string(string_t&) { return true; }
  bool binary(binary_t&) { return true; }
  bool start_object(size_t) { return true; }
  bool start_array(size_t) { return true; }
  bool end_object() { return true; }
  bool end_array() { return true; }
  bool key(string_t&) { return true; }
  bool parse_error(size_t offset, const std::string&, const json::exception&) {
    errorOffset = offset;
    return false;
  }
};

std::string ParseFailure(std::string_view text, const std::string& fileName,
                         const std::string& message) {
  std::string line = "level ";
  line += fileName;
  line += ": ";
  if (!message.starts_with("parse error")) {
    // Only syntax errors carry a position; find it for the others (number overflow).
    ErrorOffsetScanner scanner;
    json::sax_parse(text.begin(), text.end(), &scanner);
    if (scanner.errorOffset) {
      const std::string_view before = text.substr(0, std::min(*scanner.errorOffset, text.size()));
      const size_t lineStart = before.rfind('\n') == before.npos ? 0 : before.rfind('\n') + 1;
      line += "parse error at line ";
      line += std::to_string(std::count(before.begin(), before.end(), '\n') + 1);
      line += ", column ";
      line += std::to_string(before.size() - lineStart);
      line += ": ";
    }
  }
  line += message;
  return OneLine(line);
}

}  // namespace

std::optional<LevelData> ParseLevel(std::string_view text, const std::string& fileName,
                                    std::string& error) {
  try {
    std::string parseError;
    std::optional<json> root = engine::ParseJson(text, &parseError);
    if (!root) {
      error = ParseFailure(text, fileName, parseError);
      return std::nullopt;
    }
    // The DOM keeps only the last of two equal keys, which would hide a value as silently
    // as an unknown key would.
    if (std::optional<std::string> twice = engine::DuplicateKey(text)) {
      error = OneLine(Cat("level ", fileName, ": ", *twice, " is given twice"));
      return std::nullopt;
    }
    return ReadLevel(*root, fileName);
  } catch (const LevelError& failure) {
    error = failure.message;
  } catch (const std::exception& failure) {
    error = OneLine(Cat("level ", fileName, ": ", failure.what()));
  }
  return std::nullopt;
}

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path, std::string& error) {
  const std::string fileName = path.filename().string();
  std::string text;
  engine::FileSystem files;
  if (std::error_code code = files.ReadFile(path, text)) {
    // A refusal says what is wrong with the file itself; the OS reasons need the path.
    error = code.category() == engine::ReadRefusalCategory()
                ? OneLine(Cat("level ", fileName, ": ", code.message()))
                : OneLine(Cat("level ", fileName, ": cannot read ", path.string(), ": ",
                              code.message()));
    return std::nullopt;
  }
  return ParseLevel(text, fileName, error);
}

std::optional<LevelData> LoadLevelToPlay(const std::filesystem::path& path, std::string& error,
                                         std::ostream& warnings) {
  std::optional<LevelData> level = LoadLevelFile(path, error);
  if (level) {
    for (const std::string& warning : PlayabilityWarnings(*level, path.filename().string()))
      warnings << warning << '\n';
  }
  return level;
}

}  // namespace content

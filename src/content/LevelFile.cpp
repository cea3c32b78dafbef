#include "content/LevelFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <vector>

#include "content/LevelMessages.h"
#include "content/LevelSchema.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"

namespace content {

namespace {

using level_text::Cat;
using level_text::Child;
using level_text::OneLine;
using level_text::PointerToken;
using nlohmann::json;

// ---- what the DOM parser cannot tell ------------------------------------------------------

// A second pass over the text with the SAX interface: the DOM keeps only the last of two
// equal keys, which would hide a value as silently as an unknown key; and a number
// overflow comes without a position.
class TextScanner {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  std::string duplicateKey;  // pointer of the second occurrence
  std::optional<size_t> errorOffset;

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(number_integer_t) { return Value(); }
  bool number_unsigned(number_unsigned_t) { return Value(); }
  bool number_float(number_float_t, const string_t&) { return Value(); }
  bool string(string_t&) { return Value(); }
  bool binary(binary_t&) { return Value(); }
  bool start_object(size_t) { return Open(true); }
  bool start_array(size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& key) {
    Frame& frame = frames_.back();
    if (!frame.keys.insert(key).second) {
      // Built only now: a pointer per level of nesting would cost the square of the depth.
      for (size_t i = 0; i + 1 < frames_.size(); ++i) {
        duplicateKey += '/';
        duplicateKey +=
            frames_[i].object ? PointerToken(frames_[i].key) : std::to_string(frames_[i].index);
      }
      duplicateKey = Child(duplicateKey, key);
      return false;
    }
    frame.key = key;
    return true;
  }
  bool parse_error(size_t offset, const std::string&, const json::exception&) {
    errorOffset = offset;
    return false;
  }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;   // of the value being read, in an object
    size_t index = 0;  // of the value being read, in an array
  };

  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }
  bool Open(bool object) {
    frames_.push_back(Frame{object, {}, {}, 0});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Value();
  }

  std::vector<Frame> frames_;
};

std::string ParseFailure(std::string_view text, const std::string& fileName,
                         const std::string& message) {
  std::string line = "level ";
  line += fileName;
  line += ": ";
  if (!message.starts_with("parse error")) {
    // Only syntax errors carry a position; find it for the others (number overflow).
    TextScanner scanner;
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
    TextScanner scanner;
    json::sax_parse(text.begin(), text.end(), &scanner);
    if (!scanner.duplicateKey.empty()) {
      error = OneLine(Cat("level ", fileName, ": ", scanner.duplicateKey, " is given twice"));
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

}  // namespace content

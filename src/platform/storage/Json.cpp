#include "platform/storage/Json.h"

#include <set>
#include <utility>
#include <vector>

namespace engine {

// Looks only at the start of `text`. Returns 0 for empty text as well as for a malformed or
// cut-off sequence, so a caller that loops must test for the end itself.
size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // C0 and C1 are left out because they could only encode ASCII in two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // The length test comes first, so byte(1) is never read past the end. E0 80 80 fails here, as
  // its second byte is below A0.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  while (!text.empty()) {
    const size_t length = Utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text.front());
    if (length == 0) {
      line += "\xEF\xBF\xBD";  // U+FFFD
      // Drops one byte and tries again, so a four-byte sequence missing its last byte gives three
      // replacement characters.
      text.remove_prefix(1);
      continue;
    }
    if (lead < 0x20 || lead == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      line += "\\u00";
      line += kHex[lead >> 4];
      line += kHex[lead & 0xF];
    } else {
      line.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return line;
}

namespace {

// Where the first bracket outside strings opens a level deeper than kJsonMaxDepth, as
// the parser would report it. Counts only, so it recurses nowhere.
std::optional<std::string> NestingRefusal(std::string_view text) {
  size_t depth = 0, line = 1, lineStart = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The character after a backslash is passed over, so \" does not end the string.
    if (escaped) {
      escaped = false;
    } else if (inString) {
      escaped = c == '\\';
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if ((c == '[' || c == '{') && ++depth > kJsonMaxDepth) {
      // Line and column count from 1, and the column counts bytes.
      return "parse error at line " + std::to_string(line) + ", column " +
             std::to_string(i - lineStart + 1) + ": nesting deeper than " +
             std::to_string(kJsonMaxDepth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket leaves the unsigned depth at 0 instead of wrapping it; the parser
      // reports it later.
      --depth;
    } else if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::nullopt;
}

std::optional<std::string> RefusalBeforeParsing(std::string_view text) {
  // Tested first, so the nesting scan never walks an oversized text.
  if (text.size() > kJsonMaxBytes)
    return "parse error: the text is larger than " + std::to_string(kJsonMaxBytes >> 20) + " MiB";
  return NestingRefusal(text);
}

}  // namespace

std::string DumpJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// `error` may be null and is left as it was on success.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
  if (std::optional<std::string> refusal = RefusalBeforeParsing(text)) {
    if (error != nullptr) *error = std::move(*refusal);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& failure) {
    if (error != nullptr) {
      // Drops the library's "[json.exception.parse_error.101] " prefix.
      std::string_view message = failure.what();
      if (size_t end = message.find("] "); message.starts_with("[json.") && end != message.npos)
        message.remove_prefix(end + 2);
      *error = message;
    }
    return std::nullopt;
  }
}

namespace {

// A SAX pass that finds the first key an object already holds.
class DuplicateKeyScanner {
 public:
  using number_integer_t = nlohmann::json::number_integer_t;
  using number_unsigned_t = nlohmann::json::number_unsigned_t;
  using number_float_t = nlohmann::json::number_float_t;
  using string_t = nlohmann::json::string_t;
  using binary_t = nlohmann::json::binary_t;

  std::optional<std::string> duplicate;  // pointer of the first key's second occurrence
  bool failed = false;                   // the text is no JSON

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
    frame.key = key;
    if (frame.keys.insert(key).second || duplicate) return true;
    // Built only now: a pointer per level of nesting would cost the square of the depth.
    std::string pointer;
    for (const Frame& open : frames_)
      pointer.append("/").append(open.object ? Token(open.key) : std::to_string(open.index));
    duplicate = std::move(pointer);
    return true;  // on to the end: a text that is no JSON has no duplicate to tell
  }
  bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) {
    failed = true;
    return false;
  }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;   // of the value being read, in an object
    size_t index = 0;  // of the value being read, in an array
  };

  // One reference token of a JSON pointer: "~" and "/" escaped.
  static std::string Token(const std::string& key) {
    std::string token;
    for (char c : key) token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return token;
  }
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

}  // namespace

std::optional<std::string> DuplicateKey(std::string_view text) {
  if (RefusalBeforeParsing(text)) return std::nullopt;
  DuplicateKeyScanner scanner;
  try {
    nlohmann::json::sax_parse(text.begin(), text.end(), &scanner);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return scanner.failed ? std::nullopt : scanner.duplicate;
}

bool IsValidUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(text).dump();  // the strict handler throws on a bad sequence
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace engine

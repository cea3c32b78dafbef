#include "platform/storage/Json.h"

#include <utility>

namespace engine {

namespace {

// Where the first bracket outside strings opens a level deeper than kJsonMaxDepth, as
// the parser would report it. Counts only, so it recurses nowhere.
std::optional<std::string> NestingRefusal(std::string_view text) {
  size_t depth = 0, line = 1, lineStart = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (escaped) {
      escaped = false;
    } else if (inString) {
      escaped = c == '\\';
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if ((c == '[' || c == '{') && ++depth > kJsonMaxDepth) {
      return "parse error at line " + std::to_string(line) + ", column " +
             std::to_string(i - lineStart + 1) + ": nesting deeper than " +
             std::to_string(kJsonMaxDepth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::nullopt;
}

std::optional<std::string> RefusalBeforeParsing(std::string_view text) {
  if (text.size() > kJsonMaxBytes)
    return "parse error: the text is larger than " + std::to_string(kJsonMaxBytes >> 20) + " MiB";
  return NestingRefusal(text);
}

}  // namespace

std::string DumpJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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

bool IsValidUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(text).dump();  // the strict handler throws on a bad sequence
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace engine

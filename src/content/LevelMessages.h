#pragma once

// The pieces of a level file's messages: one line of valid UTF-8, the field as a JSON
// pointer, numbers as short as they read back, values as the message shows them.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/storage/Json.h"

namespace content::level_text {

// Concatenation by appending: `"literal" + std::string` trips a false -Wrestrict in GCC 12.
template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string text;
  (text.append(std::string_view(parts)), ...);
  return text;
}

// Messages are single lines of valid UTF-8 whatever the file holds: keys may carry
// escaped control characters and the parser quotes raw bytes of a broken file.
using engine::OneLine;
using engine::Utf8SequenceLength;

// One reference token of a JSON pointer (RFC 6901).
std::string PointerToken(std::string_view key);

// The pointer of a member of the object, or of an item of the array, at `pointer`.
std::string Child(const std::string& pointer, std::string_view key);
std::string Child(const std::string& pointer, size_t index);

// Shortest text that reads back as the same float: 0.1f gives "0.1", not 0.100000001.
std::string FormatFloat(float value);

// Two decimals at most, for distances.
std::string FormatRounded(float value);

// As a JSON string, quotes and escapes included.
std::string Quoted(std::string_view text);

// A value as the message shows it after "got": scalars as written, long strings cut.
std::string Describe(const nlohmann::json& value);

}  // namespace content::level_text

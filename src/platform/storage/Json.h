#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON records for save files and settings. Neither function throws.

// Limits on every JSON text read (levels, scenarios, saves, preferences), checked before
// parsing: copying and dumping a value recurse once per level of nesting, so a deep text
// would overflow the stack, and a huge one would exhaust the memory. Our files nest 5
// deep at most (a scenario with an inline level); a level of 5,000 bases written out with
// every field is about 1.5 MB.
inline constexpr size_t kJsonMaxDepth = 64;
inline constexpr size_t kJsonMaxBytes = size_t(8) << 20;  // 8 MiB

// Compact text: no spaces, no line breaks, e.g. {"Progress":"Galicia"}. Letters outside
// ASCII are written as raw UTF-8. So that the result is always valid JSON, bytes that are
// not UTF-8 inside strings become U+FFFD, and NaN and infinities become null.
std::string DumpJson(const nlohmann::json& value);

// Any JSON whitespace, \u escapes and raw UTF-8 are accepted, and a leading UTF-8
// byte-order mark is skipped; the whole text must be one value, nested at most
// kJsonMaxDepth deep, of at most kJsonMaxBytes. On failure returns nullopt and, if
// `error` is given, a message with the line and column, e.g.
// "parse error at line 1, column 13: syntax error while parsing value - unexpected '}'..."
// or "parse error at line 3, column 70: nesting deeper than 64".
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// The JSON pointer of the first key given twice in one object of `text` (its second
// occurrence), e.g. "/Asia/completed"; nullopt when every key is unique or the text is no
// JSON. The parsed value keeps only the last of equal keys, which would hide a value as
// silently as an unknown key would. Meant for a text ParseJson accepted (depth bounded).
std::optional<std::string> DuplicateKey(std::string_view text);

// Length of the well-formed UTF-8 sequence that starts `text`, or 0 when there is none.
size_t Utf8SequenceLength(std::string_view text);

// `text` as one line of valid UTF-8, for a message quoting a file: control characters
// (line breaks in an escaped key, say) become \u00XX, bytes that are not UTF-8 U+FFFD.
std::string OneLine(std::string_view text);

// Whether `text` is well-formed UTF-8, as every JSON string must be.
bool IsValidUtf8(std::string_view text);

}  // namespace engine

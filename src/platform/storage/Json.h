#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON records for save files and settings. Neither function throws.

// Compact text: no spaces, no line breaks, e.g. {"Progress":"Galicia"}. Letters outside
// ASCII are written as raw UTF-8. So that the result is always valid JSON, bytes that are
// not UTF-8 inside strings become U+FFFD, and NaN and infinities become null.
std::string DumpJson(const nlohmann::json& value);

// Any JSON whitespace, \u escapes and raw UTF-8 are accepted, and a leading UTF-8
// byte-order mark is skipped; the whole text must be one value. On failure returns
// nullopt and, if `error` is given, a message with the line and column, e.g.
// "parse error at line 1, column 13: syntax error while parsing value - unexpected '}'...".
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// Whether `text` is well-formed UTF-8, as every JSON string must be.
bool IsValidUtf8(std::string_view text);

}  // namespace engine

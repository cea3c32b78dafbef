#pragma once

// base64url (RFC 4648 section 5) without padding, for data carried in an address.
#include <optional>
#include <string>
#include <string_view>

namespace editor {

std::string EncodeBase64Url(std::string_view bytes);

// Strict: only the 64 letters of the alphabet, no padding, no spaces, and the unused bits
// of the last letter zero, so that every text decodes from one encoding only. On failure
// returns nullopt and sets `error` to a short reason, e.g. "character 12 ('+') is not
// base64url".
std::optional<std::string> DecodeBase64Url(std::string_view text, std::string& error);

}  // namespace editor

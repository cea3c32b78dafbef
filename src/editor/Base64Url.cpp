/*
 * Turns bytes into base64url letters and back through a small bit buffer: bits enter at the low
 * end and leave from the top as soon as a full letter or byte is there. Both directions share one
 * alphabet, the decoder through a reverse table built from it at compile time.
 */
#include "editor/Base64Url.h"

#include <array>
#include <cstdint>

namespace editor {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int8_t kNotALetter = -1;

constexpr std::array<int8_t, 256> LetterValues() {
  std::array<int8_t, 256> values{};
  // Zero cannot mark a missing letter, as it is the value of 'A'.
  values.fill(kNotALetter);
  for (size_t i = 0; i < kAlphabet.size(); ++i) values[uint8_t(kAlphabet[i])] = int8_t(i);
  return values;
}
constexpr std::array<int8_t, 256> kLetterValues = LetterValues();

std::string Quoted(char c) {
  const auto byte = uint8_t(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  constexpr std::string_view kHex = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

}  // namespace

std::string EncodeBase64Url(std::string_view bytes) {
  std::string text;
  // Letters rounded up: 1 byte gives (4 + 2) / 3 = 2.
  text.reserve((bytes.size() * 4 + 2) / 3);
  uint32_t pending = 0;
  int pendingBits = 0;
  for (char c : bytes) {
    pending = (pending << 8) | uint8_t(c);
    pendingBits += 8;
    while (pendingBits >= 6) {
      pendingBits -= 6;
      text += kAlphabet[(pending >> pendingBits) & 63];
    }
  }
  // The byte 0xFF gives '_' and leaves two bits, 11; shifted left by 4 they make 48, so the text
  // is "_w".
  if (pendingBits > 0) text += kAlphabet[(pending << (6 - pendingBits)) & 63];
  return text;
}

std::optional<std::string> DecodeBase64Url(std::string_view text, std::string& error) {
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t pending = 0;
  int pendingBits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int8_t value = kLetterValues[uint8_t(text[i])];
    if (value == kNotALetter) {
      error = "character " + std::to_string(i + 1) + " (" + Quoted(text[i]) + ") is not base64url";
      return std::nullopt;
    }
    pending = (pending << 6) | uint32_t(value);
    pendingBits += 6;
    if (pendingBits >= 8) {
      pendingBits -= 8;
      bytes += char((pending >> pendingBits) & 0xFF);
    }
  }
  // A lone last letter brings six bits, too few for a byte.
  if (text.size() % 4 == 1) {
    error = "its length (" + std::to_string(text.size()) + " characters) cannot be base64url";
    return std::nullopt;
  }
  // "_x" ends in 49, whose low four bits are 0001, so it is refused where "_w" passes.
  if ((pending & ((1u << pendingBits) - 1)) != 0) {
    error = "its last character has stray bits";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace editor

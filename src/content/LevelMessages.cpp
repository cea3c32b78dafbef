/*
 * Turns keys, indexes, numbers and JSON values into the fragments that level messages are joined
 * from. Child extends a pointer by one step and escapes keys through PointerToken, while Describe
 * sends strings through Quoted whether cut or whole. The functions keep no state and return new
 * strings, so calls can be nested.
 */
#include "content/LevelMessages.h"

#include "platform/CharConv.h"
#include "platform/storage/Json.h"

namespace content::level_text {

using nlohmann::json;

// Escapes in one pass, so the "~" of a "~1" just written is not escaped again: "a/b~c" gives
// "a~1b~0c".
std::string PointerToken(std::string_view key) {
  std::string token;
  for (char c : key) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return token;
}

std::string Child(const std::string& pointer, std::string_view key) {
  std::string child = pointer;
  child += '/';
  child += PointerToken(key);
  return child;
}

std::string Child(const std::string& pointer, size_t index) {
  std::string child = pointer;
  child += '/';
  child += std::to_string(index);
  return child;
}

std::string FormatFloat(float value) {
  char buffer[64];
  auto result = engine::ShortestChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatRounded(float value) {
  char buffer[64];
  auto result = engine::FixedChars(buffer, buffer + sizeof buffer, value, 2);
  std::string text(buffer, result.ptr);
  // Zeros are dropped only after a point: "12.50" becomes "12.5" and "3.00" becomes "3", while a
  // text without a point, such as "100", is kept.
  if (text.find('.') != text.npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string Quoted(std::string_view text) {
  return engine::DumpJson(json(std::string(text)));
}

std::string Describe(const json& value) {
  constexpr size_t kLongest = 40;
  switch (value.type()) {
    case json::value_t::array:
      if (value.empty()) return "an empty array";
      return value.size() == 1 ? "an array of 1 item"
                               : Cat("an array of ", std::to_string(value.size()), " items");
    case json::value_t::object:
      return "an object";
    case json::value_t::string: {
      std::string_view text = value.get_ref<const std::string&>();
      if (text.size() <= kLongest) return Quoted(text);
      size_t cut = 0;  // whole characters only
      while (cut < kLongest) {
        size_t length = Utf8SequenceLength(text.substr(cut));
        // The limit counts bytes: after 39 ASCII letters a two-byte "é" would end at 41, so the
        // cut stays at 39.
        if (length == 0 || cut + length > kLongest) break;
        cut += length;
      }
      std::string shortened(text.substr(0, cut));
      shortened += "...";
      return Quoted(shortened);
    }
    default:
      return engine::DumpJson(value);
  }
}

}  // namespace content::level_text

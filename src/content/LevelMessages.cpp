#include "content/LevelMessages.h"

#include "platform/CharConv.h"
#include "platform/storage/Json.h"

namespace content::level_text {

using nlohmann::json;

size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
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

#include "platform/storage/Json.h"

namespace engine {

std::string DumpJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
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

#include "platform/storage/Preferences.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>

#include "platform/CharConv.h"
#include "platform/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Storage.h"

namespace engine {

namespace {

// The float nearest to `number`, or nullopt when that would be an infinity. The band
// just above FLT_MAX (where FLT_MAX's own shortest text "3.4028235e+38" lands) is
// clamped by hand, since narrowing there is implementation-defined.
std::optional<float> NearestFloat(double number) {
  constexpr double kRoundsToInfinity = 0x1.ffffffp+127;  // FLT_MAX + half its last place
  if (!(std::fabs(number) < kRoundsToInfinity)) return std::nullopt;
  if (std::fabs(number) > FLT_MAX) return number > 0 ? FLT_MAX : -FLT_MAX;
  return static_cast<float>(number);
}

// JSON numbers are doubles. A float's shortest decimal ("0.1") read as a double narrows
// back to the same float for every float but one pair, where the two roundings disagree
// (+-7.038531e-26f, found by trying all 2^32); such values keep the exact double.
uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double ToJsonNumber(float value) {
  char text[32];
  auto [end, error] = ShortestChars(text, text + sizeof text, value);
  double shortest = 0;
  if (error == std::errc() && FromChars(text, end, shortest).ec == std::errc()) {
    std::optional<float> back = NearestFloat(shortest);
    if (back && Bits(*back) == Bits(value)) return shortest;
  }
  return static_cast<double>(value);
}

std::string Quoted(std::string_view key) {
  std::string quoted(1, '"');
  return quoted.append(key).append(1, '"');
}

}  // namespace

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  EnsureLoaded();
  auto found = values_.find(key);
  return found != values_.end() ? found->second : defaultValue;
}

bool Preferences::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void Preferences::SetFloat(std::string_view key, float value) {
  EnsureLoaded();
  if (!std::isfinite(value)) {
    log_.Write("Preferences: SetFloat(" + Quoted(key) + ", " + std::to_string(value) +
               ") ignored: only finite numbers can be stored");
    return;
  }
  if (!IsValidUtf8(key)) {
    log_.Write("Preferences: SetFloat ignored: the key is not valid UTF-8");
    return;
  }
  auto [slot, inserted] = values_.try_emplace(std::string(key), value);
  // Bits, not ==: -0.0 replacing 0.0 is a change worth writing.
  if (inserted || Bits(slot->second) != Bits(value)) {
    slot->second = value;
    dirty_ = true;
  }
}

bool Preferences::Flush() {
  EnsureLoaded();
  if (!dirty_) return true;
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values_) object[key] = ToJsonNumber(value);
  try {
    storage_.WriteText(kFileName, DumpJson(object), kPlace);
  } catch (const std::exception& error) {
    log_.Write("Preferences: cannot save " + Describe(kFileName) + ": " + error.what());
    return false;
  }
  dirty_ = false;
  return true;
}

void Preferences::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  Load();
}

void Preferences::Load() {
  try {
    (void)storage_.settingsDirectory();
  } catch (const std::exception& error) {
    log_.Write(std::string("Preferences: using the defaults: ") + error.what());
    return;
  }
  std::optional<std::string> text;
  try {
    text = storage_.ReadText(kFileName, kPlace);
  } catch (const std::exception& error) {
    SetAside(std::string("unreadable: ") + error.what());
    return;
  }
  if (!text) return;  // first run

  Values loaded;
  if (std::optional<std::string> fault = Parse(*text, loaded)) return SetAside(*fault);
  values_ = std::move(loaded);
}

std::optional<std::string> Preferences::Parse(std::string_view text, Values& values) {
  std::string error;
  std::optional<nlohmann::json> json = ParseJson(text, &error);
  if (!json) return "not JSON: " + error;
  if (!json->is_object())
    return std::string("expected an object of numbers, got ") + json->type_name();
  if (std::optional<std::string> twice = DuplicateKey(text)) return *twice + " is given twice";
  for (const auto& [key, value] : json->items()) {
    if (!value.is_number()) return Quoted(key) + " is " + value.type_name() + ", expected a number";
    std::optional<float> number = NearestFloat(value.get<double>());
    if (!number) return Quoted(key) + " is " + value.dump() + ", outside the float range";
    values.emplace(key, *number);
  }
  return std::nullopt;
}

void Preferences::Reload() {
  values_.clear();
  loaded_ = false;
  dirty_ = false;
}

void Preferences::SetAside(const std::string& reason) {
  values_.clear();
  dirty_ = true;  // the next Flush writes a good file
  std::string fate;
  try {
    fate = "kept as " + storage_.KeepAside(kFileName, kPlace);
  } catch (const std::exception& error) {
    fate =
        std::string("could not be kept aside (") + error.what() + "), the next Flush replaces it";
  }
  // The reason may quote a key holding a line break.
  log_.Write(OneLine("Preferences: " + Describe(kFileName) + " is damaged (" + reason +
                     "); using the defaults; the file is " + fate));
}

std::string Preferences::Describe(std::string_view name) const {
  try {
    return storage_.PathOf(name, kPlace).string();
  } catch (const std::exception&) {
    return std::string(name);  // no settings directory known: the name alone
  }
}

}  // namespace engine

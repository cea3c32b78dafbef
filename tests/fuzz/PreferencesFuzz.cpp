// Preferences: any bytes in preferences.json either load or are refused with one line and
// kept byte for byte as the backup. The values loaded, and any finite floats set from the
// input's last bytes, come back bit for bit after a flush and a fresh load.
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

namespace {

using engine::Preferences;

uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The keys of the file as a JSON object, whatever their values.
std::vector<std::string> KeysOf(std::string_view text) {
  std::vector<std::string> keys;
  std::optional<nlohmann::json> json = engine::ParseJson(text);
  if (json && json->is_object())
    for (const auto& item : json->items()) keys.push_back(item.key());
  return keys;
}

// Floats from the input's bytes, four at a time from the end: every bit pattern, NaNs and
// infinities included, is tried as a value.
std::map<std::string, float> FloatsFrom(std::string_view bytes) {
  std::map<std::string, float> floats;
  for (size_t i = 0; i < 8 && (i + 1) * 4 <= bytes.size(); ++i) {
    float value = 0;
    std::memcpy(&value, bytes.data() + bytes.size() - (i + 1) * 4, sizeof value);
    floats["fuzz" + std::to_string(i)] = value;
  }
  return floats;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  const std::filesystem::path& folder = fuzz::FreshFolder("preferences");
  fuzz::WriteBytes(folder / Preferences::kFileName, bytes);

  engine::Log log;
  log.SetEcho(false);
  fuzz::UnflushedFileSystem files;
  engine::Storage storage(log, files, {});
  storage.SetDataDirectory(folder);
  Preferences first(storage, log);
  (void)first.HasKey("");  // loads the file
  std::map<std::string, float> expected;
  const std::vector<std::string> keys = KeysOf(bytes);
  for (const std::string& key : keys)
    if (first.HasKey(key)) expected[key] = first.GetFloat(key);

  if (log.written() == 0) {
    fuzz::Expect(expected.size() == keys.size(), "a loaded file keeps its keys");
  } else {
    fuzz::Expect(log.written() == 1, "a refused file is told once", log.lines().back());
    fuzz::ExpectOneLine(log.lines().front(), "Preferences: ");
    fuzz::Expect(log.lines().front().find("is damaged") != std::string::npos,
                 "the line says the file is damaged", log.lines().front());
    fuzz::Expect(fuzz::ReadBytes(folder / "preferences.json.bad") == bytes,
                 "a refused file is kept byte for byte");
    fuzz::Expect(expected.empty(), "a refused file gives the defaults");
  }

  const uint64_t linesBefore = log.written();
  uint64_t refusedValues = 0;
  for (const auto& [key, value] : FloatsFrom(bytes)) {
    first.SetFloat(key, value);
    if (std::isfinite(value)) expected[key] = value;
    refusedValues += std::isfinite(value) ? 0 : 1;
  }
  fuzz::Expect(first.Flush(), "a flush into a writable folder succeeds");

  engine::Storage again(log, files, {});
  again.SetDataDirectory(folder);
  Preferences second(again, log);
  for (const auto& [key, value] : expected) {
    fuzz::Expect(second.HasKey(key), "a flushed key reloads", key);
    fuzz::Expect(Bits(second.GetFloat(key)) == Bits(value), "a flushed value reloads bit for bit",
                 key);
  }
  for (const auto& [key, value] : FloatsFrom(bytes))
    if (!std::isfinite(value))
      fuzz::Expect(expected.contains(key) || !second.HasKey(key),
                   "a value that is not finite is not stored", key);
  std::string lines;
  for (const std::string& line : log.lines()) lines.append(line).append("\n");
  fuzz::Expect(log.written() - linesBefore == refusedValues,
               "each refused value is logged, and the flush and the second load are silent", lines);
  return 0;
}

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Storage.h"

namespace engine {

class Log;

// Float preferences by key, kept in one small JSON file of the settings directory
// ({"Effects":-80.0,"Music":0.5}) and written only by Flush.
//
// - The file is read on first use, so the data directory may be set until then. One left
//   in the data directory by an older game is moved on that read (Storage::ReadText).
// - Values come back bit for bit, -0.0 included. NaN and infinities are refused by
//   SetFloat (logged, the previous value stays), as are keys that are not UTF-8: JSON
//   cannot hold them, and the file must stay valid.
// - A file that cannot be read or is not an object of finite float numbers is not used:
//   the defaults apply, the file is kept aside as "preferences.json.bad" (or ".bad.2",
//   ".bad.3", ...; Storage::KeepAside keeps the newest five), one line naming the file
//   and the reason goes to the log, and the next Flush writes a good file.
// - Nothing here throws; failures are logged.
class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";
  static constexpr Storage::Place kPlace = Storage::Place::kSettings;

  using Values = std::map<std::string, float, std::less<>>;

  // Reads a preferences file's text as Load does: the values, or what is wrong with it.
  static std::optional<std::string> Parse(std::string_view text, Values& values);

  Preferences(Storage& storage, Log& log) : storage_(storage), log_(log) {}
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key);

  // Writes the values atomically when something changed since the last write. Returns
  // false after logging when the write failed; the values stay and a later Flush retries.
  bool Flush();
  // Forgets the values, unwritten ones too, and reads the file again on next use: for a
  // file replaced under it (an imported progress).
  void Reload();

 private:
  void EnsureLoaded();
  void Load();
  void SetAside(const std::string& reason);
  std::string Describe(std::string_view name) const;

  Storage& storage_;
  Log& log_;
  Values values_;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace engine

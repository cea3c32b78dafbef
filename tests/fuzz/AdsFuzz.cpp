// The advertising identifiers: any bytes in ads.json, and any values of the two variables
// (the input's parts after its first and second zero bytes), give identifiers of their
// forms, never a test unit taken as the unit requested, and each refusal in one line.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/storage/Storage.h"
#include "presentation/AdIdentifiers.h"

namespace {

using game::AdIdentifiers;

// The account part, the separator, then digits only, as the network wants them.
bool HasForm(const std::string& id, char separator) {
  const size_t at = id.find(separator);
  if (at == 0 || at == std::string::npos || at + 1 == id.size()) return false;
  return std::all_of(id.begin(), id.begin() + at,
                     [](char c) { return c > ' ' && c != '~' && c != '/' && c < 127; }) &&
         std::all_of(id.begin() + at + 1, id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes = fuzz::Text(data, size);
  std::map<std::string, std::string, std::less<>> variables;
  const std::string_view file = bytes.substr(0, bytes.find('\0'));
  if (file.size() < bytes.size()) {
    std::string_view rest = bytes.substr(file.size() + 1);
    const std::string_view app = rest.substr(0, rest.find('\0'));
    variables[std::string(AdIdentifiers::kAppIdVariable)] = app;
    if (app.size() < rest.size())
      variables[std::string(AdIdentifiers::kUnitIdVariable)] = rest.substr(app.size() + 1);
  }
  const std::filesystem::path& folder = fuzz::FreshFolder("ads");
  fuzz::WriteBytes(folder / AdIdentifiers::kFileName, file);

  engine::Log log;
  log.SetEcho(false);
  fuzz::UnflushedFileSystem files;
  engine::Storage storage(log, files, {});
  storage.SetDataDirectory(folder);
  const AdIdentifiers ids = game::ReadAdIdentifiers(
      storage,
      [&](std::string_view name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found != variables.end() ? std::optional(found->second) : std::nullopt;
      },
      log);

  fuzz::Expect(HasForm(ids.APP_ID, '~'), "the application's identifier has its form", ids.APP_ID);
  fuzz::Expect(HasForm(ids.Interticial_ID, '/'), "the unit's identifier has its form",
               ids.Interticial_ID);
  fuzz::Expect(HasForm(ids.TestIntersicial_id, '/'), "the test unit has its form",
               ids.TestIntersicial_id);
  // (The default unit stays even where the file's test unit happens to equal it.)
  fuzz::Expect(ids.Interticial_ID == AdIdentifiers{}.Interticial_ID ||
                   ids.Interticial_ID != ids.TestIntersicial_id,
               "a unit taken from the settings is never the test unit", ids.Interticial_ID);
  for (const std::string& line : log.lines()) fuzz::ExpectOneLine(line, "Adverts: ");
  fuzz::Expect(fuzz::ReadBytes(folder / AdIdentifiers::kFileName) == file,
               "the settings are only read");
  return 0;
}

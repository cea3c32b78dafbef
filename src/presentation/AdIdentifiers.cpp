/*
 * Settles three identifiers in layers: the struct's defaults, then the members of a JSON file,
 * then two environment variables, so the last well-formed value wins. Texts from both sources pass
 * through Take, which either assigns the value or logs why it was refused and leaves the earlier
 * one standing. The test unit is settled from the file before the requested unit, because the
 * file's unit and the variable's are both compared with it.
 */
#include "presentation/AdIdentifiers.h"

#include <algorithm>
#include <optional>

#include "platform/Log.h"
#include "platform/storage/Json.h"

namespace game {

namespace {

enum class Form { kApplication, kUnit };

// Every line quotes what the file or the variable holds, line breaks and escapes included.
void Say(engine::Log& log, const std::string& line) {
  log.Write(engine::OneLine(line));
}

// An account part, the form's separator, then digits only.
bool HasForm(std::string_view id, Form form) {
  // With '~', "ab~12" splits into "ab" and "12" and passes, while "~12", "ab~" and "ab" fail the
  // position check. The split is at the first separator, so a second one lands in the number and
  // fails the digit test.
  const char separator = form == Form::kApplication ? '~' : '/';
  const size_t at = id.find(separator);
  if (at == 0 || at == std::string_view::npos || at + 1 == id.size()) return false;
  const std::string_view account = id.substr(0, at), number = id.substr(at + 1);
  // Refuses the other form's separator in the account part too. Bytes outside ASCII fail whether
  // char is signed (negative) or unsigned (above 126).
  auto printable = [](char c) { return c > ' ' && c != '~' && c != '/' && c < 127; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return std::all_of(account.begin(), account.end(), printable) &&
         std::all_of(number.begin(), number.end(), digit);
}

std::string Describe(Form form) {
  return form == Form::kApplication ? "an account part and a number joined by \"~\""
                                    : "an account part and a number joined by \"/\"";
}

// Where a value came from, for the log: "<path>: APP_ID" or "CONQUISTA_AD_APP_ID".
struct Source {
  engine::Log& log;
  std::string where;

  void Refuse(const std::string& why) const {
    Say(log, "Adverts: " + where + " " + why + "; the previous identifier stays");
  }
};

// Takes `value` into `id` when it has the form; a unit id must not be the test unit.
void Take(std::string& id, const std::string& value, Form form, const Source& source,
          const std::string* testUnit = nullptr) {
  // The form is checked first, so a malformed value is reported as such. A null `testUnit` skips
  // the comparison, as for the application id and the test unit itself.
  if (!HasForm(value, form)) {
    source.Refuse("must be " + Describe(form) + ", got \"" + value + "\"");
  } else if (testUnit != nullptr && value == *testUnit) {
    source.Refuse("is the network's test unit, which is never requested");
  } else {
    id = value;
  }
}

std::string PathOf(engine::Storage& storage) {
  // The path only serves the log lines, so failing to resolve it falls back to the bare file name;
  // ReadFile opens the file by kFileName, not by this path.
  try {
    return storage.PathOf(AdIdentifiers::kFileName).string();
  } catch (const std::exception&) {
    return std::string(AdIdentifiers::kFileName);
  }
}

std::optional<nlohmann::json> ReadFile(engine::Storage& storage, engine::Log& log,
                                       const std::string& path) {
  std::optional<std::string> text;
  try {
    text = storage.ReadText(AdIdentifiers::kFileName);
  } catch (const std::exception& error) {
    Say(log, "Adverts: " + path + " cannot be read (" + error.what() +
                 "); the default identifiers stay");
    return std::nullopt;
  }
  if (!text) return std::nullopt;  // no settings of one's own: the defaults
  std::string error;
  std::optional<nlohmann::json> json = engine::ParseJson(*text, &error);
  // Text that does not parse is logged with the parser's error; text that parses to something else
  // is logged with its type, so "[1]" gives "got array".
  if (!json || !json->is_object()) {
    Say(log, "Adverts: " + path + " is not a JSON object (" +
                 (json ? std::string("got ") + json->type_name() : error) +
                 "); the default identifiers stay");
    return std::nullopt;
  }
  return json;
}

void TakeFromFile(AdIdentifiers& ids, const nlohmann::json& file, engine::Log& log,
                  const std::string& path) {
  struct Member {
    const char* name;
    std::string* id;
    Form form;
    // A pointer rather than a copy, so the last row compares with the test unit the first row may
    // just have replaced.
    const std::string* notToBe;  // the test unit, for the unit requested
  };
  // The test unit first: the account's unit is checked against it.
  const Member members[] = {
      {"TestIntersicial_id", &ids.TestIntersicial_id, Form::kUnit, nullptr},
      {"APP_ID", &ids.APP_ID, Form::kApplication, nullptr},
      {"Interticial_ID", &ids.Interticial_ID, Form::kUnit, &ids.TestIntersicial_id}};
  // This pass only reports unknown keys and changes nothing. Values are taken in the second pass,
  // in the table's order, so the order of members in the file does not matter.
  for (const auto& item : file.items()) {
    const std::string& key = item.key();
    const auto* known = std::find_if(std::begin(members), std::end(members),
                                     [&](const Member& member) { return key == member.name; });
    if (known == std::end(members))
      Say(log, "Adverts: " + path + ": unknown member \"" + key + "\" ignored");
  }
  for (const Member& member : members) {
    auto value = file.find(member.name);
    if (value == file.end()) continue;
    const Source source{log, path + ": " + member.name};
    // A JSON null counts as present: it is refused with "got null" instead of being passed over
    // like an absent member.
    if (value->is_string())
      Take(*member.id, value->get<std::string>(), member.form, source, member.notToBe);
    else
      source.Refuse(std::string("must be a text, got ") + value->type_name());
  }
}

}  // namespace

AdIdentifiers ReadAdIdentifiers(engine::Storage& storage,
                                const engine::Storage::Environment& environment, engine::Log& log) {
  AdIdentifiers ids;
  const std::string path = PathOf(storage);
  if (std::optional<nlohmann::json> file = ReadFile(storage, log, path))
    TakeFromFile(ids, *file, log, path);
  // Read after the file, so a well-formed variable overrides it. An empty text has no separator
  // and is refused, which keeps the file's value or the default.
  if (std::optional<std::string> app = environment(AdIdentifiers::kAppIdVariable))
    Take(ids.APP_ID, *app, Form::kApplication, {log, std::string(AdIdentifiers::kAppIdVariable)});
  if (std::optional<std::string> unit = environment(AdIdentifiers::kUnitIdVariable))
    Take(ids.Interticial_ID, *unit, Form::kUnit, {log, std::string(AdIdentifiers::kUnitIdVariable)},
         &ids.TestIntersicial_id);
  return ids;
}

}  // namespace game

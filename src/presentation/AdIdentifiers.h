#pragma once

#include <string>
#include <string_view>

#include "platform/storage/Storage.h"

namespace engine {
class Log;
}

namespace game {

// The advertising account's identifiers, in the network's forms: the application's is an
// account part and a number joined by "~", a unit's the same joined by "/".
struct AdIdentifiers {
  static constexpr std::string_view kFileName = "ads.json";
  static constexpr std::string_view kAppIdVariable = "CONQUISTA_AD_APP_ID";
  static constexpr std::string_view kUnitIdVariable = "CONQUISTA_AD_UNIT_ID";

  std::string APP_ID = "ca-app-pub-4729105836217455~6182930475";
  std::string Interticial_ID = "ca-app-pub-4729105836217455/3517208846";
  // The network's published test unit: carried, never used for a request.
  std::string TestIntersicial_id = "ca-app-pub-3940256099942544/1033173712";
};

// The defaults, then "ads.json" in the data folder (members of the same names), then the
// two variables. A value that is missing keeps the one before it; one that is not a text
// of its form, or a unit id equal to the test unit, keeps it too and writes one line to
// the log naming the file and member (or the variable). Never throws.
AdIdentifiers ReadAdIdentifiers(engine::Storage& storage,
                                const engine::Storage::Environment& environment, engine::Log& log);

}  // namespace game

#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

namespace app {

// --export-progress FILE and --import-progress FILE: the data folder's progress (the save,
// the records, the preferences; see ProgressFile) copied to a file or taken from one,
// without opening the game. An import checks the whole file before it writes anything.
// Returns 0 after one line on `out`; 2 with `error` saying why, nothing written.
int RunProgressFlag(const Options& options, std::ostream& out, std::string& error);

}  // namespace app

#pragma once

#include "app/CommandLine.h"

namespace app {

// What `conquista` does without a window: a level played headless by the autopilot against
// the computer players, told as it goes. Returns the process exit code.
int RunMatchDemo(const Options& options);

}  // namespace app

#pragma once

#include "app/CommandLine.h"

namespace app {

// A small headless match of the engine alone: bases as static triggers that send packets
// to one another; prints what happened. Returns the process exit code.
int RunEngineDemo(const Options& options);

}  // namespace app

#pragma once

#include <cstdint>

namespace app {

struct DemoOptions {
  uint64_t frames = 600;
  float fps = 60;
  uint32_t seed = 1;
};

// A small headless match of the engine alone: bases as static triggers that send packets
// to one another; prints what happened. Returns the process exit code.
int RunEngineDemo(const DemoOptions& options);

}  // namespace app

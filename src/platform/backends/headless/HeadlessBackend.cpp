#include "platform/backends/headless/HeadlessBackend.h"

#include "platform/Scene.h"

namespace engine {

void HeadlessBackend::RunFrames(uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i) scene_.Frame(frameSeconds_);
}

}  // namespace engine

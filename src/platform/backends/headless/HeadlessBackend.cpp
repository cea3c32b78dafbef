#include "platform/backends/headless/HeadlessBackend.h"

#include "platform/Scene.h"

namespace engine {

void HeadlessBackend::RunFrames(uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i) {
    scene_.Frame(frameSeconds_);
    // No device pulls the mixer here: pull it at the simulated rate, in unscaled time.
    if (heard_) scene_.audio().Advance(scene_.time().unscaledDeltaTime());
  }
}

}  // namespace engine

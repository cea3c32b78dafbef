#include "platform/backends/headless/HeadlessBackend.h"

#include "platform/Scene.h"

namespace engine {

void HeadlessBackend::RunFrames(uint64_t frames) {
  // No device pulls the mixer here: pull it at the simulated rate, in unscaled time.
  auto pullSound = [this] {
    if (heard_) scene_.audio().Advance(scene_.time().unscaledDeltaTime());
  };
  for (uint64_t i = 0; i < frames; ++i) scene_.DisplayFrame(frameSeconds_, pullSound);
}

}  // namespace engine

#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

void AudioSystem::Render(float* out, size_t frames) {
  std::fill(out, out + frames * kChannels, 0.0f);
}

}  // namespace engine

#include "platform/Random.h"

namespace engine {

float Random::Range(float low, float high) {
  if (source_) return source_->Range(low, high);
  // 2^24 + 1 equally likely steps, so that both ends come up.
  constexpr uint32_t kSteps = 1u << 24;
  uint32_t step;
  do {
    step = Next() >> 7;  // 25 bits: [0, 2^25)
  } while (step > kSteps);
  float t = static_cast<float>(step) / static_cast<float>(kSteps);
  return low + (high - low) * t;
}

int32_t Random::Below(int32_t bound) {
  if (source_) return source_->Below(bound);
  if (bound <= 0) return 0;
  // Rejection keeps every value equally likely.
  uint32_t limit = static_cast<uint32_t>(bound);
  uint32_t reject = (0u - limit) % limit;  // 2^32 mod limit
  uint32_t draw;
  do {
    draw = Next();
  } while (draw < reject);
  return static_cast<int32_t>(draw % limit);
}

}  // namespace engine

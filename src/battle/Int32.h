#pragma once

#include <cstdint>
#include <limits>

namespace game {

// Counts are 32-bit signed integers. Sums and products stop at the limits instead of
// wrapping: a base at the top of the range that wrapped would turn negative and be lost.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

inline int32_t SaturatingSub(int32_t a, int32_t b) {
  int32_t difference;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

inline int32_t SaturatingMul(int32_t a, int32_t b) {
  int32_t product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<int32_t>::max()
                            : std::numeric_limits<int32_t>::min();
}

}  // namespace game

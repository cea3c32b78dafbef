/*
 * Drops disabled or non-positive pulses; counts the others before any motor runs.
 */
#include "platform/input/Haptics.h"

namespace engine {

void Haptics::Pulse(int milliseconds) {
  if (!enabled_ || milliseconds <= 0) return;
  ++pulses_;
  if (motor_) motor_(milliseconds);
}

}  // namespace engine

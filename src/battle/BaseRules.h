#pragma once

#include <cstdint>

#include "battle/Int32.h"

namespace game {

// The timed rules every kind of base shares: the battle's and the first tutorial's.

// One frame of generation: an owned base gains `increment` per period up to its cap and
// drains by one back to it; the time beyond the period is dropped (one tick per frame at
// most). Whatever the owner, a negative count ends the frame at 0.
inline void GenerateTroops(bool owned, float frameSeconds, float period, int32_t increment,
                           int32_t cap, float& counter, int32_t& troops) {
  if (owned) {
    counter += frameSeconds;
    if (counter >= period) {
      if (troops < cap) {
        troops = SaturatingAdd(troops, increment);
      } else if (troops > cap) {
        troops -= 1;
      }
      counter = 0;
    }
  }
  if (troops < 0) troops = 0;
}

// Whether a launch in progress is due to send a packet this frame; counts its timer.
inline bool LaunchTickDue(float remaining, float frameSeconds, float period, float& counter) {
  if (!(remaining > 0)) return false;
  counter += frameSeconds;
  return counter >= period;
}

// The most troops a packet carries.
inline constexpr int32_t kPacketTroops = 10;

// The troops a packet takes from its base: up to 10, never the last one. Zero (with
// `lastPacket` set) when the base has 1 or fewer: the launch ends with this empty packet.
inline int32_t TakePacketTroops(int32_t& troops, bool& lastPacket) {
  lastPacket = false;
  if (troops > kPacketTroops) {
    troops -= kPacketTroops;
    return kPacketTroops;
  }
  if (troops >= 2) {
    int32_t value = troops - 1;
    troops = 1;
    return value;
  }
  lastPacket = true;
  return 0;
}

}  // namespace game

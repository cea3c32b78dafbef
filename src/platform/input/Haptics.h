#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Short buzzes under the finger, where the device has a motor and the player wants them.
// The backend plugs in what makes them (the page's navigator.vibrate); elsewhere they are
// only counted.
class Haptics {
 public:
  using Motor = std::function<void(int milliseconds)>;

  void SetMotor(Motor motor) { motor_ = std::move(motor); }
  // The player's choice; off, pulses are dropped.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  void Pulse(int milliseconds);
  // Pulses asked for while enabled, since the start.
  uint64_t pulses() const { return pulses_; }

 private:
  Motor motor_;
  bool enabled_ = true;
  uint64_t pulses_ = 0;
};

}  // namespace engine

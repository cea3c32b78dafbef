#pragma once

#include <cstdint>

namespace engine {

// Frame clock. The frame's times are fixed when the frame begins: a change of the time
// scale during a frame takes effect from the next one.
class Time {
 public:
  // A stall longer than this counts as this much, so that nothing jumps across the map.
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

  void BeginFrame(float unscaledSeconds);

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The scale set last; this frame may still run on the previous one.
  float timeScale() const { return timeScale_; }
  // Any finite value >= 0; throws std::invalid_argument otherwise.
  void SetTimeScale(float scale);

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }

  // The clock as it stood at some moment of another run (a replay's start); the scale too.
  struct Point {
    double time = 0, unscaledTime = 0;
    uint64_t frameCount = 0;
    float timeScale = 1;
  };
  Point point() const { return {time_, unscaledTime_, frameCount_, timeScale_}; }
  void Restore(const Point& point);

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  uint64_t frameCount_ = 0;
};

}  // namespace engine

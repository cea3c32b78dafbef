#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace engine {

// Where random numbers come from. Tests install their own source to script the draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [low, high], both ends reachable.
  virtual float Range(float low, float high) = 0;
  // Uniform in [0, bound); 0 when bound <= 0.
  virtual int32_t Below(int32_t bound) = 0;
};

// The game's one seedable generator. Draws are derived from the raw 32-bit engine output
// with our own arithmetic, so a seed gives the same numbers with every standard library.
class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed), seed_(seed) {}

  void Seed(uint32_t seed) {
    engine_.seed(seed);
    seed_ = seed;
    draws_ = 0;
  }
  // Where the stream stands: the seed and the raw draws made since, enough to come back to
  // the same point with Restore (a replay starts its match there).
  uint32_t seed() const { return seed_; }
  uint64_t draws() const { return draws_; }
  void Restore(uint32_t seed, uint64_t draws) {
    Seed(seed);
    engine_.discard(draws);
    draws_ = draws;
  }
  float Range(float low, float high);
  int32_t Below(int32_t bound);

  // Replaces the generator until reset with null.
  void SetSource(std::unique_ptr<RandomSource> source) { source_ = std::move(source); }

 private:
  uint32_t Next() {
    ++draws_;
    return engine_();
  }

  std::mt19937 engine_;
  uint32_t seed_;
  uint64_t draws_ = 0;
  std::unique_ptr<RandomSource> source_;
};

}  // namespace engine

#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// In-place iterative radix-2 FFT for power-of-two sizes up to a maximum fixed at
// construction. The twiddle table is built once for the maximum size and strided for
// smaller ones, so a transform allocates nothing.
class Fft {
 public:
  // `maxSize` is a power of two >= 2; throws std::invalid_argument otherwise.
  explicit Fft(size_t maxSize);

  size_t maxSize() const { return maxSize_; }

  // X[k] = sum over n of x[n] * e^(-2 pi i k n / N), N = data.size(), unscaled. N is a
  // power of two from 1 to maxSize(); throws std::invalid_argument otherwise.
  void Forward(std::span<std::complex<float>> data) const;

  // X[k] alone, bit for bit what Forward gives there: each stage combines only the one
  // entry of every block that X[k] comes from, N - 1 butterflies in all. `data` is the
  // input, in natural order, and is overwritten as scratch.
  std::complex<float> ForwardBin(std::span<std::complex<float>> data, size_t k) const;

  static constexpr bool IsPowerOfTwo(size_t n) { return n != 0 && (n & (n - 1)) == 0; }

 private:
  void CheckSize(size_t n) const;

  size_t maxSize_;
  std::vector<std::complex<float>> twiddles_;  // e^(-2 pi i k / maxSize), k < maxSize / 2
};

}  // namespace engine

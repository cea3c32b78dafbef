/*
 * Computes a forward Fourier transform in place, whole or for a single bin: the input is put in
 * bit-reversed order, then neighbouring blocks are merged into blocks of 2, 4, 8 and so on up to
 * its length. Both paths read the one table the constructor fills. They must keep the same
 * arithmetic, or their results stop matching to the last bit.
 */
#include "platform/audio/Fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

Fft::Fft(size_t maxSize) : maxSize_(maxSize) {
  if (maxSize < 2 || !IsPowerOfTwo(maxSize))
    throw std::invalid_argument("FFT size must be a power of two >= 2, got " +
                                std::to_string(maxSize));
  twiddles_.resize(maxSize / 2);
  // In double so that the largest table keeps float precision at every entry.
  for (size_t k = 0; k < twiddles_.size(); ++k) {
    double angle = -2.0 * std::numbers::pi * double(k) / double(maxSize);
    twiddles_[k] = {float(std::cos(angle)), float(std::sin(angle))};
  }
}

namespace {

// Written out: std::complex's operator* takes a slow path guarding against NaN.
std::complex<float> Times(std::complex<float> b, std::complex<float> w) {
  return {b.real() * w.real() - b.imag() * w.imag(), b.real() * w.imag() + b.imag() * w.real()};
}

// j follows i with its bits reversed, by carrying from the top bit down: for n = 8 it runs 4, 2,
// 6, 1, 5, 3, 7. Swapping only when i < j keeps a pair from being swapped back.
void BitReverse(std::span<std::complex<float>> data) {
  size_t n = data.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
}

}  // namespace

void Fft::CheckSize(size_t n) const {
  if (!IsPowerOfTwo(n) || n > maxSize_)
    throw std::invalid_argument("FFT input length must be a power of two from 1 to " +
                                std::to_string(maxSize_) + ", got " + std::to_string(n));
}

void Fft::Forward(std::span<std::complex<float>> data) const {
  size_t n = data.size();
  CheckSize(n);
  BitReverse(data);
  for (size_t length = 2; length <= n; length <<= 1) {
    size_t half = length / 2;
    // With maxSize_ 16 and length 4 the stride is 4, so k = 1 reads entry 4, a quarter turn.
    size_t stride = maxSize_ / length;
    for (size_t start = 0; start < n; start += length) {
      for (size_t k = 0; k < half; ++k) {
        std::complex<float> a = data[start + k];
        std::complex<float> t = Times(data[start + k + half], twiddles_[k * stride]);
        data[start + k] = a + t;
        data[start + k + half] = a - t;
      }
    }
  }
}

std::complex<float> Fft::ForwardBin(std::span<std::complex<float>> data, size_t k) const {
  size_t n = data.size();
  CheckSize(n);
  if (k >= n)
    throw std::invalid_argument("FFT bin " + std::to_string(k) + " of " + std::to_string(n));
  BitReverse(data);
  // After a stage of blocks `length` long, data[b] holds entry k mod length of block b.
  for (size_t length = 2; length <= n; length <<= 1) {
    size_t half = length / 2;
    size_t stride = maxSize_ / length;
    // For k = 5 of 8, at is 1, 1, 5 and inHalf 0, 1, 1: subtract, add, subtract.
    size_t at = k % length, inHalf = at % half;
    std::complex<float> w = twiddles_[inHalf * stride];
    for (size_t block = 0; block < n / length; ++block) {
      std::complex<float> a = data[2 * block];
      std::complex<float> t = Times(data[2 * block + 1], w);
      // Writing in place is sound because block never passes 2 * block, the next pair still to be
      // read.
      data[block] = at < half ? a + t : a - t;
    }
  }
  return data[0];
}

}  // namespace engine

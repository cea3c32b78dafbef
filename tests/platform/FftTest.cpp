// The radix-2 FFT against a direct transform.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/Fft.h"

using engine::Fft;

TEST(Fft, MatchesTheDirectTransformAtEverySizeIncludingStridedTwiddles) {
  struct Case {
    // An Fft built for maxSize also has to handle smaller sizes. With 1024 and 4, for example, the
    // transform is 256 times smaller than the one it was built for.
    size_t maxSize, size;
  };
  const Case cases[] = {{2, 1},       {2, 2},     {1024, 4},    {1024, 8},
                        {1024, 1024}, {16384, 8}, {16384, 512}, {16384, 4096}};
  // A fixed seed gives the same data on each run, so a failure can be repeated.
  std::mt19937 random(3);
  // The remainder runs from 0 to 2000, so values lie between -1 and 1 in steps of a thousandth.
  auto value = [&random] { return float(int(random() % 2001) - 1000) / 1000.0f; };
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + " of at most " + std::to_string(c.maxSize));
    Fft fft(c.maxSize);
    std::vector<std::complex<float>> data(c.size);
    for (auto& x : data) x = {value(), value()};
    std::vector<std::complex<double>> roots(c.size), expected(c.size);
    for (size_t n = 0; n < c.size; ++n)
      roots[n] = std::polar(1.0, -2 * std::numbers::pi * double(n) / double(c.size));
    for (size_t k = 0; k < c.size; ++k) {
      // The roots repeat after `size` steps, so the product wraps round: for size 8, k = 3 and n =
      // 5 give 15, which uses root 7. Working in double keeps the reference's own error far below
      // the tolerance.
      for (size_t n = 0; n < c.size; ++n)
        expected[k] += std::complex<double>(data[n]) * roots[(k * n) % c.size];
    }
    // The transform overwrites its input, so the expected values have to be computed first.
    fft.Forward(data);
    // Float rounding grows with log N; the values here are at most about sqrt(N) * 1.4.
    double tolerance = 2e-6 * std::sqrt(double(c.size)) * std::log2(double(c.size) + 1) + 1e-6;
    for (size_t k = 0; k < c.size; ++k)
      ASSERT_LT(std::abs(std::complex<double>(data[k]) - expected[k]), tolerance) << "bin " << k;
  }
}

TEST(Fft, RejectsSizesThatAreNotPowersOfTwoOrTooLarge) {
  // A maximum of 1 is refused here, although a transform of size 1 is allowed once the Fft exists.
  for (size_t bad : {0u, 1u, 3u, 12u, 1000u}) EXPECT_THROW(Fft{bad}, std::invalid_argument) << bad;
  Fft fft(256);
  // 512 is a power of two and fails only because it exceeds the maximum of 256.
  for (size_t bad : {0u, 3u, 6u, 100u, 512u}) {
    std::vector<std::complex<float>> data(bad);
    EXPECT_THROW(fft.Forward(data), std::invalid_argument) << bad;
  }
}

TEST(Fft, OneBinIsBitForBitTheFullTransformsBin) {
  struct Case {
    size_t maxSize, size;
  };
  const Case cases[] = {{2, 1}, {2, 2}, {1024, 8}, {16384, 1024}, {16384, 16384}};
  std::mt19937 random(5);
  auto value = [&random] { return float(int(random() % 2001) - 1000) / 1000.0f; };
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + " of at most " + std::to_string(c.maxSize));
    Fft fft(c.maxSize);
    std::vector<std::complex<float>> input(c.size);
    for (auto& x : input) x = {value(), 0.0f};
    // A copy, since the untouched input is needed again for each single bin.
    std::vector<std::complex<float>> whole = input;
    fft.Forward(whole);
    // The first, middle and last bins and one off the even divisions. At size 1 all four come to
    // 0, which is still valid.
    for (size_t k : {size_t(0), c.size / 2, c.size - 1, c.size / 3}) {
      std::vector<std::complex<float>> scratch = input;
      std::complex<float> bin = fft.ForwardBin(scratch, k);
      // Exact equality, not a tolerance: the single bin must go through the same roundings as the
      // full transform.
      ASSERT_EQ(bin.real(), whole[k].real()) << "bin " << k;
      ASSERT_EQ(bin.imag(), whole[k].imag()) << "bin " << k;
    }
    std::vector<std::complex<float>> scratch = input;
    // Bins run from 0 to size - 1, so `size` is the first one refused.
    EXPECT_THROW(fft.ForwardBin(scratch, c.size), std::invalid_argument);
  }
}

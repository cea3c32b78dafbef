#pragma once

// The colour science the palette tests need: CIEDE2000 differences, colour-vision
// deficiencies as Machado, Oliveira and Fernandes (2009) simulate them at full severity,
// and WCAG 2 contrast ratios. Colours are the sRGB values the game draws with.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/render/Color.h"

namespace colour {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Lab {
  double L, a, b;
};

enum class Vision { kNormal, kProtanopia, kDeuteranopia, kTritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::kNormal, Vision::kProtanopia,
                                                   Vision::kDeuteranopia, Vision::kTritanopia};

inline const char* VisionName(Vision vision) {
  constexpr std::array<const char*, 4> kNames = {"normal", "protanopia", "deuteranopia",
                                                 "tritanopia"};
  return kNames[static_cast<size_t>(vision)];
}

inline double ToLinear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

inline Rgb Linear(engine::Color color) {
  return {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
}

// Severity 1.0 of Machado et al.'s table, applied to linear RGB.
inline Matrix SimulationMatrix(Vision vision) {
  switch (vision) {
    case Vision::kProtanopia:
      return {{{0.152286, 1.052583, -0.204868},
               {0.114503, 0.786281, 0.099216},
               {-0.003882, -0.048116, 1.051998}}};
    case Vision::kDeuteranopia:
      return {{{0.367322, 0.860646, -0.227968},
               {0.280085, 0.672501, 0.047413},
               {-0.011820, 0.042940, 0.968881}}};
    case Vision::kTritanopia:
      return {{{1.255528, -0.076749, -0.178779},
               {-0.078411, 0.930809, 0.147602},
               {0.004733, 0.691367, 0.303900}}};
    case Vision::kNormal:
      break;
  }
  return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

// What an eye with `vision` sees of `color`, in linear RGB, kept within the gamut.
inline Rgb Seen(engine::Color color, Vision vision) {
  const Rgb in = Linear(color);
  const Matrix m = SimulationMatrix(vision);
  Rgb out{};
  for (size_t row = 0; row < 3; ++row) {
    double sum = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    out[row] = std::clamp(sum, 0.0, 1.0);
  }
  return out;
}

// CIELAB under D65 from linear sRGB.
inline Lab ToLab(const Rgb& rgb) {
  const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  auto f = [](double t) {
    constexpr double kDelta = 6.0 / 29;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29;
  };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double Degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}
inline double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// Sharma, Wu and Dalal's formulation of CIEDE2000, with kL = kC = kH = 1.
inline double DeltaE2000(const Lab& one, const Lab& two) {
  const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
  const double c1p = std::hypot(a1, one.b), c2p = std::hypot(a2, two.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
  const double dL = two.L - one.L, dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
  const double lMean = (one.L + two.L) / 2, cMean = (c1p + c2p) / 2;
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) <= 180)
      hMean = (h1 + h2) / 2;
    else
      hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) -
                   0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cMeanP7 = std::pow(cMean, 7);
  const double rC = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
  const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sC = 1 + 0.045 * cMean, sH = 1 + 0.015 * cMean * t;
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

// The difference between two colours as an eye with `vision` sees them.
inline double DeltaE(engine::Color one, engine::Color two, Vision vision) {
  return DeltaE2000(ToLab(Seen(one, vision)), ToLab(Seen(two, vision)));
}

// WCAG 2: relative luminance and the contrast ratio between two colours, 1 to 21.
inline double RelativeLuminance(engine::Color color) {
  const Rgb rgb = Linear(color);
  return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

inline double ContrastRatio(engine::Color one, engine::Color two) {
  double lighter = RelativeLuminance(one), darker = RelativeLuminance(two);
  if (lighter < darker) std::swap(lighter, darker);
  return (lighter + 0.05) / (darker + 0.05);
}

// `top` laid over `bottom` with its own alpha; the result is opaque.
inline engine::Color Over(engine::Color top, engine::Color bottom) {
  auto mix = [&](float a, float b) { return a * top.a + b * (1 - top.a); };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1};
}

}  // namespace colour

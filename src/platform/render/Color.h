#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Linear RGBA, each channel nominally in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // "#RRGGBB" or "#RRGGBBAA" (the '#' optional, hex digits in either case); nothing for
  // anything else.
  static std::optional<Color> FromHex(std::string_view text);
};

// A component whose drawing carries a colour (sprites, images, labels): what animations
// fade and code tints.
class Tinted {
 public:
  virtual ~Tinted() = default;
  virtual Color color() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine

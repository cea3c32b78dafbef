#pragma once

#include "platform/Vec2.h"

namespace engine {

enum class ScreenOrientation {
  LandscapeLeft,
  LandscapeRight,
  Portrait,
  PortraitUpsideDown,
  AutoRotation
};

// The drawing surface as the game sees it: its size in pixels (origin at the bottom left,
// y up, as touches report positions) and the orientation the game asks for, which the
// backend applies where the platform lets it.
class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {float(width_), float(height_)}; }
  // Set by the backend when the surface changes; sizes below 1 pixel count as 1.
  void SetSize(int width, int height);

  // Pixels per CSS pixel (a phone's device pixel ratio, a desktop's HiDPI scale): what
  // sizes meant for a finger or an eye are measured in. Kept within 0.5 to 8.
  float density() const { return density_; }
  void SetDensity(float density);

  ScreenOrientation orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

 private:
  int width_ = 1920;
  int height_ = 1080;
  float density_ = 1;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine

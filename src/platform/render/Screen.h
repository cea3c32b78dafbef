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

// How far a screen's unsafe edges (a notch, rounded corners, the system's bars) reach in
// from each side, in pixels.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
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

  // Set by the backend where the platform tells them (zero elsewhere); a negative or
  // non-finite inset counts as 0.
  const ScreenInsets& safeInsets() const { return insets_; }
  void SetSafeInsets(ScreenInsets insets);
  // The screen less its insets, which the widgets and the bases keep inside; each inset
  // reaches at most half across, so the area never turns inside out.
  Rect safeArea() const;

  // A box the platform's own controls take on the screen (the page's full-screen button),
  // in pixels; the map is framed to keep bases out of it. Empty by default.
  const Rect& reserved() const { return reserved_; }
  void SetReserved(Rect box) { reserved_ = box; }

  ScreenOrientation orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

 private:
  int width_ = 1920;
  int height_ = 1080;
  float density_ = 1;
  ScreenInsets insets_;
  Rect reserved_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine

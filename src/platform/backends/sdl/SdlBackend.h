#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Atlas;
class Font;
class Scene;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  std::string screenshot;  // write frame `frames` here as PNG, then stop
  uint64_t frames = 0;     // 0: run until the window closes
};

// The desktop backend: an SDL2 window with an OpenGL ES 2 context, touches and the mouse
// as fingers, the wheel axis, sound pulled from the scene's mixer; it owns the loop and
// calls the scene's frame. No game code includes SDL.
class SdlBackend {
 public:
  // Whether a window can be opened here (a display to talk to).
  static bool DisplayAvailable();

  // Runs until the window closes (or the screenshot is written). Returns an exit code; on
  // failure `error` says what went wrong.
  // `font`, when loaded, must be baked into the atlas region "font".
  static int Run(Scene& scene, const Atlas& atlas, const Font* font, const DesktopOptions& options,
                 std::string& error);
};

}  // namespace engine

#pragma once

#include <string>

#include "platform/render/Atlas.h"
#include "platform/render/GlRenderer.h"

struct SDL_Window;

namespace engine {

// An SDL window with a current GL context: OpenGL ES 2, or GL 3.3 core where ES is
// refused (CONQUISTA_GL=core asks for the core one straight away). Resizable, high-DPI
// aware, synchronised to the display unless told otherwise.
class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Starts SDL's video (and, when `withAudio`, its audio) and opens the window, in full
  // screen (the desktop's resolution) when asked; false with `error` set when either fails.
  bool Open(int width, int height, bool withAudio, std::string& error, bool fullScreen = false);

  SDL_Window* handle() const { return window_; }
  GlDialect dialect() const { return dialect_; }
  // The size in pixels to draw at (larger than the window's on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  // Drawable pixels per window point: 2 on a HiDPI screen, 1 elsewhere.
  float Density() const;
  void SetVsync(bool on);
  bool FullScreen() const;
  // False when the system refused.
  bool SetFullScreen(bool on);
  // The icon the desktop shows for the window (its task bar, its switcher).
  void SetIcon(const Image8& icon);
  void Swap();
  // Seconds a frame of the window's display lasts (1/60 when it does not say).
  double DisplayPeriod() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool started_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to leave full screen for
  GlDialect dialect_ = GlDialect::kEs2;
};

}  // namespace engine

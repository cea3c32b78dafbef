/*
 * Opens an SDL window with a GL context and answers for its size, pixel density, full-screen state
 * and display rate. Open comes first: it starts SDL, then tries one GL dialect after another until
 * a context is made, and the other methods work on the window it leaves. Only SetIcon checks that
 * there is one. The destructor takes down whatever Open got to.
 */
#include "platform/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// SDL reads these attributes as it creates the window and its context, so they are set before each
// attempt.
void AskForContext(GlDialect dialect) {
  bool es = dialect == GlDialect::kEs2;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 2 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
}

}  // namespace

// In reverse order of making: the context needs its window, and both need SDL. The tests cover an
// Open that stopped partway.
SdlWindow::~SdlWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (started_) SDL_Quit();
}

bool SdlWindow::Open(int width, int height, bool withAudio, std::string& error, bool fullScreen) {
  windowedWidth_ = width;
  windowedHeight_ = height;
  // When sound cannot start, video is tried alone, so a machine without audio still gets its
  // window.
  started_ = (withAudio && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0) ||
             SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!started_) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  // Touches come as fingers; the mouse stands in for one only where no finger is down.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  const char* wanted = std::getenv("CONQUISTA_GL");
  std::vector<GlDialect> dialects = {GlDialect::kEs2, GlDialect::kCore33};
  if (wanted != nullptr && std::string_view(wanted) == "core") dialects = {GlDialect::kCore33};
  for (GlDialect dialect : dialects) {
    AskForContext(dialect);
    window_ =
        SDL_CreateWindow("Conquista", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ == nullptr) break;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ != nullptr) {
      dialect_ = dialect;
      SetVsync(true);
      return true;
    }
    // The next dialect needs a window made under its own attributes, so this one is not reused.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  error = std::string("SDL window: ") + SDL_GetError();
  return false;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

// Measured on widths alone: 2560 pixels over 1280 points give 2.
float SdlWindow::Density() const {
  int points = 0, pixels = 0, height = 0;
  SDL_GetWindowSize(window_, &points, &height);
  SDL_GL_GetDrawableSize(window_, &pixels, &height);
  return points > 0 ? float(pixels) / float(points) : 1.0f;
}

void SdlWindow::SetVsync(bool on) {
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void SdlWindow::SetIcon(const Image8& icon) {
  if (window_ == nullptr || icon.width <= 0 || icon.height <= 0) return;
  // SDL copies the pixels, so the surface only borrows them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

bool SdlWindow::FullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::SetFullScreen(bool on) {
  // Noted only when coming from a window; asked twice, it would otherwise keep the full screen's
  // size as the one to return to.
  if (on && !FullScreen()) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  // A window opened in full screen may have no size of its own to go back to.
  if (!on) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  return true;
}

void SdlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

double SdlWindow::DisplayPeriod() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  // A rate of 0 means SDL does not know it; 144 Hz gives about 0.0069 s.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

}  // namespace engine

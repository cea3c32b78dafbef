#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Input.h"

#include "platform/render/Atlas.h"
#include "platform/render/GlRenderer.h"

namespace engine {

class Atlas;
class Font;
class FrameStatistics;
class Scene;
class SdlWindow;

struct DesktopOptions {
  int width = 1280;  // the window's, also once full screen is left
  int height = 720;
  // Unset: full screen as the player last left it with F11 (kept in the preferences).
  std::optional<bool> fullScreen;
  std::string screenshot;  // write frame `frames` here as PNG, then stop
  uint64_t frames = 0;     // 0: run until the window closes
  // Each frame's cost is added here when set.
  FrameStatistics* statistics = nullptr;
  // Sees each frame's touches before the scene does, and may add some (a pilot's taps).
  std::function<void(Scene&, std::vector<Touch>&)> touchHook;
  // Before each displayed frame runs, its input set: may replace the input and the frame's
  // seconds (a replay plays), or note them (a recorder).
  std::function<void(Scene&, float& seconds)> beforeFrame;
  std::function<void(Scene&)> afterFrame;
  // Told the start-up's last stages as Run reaches them: "sound", "GL" (the shaders and
  // the atlas), "first frame's logic", "first frame drawn", then "first frame" once shown.
  std::function<void(const char* stage)> startUpStage;
};

// The desktop backend: an SdlWindow, touches and the mouse as fingers, the wheel axis, the
// game's keys and the window's focus, sound pulled from the scene's mixer; it owns the loop
// and calls the scene's frame, and ends it after a frame in which the game asked to quit,
// flushing the preferences on the way out. F11 switches full screen, and the preferences
// keep the choice for the next start. No game code includes SDL.
class SdlBackend {
 public:
  // 1 when the window was last left in full screen, 0 in a window.
  static constexpr std::string_view kFullScreenPreference = "FullScreen";

  explicit SdlBackend(DesktopOptions options);
  ~SdlBackend();

  // Opens the window (Run does, if this has not): apart, so that a caller can prepare the
  // game's art while the system makes the window. The scene's preferences say whether it
  // opens in full screen when the options do not (the scene is not touched otherwise).
  // False with `error` set on failure.
  bool Open(Scene& scene, std::string& error);
  // The window's icon, once it is open (the icon may be painted while it opens).
  void SetIcon(const Image8& icon);

  // Whether a window can be opened here (a display to talk to). When it can, SDL is left
  // started for the window, whose end quits it.
  static bool DisplayAvailable();
  // The desktop's preferred locales ("fr_FR", "pt_BR"), most preferred first.
  static std::vector<std::string> PreferredLocales();

  // Runs until the window closes (or the screenshot is written). Returns an exit code; on
  // failure `error` says what went wrong.
  // `font`, when loaded, must be baked into the atlas region "font". Regions the atlas
  // repaints while it runs (Atlas::Repaint) are uploaded before the next frame is drawn.
  int Run(Scene& scene, const Atlas& atlas, const Font* font, std::string& error);

  // The kind of context Run drew with.
  GlDialect dialect() const { return dialect_; }
  // Frames the scene ran.
  uint64_t frames() const { return frames_; }

 private:
  DesktopOptions options_;
  std::unique_ptr<SdlWindow> window_;
  GlDialect dialect_ = GlDialect::kEs2;
  uint64_t frames_ = 0;
};

}  // namespace engine

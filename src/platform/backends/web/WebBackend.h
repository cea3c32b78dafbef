#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace engine {

class Atlas;
class Font;
class Scene;
struct WebPage;

struct WebOptions {
  // Sees each frame's touches before the scene does, and may add some (a pilot's taps).
  std::function<void(Scene&, std::vector<Touch>&)> touchHook;
  // The game's state as JSON text, read between frames when the page calls
  // window.conquista.state().
  std::function<std::string(Scene&)> status;
  // Before each displayed frame runs, its input set, and after it (a replay recorder).
  std::function<void(Scene&, float& seconds)> beforeFrame;
  std::function<void(Scene&)> afterFrame;
};

// The browser backend: WebGL 1 on the page's canvas at the device pixel ratio (drawn again
// from scratch when the browser gives back a context it took), touches with their ids and
// the mouse as one finger, the wheel, the game's keys, a hidden tab or the portrait card
// as a lost focus, sound queued for the page's Web Audio glue; the browser's frame
// callback drives the scene. No game code includes emscripten.
class WebBackend {
 public:
  // The browser's languages ("fr_FR", "pt_BR"), most preferred first.
  static std::vector<std::string> PreferredLocales();
  // Notes that a stage of the start-up is over, in window.conquista.startUp.
  static void MarkStartUp(const char* stage);

  // Hands the loop to the browser and never returns while it runs, so the caller's stack
  // (the scene with it) stays alive; returns 1 with `error` set when WebGL is missing.
  // `font`, when loaded, must be baked into the atlas region "font".
  int Run(Scene& scene, const Atlas& atlas, const Font* font, std::string& error);

  explicit WebBackend(WebOptions options);
  ~WebBackend();

 private:
  WebOptions options_;
  std::unique_ptr<WebPage> page_;  // what the loop keeps between the browser's callbacks
};

}  // namespace engine

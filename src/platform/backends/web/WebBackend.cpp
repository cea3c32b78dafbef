#include "platform/backends/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Scene.h"
#include "platform/input/FingerTouches.h"
#include "platform/input/MouseAsTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"

// The page's side of sound and storage lives in web/pre.js; these call into it.
EM_JS(int, conquista_sound_queued, (),
      { return Module.conquistaSound ? Module.conquistaSound.queued() : -1; });
EM_JS(void, conquista_sound_push, (const float* samples, int frames),
      { Module.conquistaSound.push(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * 2)); });
EM_JS(void, conquista_sync_data, (), {
  if (Module.conquistaSyncData) Module.conquistaSyncData();
});
EM_JS(void, conquista_report_frame, (double frames, int width, int height), {
  var status = window.conquista || (window.conquista = {});
  // Since the page's navigation started, as a phone's user waits for it.
  if (!status.firstFrameMs) status.firstFrameMs = performance.now();
  status.frames = frames;
  status.width = width;
  status.height = height;
});
EM_JS(void, conquista_expose_status, (void* page), {
  window.conquista.state = function() {
    return JSON.parse(UTF8ToString(_conquista_page_status(page)));
  };
});
EM_JS(char*, conquista_languages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                 : [navigator.language || ""];
  var text = list.join(",");
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
});

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

struct WebPage {
  Scene* scene = nullptr;
  const WebOptions* options = nullptr;
  std::string status;  // the last state the page read, kept until it reads the next
  GlRenderer renderer;
  DrawList list;
  Ref<Camera> camera;
  FingerTouches fingers;
  MouseAsTouch mouse;
  bool mouseDown = false, releaseNextFrame = false, pressedThisFrame = false;
  Vec2 mouseAt;
  float wheel = 0;
  std::vector<Key> keys;
  std::vector<Touch> touches;  // this frame's, in storage kept from frame to frame
  bool focusLost = false;
  int width = 1, height = 1;
  double ratio = 1, lastMilliseconds = 0;
  uint64_t frames = 0;
  // Room for the longest top-up, so that a slow frame does not grow it.
  std::vector<float> sound =
      std::vector<float>(AudioSystem::kMostTopUpFrames * AudioSystem::kChannels);

  // CSS pixels from the canvas' top left to drawing pixels from its bottom left.
  Vec2 ToScreen(double x, double y) const {
    return {float(x * ratio), float(height) - float(y * ratio)};
  }
};

namespace {

using Page = WebPage;

// The canvas' drawing buffer follows its CSS size at the device pixel ratio.
void FitCanvas(Page& page) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  page.ratio = emscripten_get_device_pixel_ratio();
  int width = std::max(1, int(std::lround(cssWidth * page.ratio)));
  int height = std::max(1, int(std::lround(cssHeight * page.ratio)));
  if (width != page.width || height != page.height) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
    page.width = width;
    page.height = height;
  }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  Page& page = *static_cast<Page*>(data);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    if (!point.isChanged) continue;
    Vec2 at = page.ToScreen(double(point.targetX), double(point.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
      page.fingers.Down(point.identifier, at);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
      page.fingers.Move(point.identifier, at);
    else
      page.fingers.Up(point.identifier, at);
  }
  return EM_TRUE;  // no emulated mouse events after the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  Page& page = *static_cast<Page*>(data);
  page.mouseAt = page.ToScreen(double(event->targetX), double(event->targetY));
  if (event->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    page.mouseDown = page.pressedThisFrame = true;
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && page.mouseDown) {
    // A click quicker than a frame still lasts one, so the game sees it.
    if (page.pressedThisFrame)
      page.releaseNextFrame = true;
    else
      page.mouseDown = false;
  }
  return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* data) {
  // The page scrolls down for positive deltas; the game's axis is positive up.
  if (event->deltaY != 0) static_cast<Page*>(data)->wheel += event->deltaY < 0 ? 1.0f : -1.0f;
  return EM_TRUE;
}

std::optional<Key> GameKey(std::string_view key) {
  if (key == "Escape") return Key::Escape;
  if (key == "p" || key == "P") return Key::P;
  if (key == "1") return Key::Digit1;
  if (key == "2") return Key::Digit2;
  if (key == "3") return Key::Digit3;
  return std::nullopt;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
  auto key = GameKey(event->key);
  if (!key) return EM_FALSE;
  if (!event->repeat) static_cast<Page*>(data)->keys.push_back(*key);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  Page& page = *static_cast<Page*>(data);
  if (!event->hidden) return EM_FALSE;
  // The tab may never come back: pause and keep the preferences now.
  page.focusLost = true;
  page.scene->preferences().Flush();
  conquista_sync_data();
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
  static_cast<Page*>(data)->focusLost = true;
  return EM_FALSE;
}

void Listen(Page& page) {
  emscripten_set_touchstart_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, &page, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, &page, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, OnMouse);
  emscripten_set_wheel_callback(kCanvas, &page, EM_TRUE, OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(&page, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, OnBlur);
}

// Fingers as they are; the mouse stands in for one only while no finger is down.
// Kept in the page's list from frame to frame, so that a frame's touches allocate nothing.
void FrameTouches(Page& page) {
  std::vector<Touch>& touches = page.touches;
  touches.clear();
  page.fingers.AppendTo(touches);
  if (!touches.empty()) return;
  if (auto touch = page.mouse.Update(page.mouseDown, page.mouseAt)) touches.push_back(*touch);
}

void TakeInput(Page& page) {
  FrameTouches(page);
  if (page.options->touchHook) page.options->touchHook(*page.scene, page.touches);
  WindowEvents window;
  window.focusLost = page.focusLost;
  page.scene->input().SetFrame(page.touches, page.wheel, page.keys, window);
  page.keys.clear();
  page.wheel = 0;
  page.focusLost = false;
  // The browser's events come between frames, so the next frame starts here.
  page.fingers.NextFrame();
  if (page.releaseNextFrame) page.mouseDown = page.releaseNextFrame = false;
  page.pressedThisFrame = false;
}

// Sound topped up to a short queue ahead of the page's player; while the browser keeps
// sound suspended (until the first tap) the mixer just moves on.
void QueueSound(Page& page, float seconds) {
  int queued = conquista_sound_queued();
  if (queued < 0) {
    page.scene->audio().Advance(seconds);
    return;
  }
  size_t frames = AudioSystem::FramesToTopUp(size_t(queued), seconds);
  if (frames == 0) return;
  page.sound.resize(frames * AudioSystem::kChannels);
  page.scene->audio().Render(page.sound.data(), frames);
  conquista_sound_push(page.sound.data(), int(frames));
}

void Frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  FitCanvas(page);
  TakeInput(page);
  Scene& scene = *page.scene;
  scene.screen().SetSize(page.width, page.height);
  double now = emscripten_get_now();
  // A tab that slept for minutes resumes as one long frame at most.
  float seconds = float(std::min(0.25, (now - page.lastMilliseconds) / 1000.0));
  page.lastMilliseconds = now;
  if (page.options->beforeFrame) page.options->beforeFrame(scene, seconds);
  scene.DisplayFrame(seconds);
  if (page.options->afterFrame) page.options->afterFrame(scene);
  ++page.frames;
  QueueSound(page, scene.time().unscaledDeltaTime());
  page.list.Build(scene, MainCamera(scene, page.camera));
  page.renderer.Draw(page.list, page.width, page.height, kBackdropColor);
  conquista_report_frame(double(page.frames), page.width, page.height);
}

}  // namespace

std::vector<std::string> WebBackend::PreferredLocales() {
  char* joined = conquista_languages();
  std::string text = joined;
  free(joined);
  std::vector<std::string> locales;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find(',', start), text.size());
    std::string locale = text.substr(start, end - start);
    std::replace(locale.begin(), locale.end(), '-', '_');  // "pt-BR" is the browser's "pt_BR"
    if (!locale.empty()) locales.push_back(std::move(locale));
    start = end + 1;
  }
  return locales;
}

WebBackend::WebBackend(WebOptions options) : options_(std::move(options)) {}
WebBackend::~WebBackend() = default;

int WebBackend::Run(Scene& scene, const Atlas& atlas, const Font* font, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_TRUE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "this browser offers no WebGL";
    return 1;
  }
  emscripten_webgl_make_context_current(context);
  page_ = std::make_unique<WebPage>();
  WebPage* page = page_.get();
  page->scene = &scene;
  page->options = &options_;
  if (!page->renderer.Init(atlas, GlDialect::kEs2, error)) return 1;
  page->list.SetFont(font, atlas.Find("font"),
                     {float(atlas.texture().width), float(atlas.texture().height)});
  page->lastMilliseconds = emscripten_get_now();
  // Every save and preferences write reaches IndexedDB at once, not at some later moment
  // the page may never see.
  scene.storage().SetOnChange([] { conquista_sync_data(); });
  Listen(*page);
  if (options_.status) conquista_expose_status(page);
  emscripten_set_main_loop_arg(Frame, page, 0, EM_TRUE);
  return 0;
}

}  // namespace engine

// Called by the page between frames, so the scene is never read mid-frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* conquista_page_status(engine::WebPage* page) {
  page->status = page->options->status(*page->scene);
  return page->status.c_str();
}

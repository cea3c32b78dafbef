#include "platform/backends/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Scene.h"
#include "platform/input/FingerTouches.h"
#include "platform/input/MouseAsTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"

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
  if (!status.firstFrameMs) {
    status.firstFrameMs = performance.now();
    (status.startUp || (status.startUp = [])).push([ "first frame", status.firstFrameMs ]);
  }
  status.frames = frames;
  status.width = width;
  status.height = height;
});
EM_JS(void, conquista_expose_status, (void* page), {
  window.conquista.state = function() {
    return JSON.parse(UTF8ToString(_conquista_page_status(page)));
  };
});
EM_JS(void, conquista_vibrate, (int milliseconds), {
  // Counted for the page's tests, whether or not the browser has a motor to run.
  var status = window.conquista || (window.conquista = {});
  status.vibrations = (status.vibrations || 0) + 1;
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(void, conquista_keep_data, (), {
  // Persistent storage, so that the browser's clean-ups leave the progress alone.
  var status = window.conquista || (window.conquista = {});
  status.keepAsked = true;
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persisted()
      .then(function(kept) { return kept || navigator.storage.persist(); })
      .then(function(kept) { status.persisted = kept; })
      .catch(function(error) { console.warn("conquista: no persistent storage: " + error); });
});
EM_JS(int, conquista_portrait_card_shown, (), {
  // The page's card covers the game while the window stands upright (index.html).
  var upright =
      Module.conquistaUpright || (Module.conquistaUpright = matchMedia("(orientation: portrait)"));
  return upright.matches ? 1 : 0;
});
EM_JS(void, conquista_listen_page_hide, (void* page), {
  // A page closed, or put away by the browser, may never run another frame.
  window.addEventListener(
      "pagehide", function() { _conquista_page_hidden(page); });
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
// Progress files: handed out as a download, taken in through the browser's file picker.
// 1: the system's share sheet took the link, 2: it went to the clipboard, 0: neither could.
// Either way the page shows it (web/pre.js), for the player to copy by hand if need be.
EM_JS(int, conquista_share_link, (const char* title, const char* link), {
  var status = window.conquista || (window.conquista = {});
  var url = UTF8ToString(link);
  status.sharedLink = url;
  if (Module.conquistaShowLink) Module.conquistaShowLink(url);
  if (navigator.share) {
    status.sharedBy = "sheet";
    navigator.share({title : UTF8ToString(title), url : url}).catch(function(error) {
      console.warn("conquista: the link was not shared: " + error);
    });
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    status.sharedBy = "clipboard";
    navigator.clipboard.writeText(url).catch(
        function(error) { console.warn("conquista: the link was not copied: " + error); });
    return 2;
  }
  return 0;
});
EM_JS(void, conquista_offer_file, (const char* name, const char* bytes, int size), {
  var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {
    type:
      "application/json"
  });
  var link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(
      function() { URL.revokeObjectURL(link.href); }, 60000);
});
EM_JS(void, conquista_pick_file, (void* page, int mostBytes), {
  // Asked in the frame after the touch, which the browser still counts as its gesture.
  var input = document.createElement("input");
  input.type = "file";
  input.accept = ".json,application/json";
  input.style.display = "none";
  input.addEventListener(
      "change", function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        // No more than the game takes, however large the file.
        file.slice(0, mostBytes).arrayBuffer().then(function(buffer) {
          var bytes = new Uint8Array(buffer);
          var data = _malloc(Math.max(1, bytes.length));
          HEAPU8.set(bytes, data);
          var size = lengthBytesUTF8(file.name) + 1;
          var name = _malloc(size);
          stringToUTF8(file.name, name, size);
          _conquista_file_chosen(page, name, data, bytes.length);  // which frees both
        });
      });
  document.body.appendChild(input);
  input.click();
});

// Typing, with web/pre.js: where the text fields are (CSS pixels from the canvas' top left:
// x, y, width, height each), which one is edited (-1: none) and its text; and what the
// page's hidden input took since the last frame ('\b' for each character erased), or null.
EM_JS(void, conquista_tell_text, (const float* boxes, int count, int edited, const char* text), {
  if (!Module.conquistaText) return;
  var fields = [];
  for (var i = 0; i < count; ++i) {
    var at = (boxes >> 2) + 4 * i;
    fields.push(
        {x : HEAPF32[at], y : HEAPF32[at + 1], width : HEAPF32[at + 2], height : HEAPF32[at + 3]});
  }
  Module.conquistaText.tell(fields, edited, UTF8ToString(text));
});
EM_JS(char*, conquista_take_typing, (), {
  var typed = Module.conquistaText ? Module.conquistaText.take() : "";
  if (!typed) return 0;
  var size = lengthBytesUTF8(typed) + 1;
  var pointer = _malloc(size);
  stringToUTF8(typed, pointer, size);
  return pointer;
});

// The drawing resolution: the address may ask for full resolution throughout
// ("?resolution=full") or for the frame's costs ("?measure"), counted on window.conquista.
EM_JS(int, conquista_full_resolution, (),
      { return new URLSearchParams(location.search).get("resolution") == "full" ? 1 : 0; });
// 0 not measuring, 1 measuring, 2 measuring with nothing drawn but the clear ("?measure=clear"):
// what the frame costs apart from the drawing.
EM_JS(int, conquista_measuring, (), {
  var asked = new URLSearchParams(location.search).get("measure");
  return asked == null ? 0 : asked == "clear" ? 2 : 1;
});
EM_JS(void, conquista_report_scale, (double scale, double ratio), {
  // The drawing's fraction of the full resolution, and its drawing pixels per CSS pixel.
  var status = window.conquista || (window.conquista = {});
  status.resolutionScale = scale;
  status.ratio = ratio;
});
EM_JS(void, conquista_report_costs,
      (double sceneMs, double buildMs, double drawMs, int quads, double overdraw), {
        // Sums since the page started; the reader takes two readings and divides.
        var status = window.conquista || (window.conquista = {});
        var sums =
            status.costs ||
            (status.costs =
                 {frames : 0, sceneMs : 0, buildMs : 0, drawMs : 0, quads : 0, overdraw : 0});
        sums.frames += 1;
        sums.sceneMs += sceneMs;
        sums.buildMs += buildMs;
        sums.drawMs += drawMs;
        sums.quads += quads;
        sums.overdraw += overdraw;
      });

// The start-up's stages, timed from the page's navigation as firstFrameMs is: the page's
// figures say where the wait before the first frame goes.
EM_JS(void, conquista_mark_start_up, (const char* stage), {
  var status = window.conquista || (window.conquista = {});
  (status.startUp || (status.startUp = [])).push([ UTF8ToString(stage), performance.now() ]);
});

// The page's safe area: the unsafe edges env(safe-area-inset-*) gives index.html's probe as
// padding, then the box of the full-screen button's slot while the button may show; CSS
// pixels, eight floats at `out` (left, top, right, bottom; x, y, width, height). Elements
// and their live style are looked up once: a frame only reads them.
EM_JS(void, conquista_read_safe_area, (float* out), {
  var page = Module.conquistaSafeArea;
  if (!page) {
    var root = document.documentElement, probe = document.getElementById("safe-area");
    page = Module.conquistaSafeArea = {};
    page.style = probe ? getComputedStyle(probe) : null;
    page.slot = document.getElementById("fullscreen-slot");
    page.offered = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  }
  var at = out >> 2;
  var style = page.style;
  HEAPF32[at] = style ? parseFloat(style.paddingLeft) || 0 : 0;
  HEAPF32[at + 1] = style ? parseFloat(style.paddingTop) || 0 : 0;
  HEAPF32[at + 2] = style ? parseFloat(style.paddingRight) || 0 : 0;
  HEAPF32[at + 3] = style ? parseFloat(style.paddingBottom) || 0 : 0;
  var full = document.fullscreenElement || document.webkitFullscreenElement;
  var slot = page.offered && !full ? page.slot : null;
  HEAPF32[at + 4] = slot ? slot.offsetLeft : 0;
  HEAPF32[at + 5] = slot ? slot.offsetTop : 0;
  HEAPF32[at + 6] = slot ? slot.offsetWidth : 0;
  HEAPF32[at + 7] = slot ? slot.offsetHeight : 0;
});

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

struct WebPage {
  Scene* scene = nullptr;
  const WebOptions* options = nullptr;
  std::string status;  // the last state the page read, kept until it reads the next
  const Atlas* atlas = nullptr;
  EmscriptenWebGLContextAttributes attributes;
  // None while the browser has taken the GL context away: nothing is drawn then.
  std::optional<GlRenderer> renderer;
  size_t repaintsUploaded = 0;  // of the atlas' repaints, how many the texture holds
  DrawList list;
  Ref<Camera> camera;
  FingerTouches fingers;
  MouseAsTouch mouse;
  bool mouseDown = false, releaseNextFrame = false, pressedThisFrame = false;
  Vec2 mouseAt;
  float wheel = 0;
  bool wheelWithControl = false;  // Ctrl was down as it turned, or a trackpad pinched
  std::vector<Key> keys;
  TypingQueue typing;  // what the page's input took, handed out a frame's part at a time
  std::string typed;
  // The text fields as last told to the page, and the one edited (-1: none) with its text.
  std::vector<float> fieldBoxes, toldBoxes;
  int toldEdited = -1;
  std::string toldText;
  std::vector<Touch> touches;  // this frame's, in storage kept from frame to frame
  bool focusLost = false, cardShown = false;
  int width = 1, height = 1;
  double ratio = 1, lastMilliseconds = 0;  // ratio: drawing pixels per CSS pixel, as drawn
  DynamicResolution resolution;
  bool fullResolution = false, measuring = false, clearOnly = false;
  float safeArea[8] = {};  // as conquista_read_safe_area leaves it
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

void KeepPreferences(Page& page) {
  page.scene->preferences().Flush();
  conquista_sync_data();
}

// A context of its own each time, even on a restored canvas, so that emscripten's GL layer
// enables the extensions anew (those of a lost context are gone), then the renderer with
// the atlas uploaded again.
bool StartRenderer(Page& page, std::string& error) {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &page.attributes);
  if (context <= 0) {
    error = "this browser offers no WebGL";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  page.renderer.emplace();
  page.repaintsUploaded = page.atlas->repaints().size();
  if (page.renderer->Init(*page.atlas, GlDialect::kEs2, error)) return true;
  page.renderer.reset();
  return false;
}

// Regions of the atlas painted since the texture was uploaded (art painted after the first
// frame) reach it before they are drawn.
void UploadRepaints(Page& page) {
  const std::vector<size_t>& repaints = page.atlas->repaints();
  for (; page.repaintsUploaded < repaints.size(); ++page.repaintsUploaded)
    page.renderer->UploadRegion(*page.atlas,
                                page.atlas->regions()[repaints[page.repaintsUploaded]]);
}

// The canvas' drawing buffer follows its CSS size at the device pixel ratio, times the
// resolution's scale; the browser stretches it over the canvas. Never below one drawing
// pixel per CSS pixel, so that what is sized for a finger or an eye stays as sharp as a
// plain screen's.
void FitCanvas(Page& page) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double device = emscripten_get_device_pixel_ratio();
  page.resolution.SetFloor(float(std::min(1.0, 1.0 / device)));
  const double ratio = device * double(page.resolution.scale());
  int width = std::max(1, int(std::lround(cssWidth * ratio)));
  int height = std::max(1, int(std::lround(cssHeight * ratio)));
  // Touches map through the buffer's own ratio, whatever the rounding made of it.
  page.ratio = cssWidth > 0 ? double(width) / cssWidth : ratio;
  if (width != page.width || height != page.height) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
    page.width = width;
    page.height = height;
    conquista_report_scale(double(page.resolution.scale()), page.ratio);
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
    else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
      page.fingers.Cancel(point.identifier, at);  // the system took it: no click
    else
      page.fingers.Up(point.identifier, at);
  }
  // No emulated mouse events after the touch; a cancel has no default to prevent (the
  // browser warns when asked to).
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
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
  Page& page = *static_cast<Page*>(data);
  if (event->deltaY == 0) return EM_TRUE;
  page.wheel += event->deltaY < 0 ? 1.0f : -1.0f;
  page.wheelWithControl = page.wheelWithControl || event->mouse.ctrlKey;
  return EM_TRUE;
}

std::optional<Key> GameKey(std::string_view key, bool command, bool shift) {
  if (command && (key == "z" || key == "Z")) return shift ? Key::Redo : Key::Undo;
  if (command && (key == "y" || key == "Y")) return Key::Redo;
  if (key == "Escape") return Key::Escape;
  if (key == "Enter") return Key::Enter;
  if (key == "Backspace") return Key::Backspace;
  if (key == "p" || key == "P") return Key::P;
  if (key == "1") return Key::Digit1;
  if (key == "2") return Key::Digit2;
  if (key == "3") return Key::Digit3;
  if (key == "+" || key == "=") return Key::Plus;
  if (key == "-") return Key::Minus;
  return std::nullopt;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
  Page& page = *static_cast<Page*>(data);
  const bool command = event->ctrlKey || event->metaKey;
  auto key = GameKey(event->key, command, event->shiftKey);
  if (!key) return EM_FALSE;
  if (page.scene->input().wantsText()) {
    // While a field is edited the page's input takes the typing, its Backspace among it;
    // only the keys that end the edit are the game's.
    if (*key != Key::Escape && *key != Key::Enter) return EM_FALSE;
  } else if (*key == Key::Backspace || *key == Key::Enter) {
    // Heard, and left to the page (Enter on its full-screen button).
    if (!event->repeat) page.keys.push_back(*key);
    return EM_FALSE;
  }
  // Ctrl with + or - stays the browser's own zoom.
  const bool zoomKey = *key == Key::Plus || *key == Key::Minus;
  if (zoomKey && command) return EM_FALSE;
  if (!event->repeat) page.keys.push_back(*key);
  return EM_TRUE;
}

// The player cannot see or reach the game any more: the match pauses as for a lost focus,
// and the presses in course end canceled, so that their lifts, when they come, click
// nothing.
void LoseSight(Page& page) {
  page.focusLost = true;
  page.fingers.CancelAll();
  if (page.mouseDown) page.mouse.Cancel();
  page.mouseDown = page.releaseNextFrame = false;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  Page& page = *static_cast<Page*>(data);
  if (!event->hidden) return EM_FALSE;
  // The tab may never come back: pause and keep the preferences now.
  LoseSight(page);
  KeepPreferences(page);
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
  LoseSight(*static_cast<Page*>(data));
  return EM_FALSE;
}

// A browser that takes the GL context away (phones do, for pages in the background or
// short of memory) gives it back only to a page that prevents the loss's default.
EM_BOOL OnContextLost(int, const void*, void* data) {
  Page& page = *static_cast<Page*>(data);
  page.renderer.reset();  // its shaders, buffers and texture went with the context
  LoseSight(page);
  return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* data) {
  Page& page = *static_cast<Page*>(data);
  std::string error;
  if (!StartRenderer(page, error))
    page.scene->log().Write("The GL context came back, but drawing cannot start again: " + error);
  return EM_TRUE;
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
  emscripten_set_webglcontextlost_callback(kCanvas, &page, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, &page, EM_TRUE, OnContextRestored);
  conquista_listen_page_hide(&page);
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

// The page's input since the last frame, '\b' standing for an erased character.
void TakeTyping(Page& page) {
  char* typed = conquista_take_typing();
  if (typed == nullptr) return;
  if (page.scene->input().wantsText()) {
    for (std::string_view rest = typed; !rest.empty();) {
      const size_t erase = std::min(rest.find('\b'), rest.size());
      page.typing.Type(rest.substr(0, erase));
      if (erase < rest.size()) page.typing.Erase();
      rest.remove_prefix(std::min(erase + 1, rest.size()));
    }
  }
  free(typed);
}

void TakeInput(Page& page) {
  FrameTouches(page);
  if (page.options->touchHook) page.options->touchHook(*page.scene, page.touches);
  WindowEvents window;
  window.focusLost = page.focusLost;
  TakeTyping(page);
  if (!page.scene->input().wantsText()) page.typing.Clear();
  page.typing.TakeFrame(page.keys, page.typed);
  page.scene->input().SetFrame(page.touches, page.wheel, page.keys, window, page.wheelWithControl);
  page.scene->input().SetTypedText(page.typed);
  page.keys.clear();
  page.wheel = 0;
  page.wheelWithControl = false;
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

// The notch's and rounded corners' insets and the full-screen button's box, from CSS pixels
// to the screen's.
void TellSafeArea(Page& page, Screen& screen) {
  const float* css = page.safeArea;
  conquista_read_safe_area(page.safeArea);
  const float ratio = float(page.ratio);
  screen.SetSafeInsets({css[0] * ratio, css[1] * ratio, css[2] * ratio, css[3] * ratio});
  screen.SetReserved(
      {page.ToScreen(css[4], css[5] + css[7]), page.ToScreen(css[4] + css[6], css[5])});
}

// After a frame, the page learns where a tap brings the keyboard up: a phone shows it only
// for an input focused inside the tap's own event handler, which runs before the game sees
// the tap. While a field is edited it hears every frame, so that its input keeps the field's
// text (what the field refused goes from it too); otherwise only when the fields move.
void TellTextFields(Page& page) {
  Scene& scene = *page.scene;
  const TextField* edited = scene.ui().focusedField();
  int editedIndex = -1;
  page.fieldBoxes.clear();
  for (const TextField* field : scene.ui().textFields()) {
    const auto* rect = field->gameObject().GetComponent<RectTransform>();
    if (rect == nullptr || !field->IsInteractable()) continue;
    if (field == edited) editedIndex = int(page.fieldBoxes.size() / 4);
    const Rect box = rect->ScreenRect();
    const float ratio = float(page.ratio);
    page.fieldBoxes.insert(page.fieldBoxes.end(),
                           {box.min.x / ratio, (float(page.height) - box.max.y) / ratio,
                            (box.max.x - box.min.x) / ratio, (box.max.y - box.min.y) / ratio});
  }
  if (editedIndex < 0 && page.toldEdited < 0 && page.fieldBoxes == page.toldBoxes) return;
  page.toldBoxes = page.fieldBoxes;
  page.toldEdited = editedIndex;
  page.toldText = editedIndex >= 0 ? edited->text() : std::string();
  conquista_tell_text(page.fieldBoxes.data(), int(page.fieldBoxes.size() / 4), editedIndex,
                      page.toldText.c_str());
}

// The card asking to turn the phone hides the game as a hidden tab does.
void WatchPortraitCard(Page& page) {
  bool shown = conquista_portrait_card_shown() != 0;
  if (shown && !page.cardShown) LoseSight(page);
  page.cardShown = shown;
}

// Measuring waits for GL to finish, so that the drawing's time is its own; that costs the
// pipeline's overlap, so the page does it only when asked.
void Draw(Page& page, double sceneMs) {
  const double start = emscripten_get_now();
  if (page.clearOnly)
    page.list.Clear();
  else
    page.list.Build(*page.scene, MainCamera(*page.scene, page.camera));
  const double built = emscripten_get_now();
  page.renderer->Draw(page.list, page.width, page.height, kBackdropColor);
  if (!page.measuring) return;
  page.renderer->Finish();
  const Vec2 screen{float(page.width), float(page.height)};
  conquista_report_costs(sceneMs, built - start, emscripten_get_now() - built,
                         int(page.list.quads().size()),
                         page.list.FilledPixels(screen) / double(screen.x * screen.y));
}

void Frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  FitCanvas(page);
  WatchPortraitCard(page);
  TakeInput(page);
  Scene& scene = *page.scene;
  scene.screen().SetSize(page.width, page.height);
  scene.screen().SetDensity(float(page.ratio));
  TellSafeArea(page, scene.screen());
  double now = emscripten_get_now();
  // A tab that slept for minutes resumes as one long frame at most.
  const double interval = (now - page.lastMilliseconds) / 1000.0;
  float seconds = float(std::min(0.25, interval));
  page.lastMilliseconds = now;
  if (!page.fullResolution && page.frames > 0) page.resolution.AddInterval(interval);
  if (page.options->beforeFrame) page.options->beforeFrame(scene, seconds);
  scene.DisplayFrame(seconds);
  if (page.options->afterFrame) page.options->afterFrame(scene);
  TellTextFields(page);
  ++page.frames;
  QueueSound(page, scene.time().unscaledDeltaTime());
  if (page.renderer) {
    UploadRepaints(page);
    Draw(page, emscripten_get_now() - now);
  }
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

void WebBackend::MarkStartUp(const char* stage) {
  conquista_mark_start_up(stage);
}

WebBackend::WebBackend(WebOptions options) : options_(std::move(options)) {}
WebBackend::~WebBackend() = default;

int WebBackend::Run(Scene& scene, const Atlas& atlas, const Font* font, std::string& error) {
  page_ = std::make_unique<WebPage>();
  WebPage* page = page_.get();
  page->scene = &scene;
  page->options = &options_;
  page->atlas = &atlas;
  emscripten_webgl_init_context_attributes(&page->attributes);
  page->attributes.majorVersion = 1;
  page->attributes.alpha = EM_FALSE;
  // Every edge the game draws is softened in its texture or its glyph's field: multisampling
  // would only multiply the pixels a phone fills and resolves each frame.
  page->attributes.antialias = EM_FALSE;
  // The drawing is flat, in order: no depth buffer to make, nor to clear every frame.
  page->attributes.depth = EM_FALSE;
  if (!StartRenderer(*page, error)) return 1;
  MarkStartUp("renderer");
  page->fullResolution = conquista_full_resolution() != 0;
  const int measuring = conquista_measuring();
  page->measuring = measuring != 0;
  page->clearOnly = measuring == 2;
  page->list.SetFont(font, atlas.Find("font"),
                     {float(atlas.texture().width), float(atlas.texture().height)});
  page->lastMilliseconds = emscripten_get_now();
  // Every save and preferences write reaches IndexedDB at once, not at some later moment
  // the page may never see.
  scene.storage().SetOnChange([] { conquista_sync_data(); });
  scene.haptics().SetMotor([](int milliseconds) { conquista_vibrate(milliseconds); });
  scene.storage().SetKeeper([] { conquista_keep_data(); });
  scene.files().SetOffer([](std::string_view name, std::string_view bytes) {
    const std::string file(name);
    conquista_offer_file(file.c_str(), bytes.data(), int(bytes.size()));
    return file;  // among the browser's downloads
  });
  scene.files().SetLinkSharer([](std::string_view title, std::string_view link) {
    const int way = conquista_share_link(std::string(title).c_str(), std::string(link).c_str());
    if (way == 0) throw std::runtime_error("this browser can neither share nor copy a link");
    return way == 1 ? FileExchange::LinkShared::kSheet : FileExchange::LinkShared::kClipboard;
  });
  scene.files().SetPicker([page] { conquista_pick_file(page, int(FileExchange::kMostBytes + 1)); });
  Listen(*page);
  if (options_.status) conquista_expose_status(page);
  emscripten_set_main_loop_arg(Frame, page, 0, EM_TRUE);
  return 0;
}

}  // namespace engine

// Called by the page as it is closed or put away.
extern "C" EMSCRIPTEN_KEEPALIVE void conquista_page_hidden(engine::WebPage* page) {
  engine::LoseSight(*page);
  engine::KeepPreferences(*page);
}

// Called by the page between frames, so the scene is never read mid-frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* conquista_page_status(engine::WebPage* page) {
  page->status = page->options->status(*page->scene);
  return page->status.c_str();
}

// Called by the page with the file the player picked, between frames; `name` and `bytes`
// were malloc'd by the page for this call.
extern "C" EMSCRIPTEN_KEEPALIVE void conquista_file_chosen(engine::WebPage* page, char* name,
                                                           char* bytes, int size) {
  page->scene->files().Deliver({name, std::string(bytes, size_t(size))});
  free(name);
  free(bytes);
}

#include "platform/backends/sdl/SdlBackend.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FrameStatistics.h"
#include "platform/Scene.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/input/FingerTouches.h"
#include "platform/input/MouseAsTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// The audio device, closed before the window takes SDL down.
struct Speaker {
  SDL_AudioDeviceID device = 0;
  ~Speaker() {
    if (device != 0) SDL_CloseAudioDevice(device);
  }
};

void OpenAudio(Speaker& speaker, Scene& scene) {
  SDL_AudioSpec want{}, have{};
  want.freq = AudioSystem::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioSystem::kChannels;
  want.samples = 1024;
  speaker.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (speaker.device == 0) {
    scene.log().Write(std::string("No sound device, playing silently: ") + SDL_GetError());
  } else {
    SDL_PauseAudioDevice(speaker.device, 0);
  }
}

bool WritePng(const std::string& path, int width, int height) {
  std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);  // GL rows start at the bottom
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

// The window's events turned into this frame's touches and wheel; false once it closes.
class EventPump {
 public:
  explicit EventPump(SdlWindow& window) : window_(window) {
    touches_.reserve(Input::kRoom);
    keys_.reserve(Input::kRoom);
  }

  bool Poll(Scene& scene, int width, int height,
            const std::function<void(Scene&, std::vector<Touch>&)>& hook) {
    float wheel = 0;
    bool open = true;
    keys_.clear();
    WindowEvents window;
    fingers_.NextFrame();
    if (releaseNextFrame_) mouseDown_ = releaseNextFrame_ = false;
    bool pressedNow = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
      switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          OnFinger(event.type, event.tfinger, width, height);
          break;
        case SDL_QUIT:
          open = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT) mouseDown_ = pressedNow = true;
          break;
        case SDL_MOUSEBUTTONUP:
          // A click quicker than a frame still lasts one, so the game sees it.
          if (event.button.button == SDL_BUTTON_LEFT) {
            if (pressedNow)
              releaseNextFrame_ = true;
            else
              mouseDown_ = false;
          }
          break;
        case SDL_MOUSEWHEEL:
          wheel += float(event.wheel.y);
          break;
        case SDL_KEYDOWN:
          if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) ToggleFullScreen(scene);
          // A held Backspace goes on erasing in a text field, as in any text box.
          if (event.key.keysym.sym == SDLK_BACKSPACE && scene.input().wantsText())
            typing_.Erase();
          else if (auto key = GameKey(event.key); key && event.key.repeat == 0)
            keys_.push_back(*key);
          break;
        case SDL_TEXTINPUT:
          typing_.Type(event.text.text);
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
              event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            LoseFocus(window);
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          LoseFocus(window);
          break;
        case SDL_DROPFILE:
          HandIn(scene, event.drop.file);
          break;
        default:
          break;
      }
    }
    FillTouches(width, height);
    if (hook) hook(scene, touches_);
    if (!scene.input().wantsText()) typing_.Clear();
    typing_.TakeFrame(keys_, typed_);
    scene.input().SetFrame(touches_, wheel, keys_, window, (SDL_GetModState() & KMOD_CTRL) != 0);
    scene.input().SetTypedText(typed_);
    return open;
  }

  // After a frame: SDL's text input runs while a text field is edited (an input method's
  // candidates show by the field), and only then, so that keys are plain keys otherwise.
  void FollowTextInput(Scene& scene, int width, int height) {
    const bool wanted = scene.input().wantsText();
    if (wanted != textInput_) {
      textInput_ = wanted;
      if (wanted)
        SDL_StartTextInput();
      else
        SDL_StopTextInput();
    }
    const TextField* field = wanted ? scene.ui().focusedField() : nullptr;
    const auto* rect =
        field != nullptr ? field->gameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_.handle(), &windowWidth, &windowHeight);
    const float sx = float(windowWidth) / float(std::max(1, width)),
                sy = float(windowHeight) / float(std::max(1, height));
    const Rect box = rect->ScreenRect();
    SDL_Rect area{int(box.min.x * sx), int((float(height) - box.max.y) * sy),
                  int((box.max.x - box.min.x) * sx), int((box.max.y - box.min.y) * sy)};
    SDL_SetTextInputRect(&area);
  }

 private:
  // A file dropped on the window waits for the game; one it cannot read is logged.
  static void HandIn(Scene& scene, char* file) {
    if (file == nullptr) return;
    try {
      scene.files().Deliver(FileExchange::ReadHandedIn(file));
    } catch (const std::exception& error) {
      scene.log().Write(std::string("Dropped file not taken: ") + error.what());
    }
    SDL_free(file);
  }

  // The phone's back key stands for Escape, as players expect.
  static std::optional<Key> GameKey(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:
        return Key::Escape;
      case SDLK_p:
        return Key::P;
      case SDLK_1:
      case SDLK_KP_1:
        return Key::Digit1;
      case SDLK_2:
      case SDLK_KP_2:
        return Key::Digit2;
      case SDLK_3:
      case SDLK_KP_3:
        return Key::Digit3;
      case SDLK_PLUS:
      case SDLK_EQUALS:
      case SDLK_KP_PLUS:
        return Key::Plus;
      case SDLK_MINUS:
      case SDLK_KP_MINUS:
        return Key::Minus;
      case SDLK_BACKSPACE:
        return Key::Backspace;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        return Key::Enter;
      case SDLK_z:
        if ((event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) == 0) return std::nullopt;
        return (event.keysym.mod & KMOD_SHIFT) != 0 ? Key::Redo : Key::Undo;
      case SDLK_y:
        if ((event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) == 0) return std::nullopt;
        return Key::Redo;
      default:
        return std::nullopt;
    }
  }

  void OnFinger(uint32_t type, const SDL_TouchFingerEvent& event, int width, int height) {
    Vec2 at{event.x * float(width), (1 - event.y) * float(height)};
    if (type == SDL_FINGERDOWN)
      fingers_.Down(event.fingerId, at);
    else if (type == SDL_FINGERUP)
      fingers_.Up(event.fingerId, at);
    else
      fingers_.Move(event.fingerId, at);
  }

  // SDL has no canceled touch of its own; a press held as the window loses the focus is
  // one, since its lift may come after the player's attention is gone (or never).
  void LoseFocus(WindowEvents& window) {
    window.focusLost = true;
    fingers_.CancelAll();
    if (mouseDown_) mouse_.Cancel();
    mouseDown_ = releaseNextFrame_ = false;
  }

  // Fingers as they are; the mouse stands in for one only while no finger is down.
  void FillTouches(int width, int height) {
    std::vector<Touch>& touches = touches_;
    touches.clear();
    fingers_.AppendTo(touches);
    if (!touches.empty()) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_.handle(), &windowWidth, &windowHeight);
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    float sx = float(width) / float(std::max(1, windowWidth)),
          sy = float(height) / float(std::max(1, windowHeight));
    if (auto touch = mouse_.Update(mouseDown_, {float(mx) * sx, float(height) - float(my) * sy}))
      touches.push_back(*touch);
  }

  void ToggleFullScreen(Scene& scene) {
    const bool full = window_.FullScreen();
    if (window_.SetFullScreen(!full))
      scene.preferences().SetFloat(SdlBackend::kFullScreenPreference, full ? 0.0f : 1.0f);
  }

  SdlWindow& window_;
  FingerTouches fingers_;
  MouseAsTouch mouse_;
  bool mouseDown_ = false, releaseNextFrame_ = false;
  // This frame's, in storage kept from frame to frame.
  std::vector<Touch> touches_;
  std::vector<Key> keys_;
  std::string typed_;
  TypingQueue typing_;     // what the keyboard typed, taken a frame's part at a time
  bool textInput_ = true;  // SDL starts with its text input on
};

// Sound topped up to a short queue ahead of the device.
void QueueSound(const Speaker& speaker, Scene& scene, std::vector<float>& sound) {
  float seconds = scene.time().unscaledDeltaTime();
  if (speaker.device == 0) return;  // pulled with each frame instead
  constexpr size_t kFrameBytes = sizeof(float) * AudioSystem::kChannels;
  size_t queued = SDL_GetQueuedAudioSize(speaker.device) / kFrameBytes;
  size_t frames = AudioSystem::FramesToTopUp(queued, seconds);
  if (frames == 0) return;
  sound.resize(frames * AudioSystem::kChannels);
  scene.audio().Render(sound.data(), frames);
  SDL_QueueAudio(speaker.device, sound.data(), Uint32(frames * kFrameBytes));
}

}  // namespace

std::vector<std::string> SdlBackend::PreferredLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  for (SDL_Locale* locale = list; locale != nullptr && locale->language != nullptr; ++locale) {
    std::string name = locale->language;
    if (locale->country != nullptr) name.append("_").append(locale->country);
    locales.push_back(std::move(name));
  }
  SDL_free(list);
  return locales;
}

bool SdlBackend::DisplayAvailable() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to drivers that show nothing; a window there is one
  // nobody sees, unless SDL_VIDEODRIVER asked for it. The dummy driver has no GL to draw
  // with at all, asked for or not.
  std::string_view driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr && driver != "dummy";
  bool available = SDL_GetNumVideoDisplays() > 0 && (!invisible || asked);
  // Kept started for the window that follows, which would otherwise start it again: a
  // tenth of the start-up. The window's end quits it.
  if (!available) SDL_Quit();
  return available;
}

SdlBackend::SdlBackend(DesktopOptions options) : options_(std::move(options)) {}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::Open(Scene& scene, std::string& error) {
  if (window_ != nullptr) return true;
  const bool fullScreen = options_.fullScreen
                              ? *options_.fullScreen
                              : scene.preferences().GetFloat(kFullScreenPreference, 0.0f) != 0.0f;
  auto window = std::make_unique<SdlWindow>();
  if (!window->Open(options_.width, options_.height, true, error, fullScreen)) return false;
  dialect_ = window->dialect();
  window_ = std::move(window);
  return true;
}

void SdlBackend::SetIcon(const Image8& icon) {
  if (window_ != nullptr) window_->SetIcon(icon);
}

int SdlBackend::Run(Scene& scene, const Atlas& atlas, const Font* font, std::string& error) {
  const DesktopOptions& options = options_;
  using Clock = std::chrono::steady_clock;
  if (!Open(scene, error)) return 1;
  SdlWindow& window = *window_;
  auto stage = [&](const char* name) {
    if (options.startUpStage) options.startUpStage(name);
  };
  Speaker speaker;
  OpenAudio(speaker, scene);
  stage("sound");
  // A computer's player finds what the game gives among the downloads.
  scene.files().SetOffer([&scene](std::string_view name, std::string_view bytes) {
    const std::filesystem::path folder = FileExchange::DownloadFolder(
        Storage::ProcessEnvironment, scene.storage().EnsureDataDirectory());
    return FileExchange::WriteBeside(folder, name, bytes).string();
  });
  // A computer has no share sheet: the link waits on the clipboard.
  scene.files().SetLinkSharer([](std::string_view, std::string_view link) {
    if (SDL_SetClipboardText(std::string(link).c_str()) != 0)
      throw std::runtime_error(std::string("the clipboard refused the link: ") + SDL_GetError());
    return FileExchange::LinkShared::kClipboard;
  });

  GlRenderer renderer;
  if (!renderer.Init(atlas, window.dialect(), error)) return 1;
  size_t repaintsUploaded = atlas.repaints().size();  // of the atlas' repaints, those it holds
  DrawList list;
  list.SetFont(font, atlas.Find("font"),
               {float(atlas.texture().width), float(atlas.texture().height)});
  EventPump events(window);
  // Room for the longest top-up, so that a slow frame does not grow it.
  std::vector<float> sound;
  sound.reserve(AudioSystem::kMostTopUpFrames * AudioSystem::kChannels);
  // Without a sound device the mixer is pulled as headless runs pull it: after each frame.
  std::function<void()> pullSound;
  if (speaker.device == 0)
    pullSound = [&scene] { scene.audio().Advance(scene.time().unscaledDeltaTime()); };
  stage("GL");
  Ref<Camera> camera;
  // Where vsync is not honoured (virtual displays, some drivers) the loop waits out the
  // rest of the display's frame itself rather than spinning a core.
  const double period = window.DisplayPeriod();
  const bool fixedStep = !options.screenshot.empty();  // the same picture on every machine
  Clock::time_point last = Clock::now();
  for (uint64_t frame = 1;; ++frame) {
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    if (!events.Poll(scene, width, height, options.touchHook)) break;
    scene.screen().SetSize(width, height);
    scene.screen().SetDensity(window.Density());

    Clock::time_point now = Clock::now();
    float seconds = fixedStep ? 1.0f / 60 : std::chrono::duration<float>(now - last).count();
    last = now;
    if (options.beforeFrame) options.beforeFrame(scene, seconds);
    scene.DisplayFrame(seconds, pullSound);
    if (frame == 1) stage("first frame's logic");
    if (options.afterFrame) options.afterFrame(scene);
    events.FollowTextInput(scene, width, height);
    frames_ = frame;
    if (scene.quitRequested()) break;
    QueueSound(speaker, scene, sound);

    Clock::time_point drawStart = Clock::now();
    // Regions painted since the texture was uploaded (art painted after the first frame)
    // reach it before they are drawn, each on its own.
    for (; repaintsUploaded < atlas.repaints().size(); ++repaintsUploaded)
      renderer.UploadRegion(atlas, atlas.regions()[atlas.repaints()[repaintsUploaded]]);
    list.Build(scene, MainCamera(scene, camera));
    renderer.Draw(list, width, height, kBackdropColor);
    if (frame == 1) stage("first frame drawn");
    if (options.statistics != nullptr) {
      FrameCost cost = scene.lastFrameCost();
      cost.drawing = std::chrono::duration<double>(Clock::now() - drawStart).count();
      options.statistics->Add(cost);
    }
    if (fixedStep && frame >= options.frames) {
      if (!WritePng(options.screenshot, width, height)) {
        error = "cannot write " + options.screenshot;
        return 1;
      }
      return 0;
    }
    window.Swap();
    if (frame == 1) stage("first frame");
    if (options.frames != 0 && frame >= options.frames) break;
    double spent = std::chrono::duration<double>(Clock::now() - now).count();
    if (!fixedStep && spent < period * 0.9) SDL_Delay(Uint32((period - spent) * 1000));
  }
  scene.preferences().Flush();
  return 0;
}

}  // namespace engine

#include "platform/backends/sdl/SdlBackend.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/Scene.h"
#include "platform/input/MouseAsTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_AudioDeviceID audio = 0;
  ~Window() {
    if (audio != 0) SDL_CloseAudioDevice(audio);
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

Camera* MainCamera(Scene& scene) {
  for (GameObject* object : scene.FindGameObjectsWithTag("MainCamera")) {
    if (auto* camera = object->GetComponent<Camera>()) return camera;
  }
  return nullptr;
}

bool WritePng(const std::string& path, int width, int height) {
  std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);  // GL rows start at the bottom
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace

bool SdlBackend::DisplayAvailable() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  bool available = SDL_GetNumVideoDisplays() > 0;
  SDL_Quit();
  return available;
}

int SdlBackend::Run(Scene& scene, const Atlas& atlas, const Font* font,
                    const DesktopOptions& options, std::string& error) {
  Window window;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL: ") + SDL_GetError();
    return 1;
  }
  // Touches come as fingers; the mouse stands in for one only where no finger is down.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  window.window = SDL_CreateWindow(
      "Conquista", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window.window == nullptr ||
      (window.context = SDL_GL_CreateContext(window.window)) == nullptr) {
    error = std::string("SDL window: ") + SDL_GetError();
    return 1;
  }
  SDL_GL_SetSwapInterval(1);

  SDL_AudioSpec want{}, have{};
  want.freq = AudioSystem::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioSystem::kChannels;
  want.samples = 1024;
  window.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (window.audio == 0) {
    scene.log().Write(std::string("No sound device, playing silently: ") + SDL_GetError());
  } else {
    SDL_PauseAudioDevice(window.audio, 0);
  }

  GlRenderer renderer;
  if (!renderer.Init(atlas, error)) return 1;
  DrawList list;
  list.SetFont(font, atlas.Find("font"),
               {float(atlas.texture().width), float(atlas.texture().height)});
  MouseAsTouch mouse;
  struct Finger {
    SDL_FingerID id;
    Vec2 position, previous;
    TouchPhase phase;
  };
  std::vector<Finger> fingers;
  std::vector<float> sound;
  uint64_t lastTicks = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  for (uint64_t frame = 1;; ++frame) {
    float wheel = 0;
    std::vector<Touch> touches;
    bool quit = false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window.window, &width, &height);
    // Fingers that ended last frame are gone; the rest stand still unless they move.
    std::erase_if(fingers, [](const Finger& f) {
      return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : fingers) {
      finger.previous = finger.position;
      finger.phase = TouchPhase::Stationary;
    }
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
          event.type == SDL_FINGERUP) {
        Vec2 at{event.tfinger.x * float(width), (1 - event.tfinger.y) * float(height)};
        auto it = std::find_if(fingers.begin(), fingers.end(),
                               [&](const Finger& f) { return f.id == event.tfinger.fingerId; });
        if (event.type == SDL_FINGERDOWN && it == fingers.end()) {
          fingers.push_back({event.tfinger.fingerId, at, at, TouchPhase::Began});
        } else if (it != fingers.end()) {
          it->position = at;
          if (event.type == SDL_FINGERUP)
            it->phase = TouchPhase::Ended;
          else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
        }
      }
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_MOUSEWHEEL) wheel += float(event.wheel.y);
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        bool full = SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        scene.preferences().Flush();
    }
    if (quit) break;
    scene.screen().SetSize(width, height);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.window, &windowWidth, &windowHeight);
    int mx = 0, my = 0;
    bool down = SDL_GetMouseState(&mx, &my) & SDL_BUTTON_LMASK;
    float sx = float(width) / float(std::max(1, windowWidth)),
          sy = float(height) / float(std::max(1, windowHeight));
    if (auto touch = mouse.Update(down, {float(mx) * sx, float(height) - float(my) * sy}))
      touches.push_back(*touch);
    scene.input().SetFrame(std::move(touches), wheel);

    uint64_t now = SDL_GetPerformanceCounter();
    float seconds = float(double(now - lastTicks) / frequency);
    lastTicks = now;
    scene.Frame(options.frames != 0 && !options.screenshot.empty() ? 1.0f / 60 : seconds);

    size_t frames = size_t(scene.time().unscaledDeltaTime() * AudioSystem::kSampleRate);
    if (window.audio != 0) {
      sound.resize(frames * AudioSystem::kChannels);
      scene.audio().Render(sound.data(), frames);
      if (SDL_GetQueuedAudioSize(window.audio) < AudioSystem::kSampleRate * sizeof(float))
        SDL_QueueAudio(window.audio, sound.data(), Uint32(sound.size() * sizeof(float)));
    } else {
      scene.audio().Advance(scene.time().unscaledDeltaTime());
    }

    list.Build(scene, MainCamera(scene));
    renderer.Draw(list, width, height, {0.07f, 0.08f, 0.12f, 1});
    if (!options.screenshot.empty() && frame >= options.frames) {
      if (!WritePng(options.screenshot, width, height)) {
        error = "cannot write " + options.screenshot;
        return 1;
      }
      return 0;
    }
    SDL_GL_SwapWindow(window.window);
    if (options.frames != 0 && frame >= options.frames) break;
  }
  scene.preferences().Flush();
  return 0;
}

}  // namespace engine

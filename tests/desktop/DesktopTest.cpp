// The game in a window (under a virtual display): the first frames after the opening show
// the map with each team's colour on its first base, in either kind of GL context, and the
// mouse and fingers play it.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "campaign/ButtonsMenu.h"
#include "campaign/PauseFunctionsButtons.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "content/Widgets.h"
#include "control/Controls.h"
#include "control/Mapping1.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"

namespace fs = std::filesystem;

namespace {

// What a log file's line says after its UTC time ("2027-01-01T08:30:05.123Z "), if it has one.
std::optional<std::string> AfterStamp(const std::string& line) {
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.dddZ ";
  if (line.size() < kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (kShape[i] == 'd' ? !digit : line[i] != kShape[i]) return std::nullopt;
  }
  return line.substr(kShape.size());
}

// A folder of its own for one test, gone with it.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& prefix)
      : path(fs::temp_directory_path() / (prefix + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~ScratchFolder() { fs::remove_all(path); }
  fs::path path;
};

// The campaign's first level in a scene of its own with its save in `data`: started, or
// waiting behind the main menu.
struct FirstLevel {
  explicit FirstLevel(const fs::path& data, bool started = true) {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(data);
    std::vector<content::LevelData> levels = content::LoadCampaign(error);
    if (levels.empty()) return;
    name = levels.front().name;
    run = content::BuildRun(scene, art, {levels.front()});
    if (started) content::StartLevel(run, *run.levels[0]);
  }
  game::GameManager& director() {
    return *scene.Find("GameManager")->GetComponent<game::GameManager>();
  }
  engine::Camera& camera() {
    return *scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
  }

  engine::Scene scene;
  std::string error;
  content::Art art = content::MakeArt();
  content::Run run;
  std::string name;
};

}  // namespace

class DesktopContext : public ::testing::TestWithParam<engine::GlDialect> {
 protected:
  void SetUp() override {
    if (GetParam() == engine::GlDialect::kCore33)
      setenv("CONQUISTA_GL", "core", 1);
    else
      unsetenv("CONQUISTA_GL");
  }
  void TearDown() override { unsetenv("CONQUISTA_GL"); }
};

INSTANTIATE_TEST_SUITE_P(Contexts, DesktopContext,
                         ::testing::Values(engine::GlDialect::kEs2, engine::GlDialect::kCore33),
                         [](const auto& info) {
                           return info.param == engine::GlDialect::kEs2 ? "Es2" : "Core33";
                         });

TEST_P(DesktopContext, ScreenshotShowsTheTeamsOnTheirFirstBases) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-desktop-");
  FirstLevel level(folder.path);
  ASSERT_FALSE(level.name.empty()) << level.error;

  engine::DesktopOptions options;
  options.screenshot = (folder.path / "shot.png").string();
  options.frames = 120;  // past the opening
  engine::SdlBackend backend(options);
  std::string error;
  if (backend.Run(level.scene, level.art.atlas, &level.art.font, error) != 0) {
    if (error.rfind("SDL", 0) == 0) GTEST_SKIP() << "no window with this GL here: " << error;
    FAIL() << error;
  }
  EXPECT_EQ(backend.dialect(), GetParam());

  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(options.screenshot.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  // Just below the troop count, inside the pentagon.
  auto colourAt = [&](engine::GameObject& base) {
    engine::Vec2 at =
        level.camera().WorldToScreenPoint(base.position() + engine::Vec2{-0.3f, -0.45f});
    int x = int(at.x), y = height - 1 - int(at.y);  // image rows start at the top
    const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  auto human = colourAt(*level.director().Base1);
  EXPECT_GT(human[2], human[0] + 30) << "the human base glows blue";
  auto* opponent = level.scene.Find("IA1")->GetComponent<game::IAADICIONAL>();
  auto computer = colourAt(*opponent->BaseInicial);
  EXPECT_GT(computer[0], computer[2] + 30) << "the computer's base glows orange";
  stbi_image_free(pixels);
}

namespace {

// Runs a shell command and gives back what it printed.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
    pclose(pipe);
  }
  return text;
}

}  // namespace

// xdotool plays from the main menu: Play, the first level, then the human base and the
// nearest neutral base in reach; the game's own state line at exit tells that the packets
// went out and took it.
TEST(Desktop, MouseClicksLaunchPacketsAtANeutralBase) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is missing";
  ScratchFolder folder("conquista-click-");

  // Where the buttons and bases are on a 1280 x 720 window, from the same run built here.
  FirstLevel level(folder.path / "layout", false);
  ASSERT_FALSE(level.name.empty()) << level.error;
  level.scene.screen().SetSize(1280, 720);
  auto& menu = *level.run.menu->GetComponentInChildren<game::ButtonsMenu>();
  auto clickWidget = [&](engine::Button& button) {
    engine::Rect on = button.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Vec2 at = (on.min + on.max) * 0.5f;
    return "xdotool mousemove --window $window " + std::to_string(int(at.x)) + " " +
           std::to_string(720 - int(at.y)) + " click 1";
  };
  const std::string play = clickWidget(*menu.btnPlay), first = clickWidget(*menu.level1);
  content::StartLevel(level.run, *level.run.levels[0]);
  level.scene.Frame(1.0f / 60);
  game::GameManager& director = level.director();
  engine::Camera* camera = &level.camera();
  engine::GameObject& origin = *director.Base1;
  engine::GameObject* target = nullptr;
  for (const auto& reachable : game::Mapping1::Destinos(origin)) {
    if (reachable->GetComponent<game::Base>()->DuenioBase1() != nullptr) continue;
    float distance = (reachable->position() - origin.position()).Length();
    if (target == nullptr || distance < (target->position() - origin.position()).Length())
      target = reachable.Get();
  }
  ASSERT_NE(target, nullptr) << "a neutral base in reach of the first one";
  auto click = [&](engine::GameObject& base) {
    engine::Vec2 at = camera->WorldToScreenPoint(base.position());
    return "xdotool mousemove --window $window " + std::to_string(int(at.x)) + " " +
           std::to_string(720 - int(at.y)) + " click 1";
  };

  const std::string game = std::string(CONQUISTA_BINARY) +
                           " --frames 900 --print-state --data-dir '" + folder.path.string() + "'";
  // The window shows the menu: Play, the first level; its opening runs out, then the
  // player's base and the neutral one, a moment apart.
  const std::string mouse =
      "window=$(timeout 30 xdotool search --sync --name '^Conquista$' | head -n 1) && "
      "sleep 1 && " +
      play + " && sleep 0.5 && " + first + " && sleep 2.5 && " + click(origin) +
      " && sleep 0.4 && " + click(*target);
  std::string printed = Output("(" + mouse + ") >/dev/null 2>&1 & " + game + " 2>/dev/null; wait");

  size_t line = printed.rfind("{\"frame\"");
  ASSERT_NE(line, std::string::npos) << "no state line in: " << printed;
  auto state = nlohmann::json::parse(printed.substr(line), nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << "no state line in: " << printed;
  const std::string human = director.Jugador1->name();
  for (const auto& base : state["bases"]) {
    if (base["name"] == target->name()) {
      EXPECT_EQ(base["owner"], human) << "the packets took " << target->name() << ": " << printed;
    }
  }
}

// A finger that comes down and lifts between two frames, as SDL reports it, still taps:
// the game sees it begin in one frame and end in the next, and the base is selected.
TEST(Desktop, QuickFingerTapSelectsTheBase) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-finger-");
  FirstLevel level(folder.path);
  ASSERT_FALSE(level.name.empty()) << level.error;
  game::GameManager& director = level.director();
  constexpr SDL_FingerID kFinger = 42;
  constexpr int kTapFrame = 5;
  std::vector<std::pair<int, engine::TouchPhase>> seen;
  int frame = 0;
  engine::DesktopOptions options;
  options.frames = kTapFrame + 4;
  options.touchHook = [&](engine::Scene& scene, std::vector<engine::Touch>& touches) {
    ++frame;
    for (const engine::Touch& touch : touches)
      if (touch.fingerId == kFinger) seen.emplace_back(frame, touch.phase);
    if (frame != kTapFrame - 1) return;
    // Polled together before the tap frame.
    engine::Vec2 at = level.camera().WorldToScreenPoint(director.Base1->position());
    for (uint32_t type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event event{};
      event.type = type;
      event.tfinger.fingerId = kFinger;
      event.tfinger.x = at.x / float(scene.screen().width());
      event.tfinger.y = 1 - at.y / float(scene.screen().height());
      SDL_PushEvent(&event);
    }
  };
  engine::SdlBackend backend(options);
  std::string error;
  if (backend.Run(level.scene, level.art.atlas, &level.art.font, error) != 0) {
    if (error.rfind("SDL", 0) == 0) GTEST_SKIP() << "no window here: " << error;
    FAIL() << error;
  }
  using Phase = engine::TouchPhase;
  EXPECT_EQ(seen, (std::vector<std::pair<int, Phase>>{{kTapFrame, Phase::Began},
                                                      {kTapFrame + 1, Phase::Ended}}));
  EXPECT_EQ(director.Jugador1->GetComponent<game::Controls>()->PuntoOrigen(), director.Base1.Get());
}

// SDL's text input runs only while a field is edited: its typed text, Backspace (a held
// one's repeats too) and Enter reach the field, in the order typed.
TEST(Desktop, TypingReachesTheFieldBeingEditedInTheOrderTyped) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-typing-");
  FirstLevel menu(folder.path, false);
  ASSERT_FALSE(menu.name.empty()) << menu.error;
  engine::GameObject& canvas =
      content::AddScreenCanvas(menu.scene, menu.scene.CreateObject("Editor"), "Canvas", 50);
  engine::TextField& field =
      content::AddTextField(menu.scene, canvas, "Nombre", {700, 100}, {0, 400}, menu.art, 50);
  std::vector<std::string> submits;
  field.onSubmit.AddListener([&](const std::string& text) { submits.push_back(text); });
  auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
  auto key = [&](SDL_Keycode code, uint8_t repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    push(event);
  };
  auto text = [&](const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", typed);
    push(event);
  };
  int frame = 0;
  std::vector<bool> textInput;  // SDL's, as each frame's events are polled
  std::vector<std::string> seen;
  engine::DesktopOptions options;
  options.frames = 8;
  // Events pushed here are polled with the next frame's.
  options.touchHook = [&](engine::Scene&, std::vector<engine::Touch>&) {
    ++frame;
    textInput.push_back(SDL_IsTextInputActive() == SDL_TRUE);
    seen.push_back(field.text());
    if (frame == 2) field.Focus();
    if (frame == 4) {
      text("Mi nivel");
      key(SDLK_BACKSPACE);
      key(SDLK_BACKSPACE, 1);
      text("l");
      key(SDLK_p);
    }
    if (frame == 6) key(SDLK_RETURN);
  };
  engine::SdlBackend backend(options);
  std::string error;
  if (backend.Run(menu.scene, menu.art.atlas, &menu.art.font, error) != 0) {
    if (error.rfind("SDL", 0) == 0) GTEST_SKIP() << "no window here: " << error;
    FAIL() << error;
  }
  EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, true, true, true, true, false}))
      << "off from the first frame's end until an edit begins, and after it ends";
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "", "", "", "Mi nivel", "Mi nivl", "Mi nivl"}));
  EXPECT_EQ(submits, std::vector<std::string>{"Mi nivl"});
}

// A GL window of its own, its drawable size known, for the renderer's own tests.
class DesktopRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::SdlBackend::DisplayAvailable() || !window.Open(1280, 720, false, error))
      GTEST_SKIP() << "no GL window here: " << error;
    window.DrawableSize(width, height);
  }

  engine::SdlWindow window;
  std::string error;
  int width = 0, height = 0;
};

// Without 32-bit indices a batch longer than 16 bits can index is drawn in pieces; every
// piece must land where its own quads are.
TEST_F(DesktopRenderer, LongBatchesDrawWholeInPiecesOfSixteenBitIndices) {
  engine::Image8 white(4, 4);
  std::fill(white.pixels.begin(), white.pixels.end(), uint8_t(255));
  engine::Atlas atlas = engine::Atlas::Pack({{"white", white}});
  const engine::Atlas::Region& region = *atlas.Find("white");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->size = {8, 5};
  sprite->pixelsPerUnit = 1;
  sprite->pivot = {0, 0};
  // The middle of the white square, away from its filtered edges.
  engine::Vec2 texel{float(region.x + 2) / float(atlas.texture().width),
                     float(region.y + 2) / float(atlas.texture().height)};
  sprite->uvMin = sprite->uvMax = texel;

  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.screen().SetSize(width, height);
  engine::GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetLocalPosition({float(width) / 2, float(height) / 2});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(float(height) / 2);  // one world unit a pixel
  constexpr int kColumns = 160, kRows = 144;      // 23,040 quads over the whole window
  constexpr int kFirstPiece = 65536 / 4;
  for (int i = 0; i < kColumns * kRows; ++i) {
    engine::GameObject& tile = scene.CreateObject("tile");
    int column = i % kColumns, row = i / kColumns;
    tile.SetLocalPosition({float(column * 8), float(row * 5)});
    auto& renderer = tile.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetColor(i < kFirstPiece ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
  }
  engine::DrawList list;
  list.Build(scene, &camera);
  ASSERT_EQ(list.batchCount(), 1u);

  engine::GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(atlas, window.dialect(), error)) << error;
  renderer.UseNarrowIndices();
  renderer.Draw(list, width, height, {0, 0, 1, 1});
  EXPECT_EQ(renderer.drawCalls(), 2);
  auto pixel = [&](int x, int y) {
    std::array<uint8_t, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
  };
  EXPECT_EQ(pixel(4, 2), (std::array<int, 3>{255, 0, 0})) << "the first quad, first piece";
  int lastRow = kRows - 1;
  EXPECT_EQ(pixel(1275, lastRow * 5 + 2), (std::array<int, 3>{0, 255, 0}))
      << "the last quad, second piece";
  int firstOfSecond = kFirstPiece;
  EXPECT_EQ(pixel(firstOfSecond % kColumns * 8 + 4, firstOfSecond / kColumns * 5 + 2),
            (std::array<int, 3>{0, 255, 0}))
      << "the first quad of the second piece";
}

// Art painted after the window's first frame reaches the texture before the next frame is
// drawn, region by region: a sprite over the whole window shows the red painted into its
// region, blank until then, and the neighbouring region keeps its green.
TEST(Desktop, ARegionPaintedWhileTheWindowRunsIsDrawn) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-repaint-");
  auto solid = [](std::array<uint8_t, 4> rgba) {
    engine::Image8 image(8, 8);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = rgba[i % 4];
    return image;
  };
  engine::Atlas atlas =
      engine::Atlas::Pack({{"kept", solid({0, 255, 0, 255})}, {"later", engine::Image8(8, 8)}});
  constexpr int kWidth = 320, kHeight = 180;
  engine::Scene scene;
  scene.log().SetEcho(false);
  engine::GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>().SetOrthographicSize(1);
  for (const char* name : {"kept", "later"}) {
    const engine::Atlas::Region& region = *atlas.Find(name);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->size = {1, 1};
    sprite->pixelsPerUnit = 1;
    // The region's middle, away from its filtered edges.
    sprite->uvMin = sprite->uvMax = {(float(region.x) + 4) / float(atlas.texture().width),
                                     (float(region.y) + 4) / float(atlas.texture().height)};
    engine::GameObject& half = scene.CreateObject(name);
    half.SetLocalPosition({name == std::string("kept") ? -1.0f : 1.0f, 0});
    half.SetLocalScale({2, 2});
    half.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
  }

  engine::DesktopOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.fullScreen = false;
  options.screenshot = (folder.path / "shot.png").string();
  options.frames = 3;
  options.beforeFrame = [&](engine::Scene& s, float&) {
    if (s.time().frameCount() == 1) atlas.Repaint("later", solid({255, 0, 0, 255}));
  };
  engine::SdlBackend backend(options);
  std::string error;
  if (backend.Run(scene, atlas, nullptr, error) != 0) {
    if (error.rfind("SDL", 0) == 0) GTEST_SKIP() << "no window here: " << error;
    FAIL() << error;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(options.screenshot.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  auto colourAt = [&](int x, int y) {
    const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(colourAt(width * 3 / 4, height / 2), (std::array<int, 3>{255, 0, 0})) << "repainted";
  EXPECT_EQ(colourAt(width / 4, height / 2), (std::array<int, 3>{0, 255, 0})) << "kept";
  stbi_image_free(pixels);
}

// Fills and sprites in one batch are drawn run by run, each long run with its kind's own
// program and short ones side by side in one call; every quad lands in its own colours,
// whatever program drew the one before.
TEST_F(DesktopRenderer, EachRunOfOneKindOfQuadDrawsInItsOwnColours) {
  engine::Image8 veil(4, 4);  // white at half alpha: a sprite shows half its colour on black
  for (size_t i = 0; i < veil.pixels.size(); ++i) veil.pixels[i] = i % 4 == 3 ? 128 : 255;
  engine::Atlas atlas = engine::Atlas::Pack({{"veil", veil}});
  const engine::Atlas::Region& region = *atlas.Find("veil");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->size = {4, 4};
  sprite->pixelsPerUnit = 1;
  sprite->uvMin = sprite->uvMax = {float(region.x + 2) / float(atlas.texture().width),
                                   float(region.y + 2) / float(atlas.texture().height)};

  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.screen().SetSize(width, height);
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  struct Widget {
    engine::Color color;
    bool sprite;
  };
  // A long run of fills, a long run of sprites, then four short runs that alternate.
  const size_t kLong = engine::GlRenderer::kShortRun;
  std::vector<Widget> widgets(kLong, {{1, 0, 0, 1}, false});
  widgets.insert(widgets.end(), kLong, {{0, 1, 0, 1}, true});
  for (const Widget& widget : {Widget{{0, 0, 1, 1}, false}, Widget{{1, 1, 0, 1}, true},
                               Widget{{1, 0, 1, 1}, false}, Widget{{0, 1, 1, 1}, true}})
    widgets.push_back(widget);
  const float across = engine::Canvas::kReferenceSize.x / float(std::size(widgets));
  for (size_t i = 0; i < std::size(widgets); ++i) {
    engine::GameObject& object = scene.CreateObject("widget", &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.sizeDelta = {across / 2, across / 2};
    object.SetLocalPosition({across * (float(i) + 0.5f), engine::Canvas::kReferenceSize.y / 2});
    auto& image = object.AddComponent<engine::Image>();
    if (widgets[i].sprite) image.SetSprite(sprite);
    image.SetColor(widgets[i].color);
  }
  engine::DrawList list;
  list.Build(scene, nullptr);
  ASSERT_EQ(list.batchCount(), 1u);

  engine::GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(atlas, window.dialect(), error)) << error;
  renderer.Draw(list, width, height, {0, 0, 0, 1});
  EXPECT_EQ(renderer.drawCalls(), 3) << "each long run, then the short ones together";
  const float scale = float(width) / engine::Canvas::kReferenceSize.x;
  for (size_t i = 0; i < std::size(widgets); ++i) {
    std::array<uint8_t, 4> rgba{};
    glReadPixels(int(across * (float(i) + 0.5f) * scale), height / 2, 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    const engine::Color& color = widgets[i].color;
    const float full = widgets[i].sprite ? 128 : 255;
    const float expected[3] = {color.r * full, color.g * full, color.b * full};
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(rgba[size_t(channel)], expected[channel], 1) << "widget " << i;
  }
}

// --watch is a demonstration: the save file is read, never written, not even the fresh one
// a first start writes.
TEST(Desktop, WatchingWritesNoProgress) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-watch-");
  for (bool watch : {true, false}) {
    const fs::path data = folder.path / (watch ? "watched" : "played");
    fs::create_directories(data);
    Output(std::string(CONQUISTA_BINARY) + (watch ? " --watch" : "") + " --frames 30 --data-dir '" +
           data.string() + "' 2>/dev/null");
    EXPECT_EQ(fs::exists(data / "SaveFile.json"), !watch) << (watch ? "watched" : "played");
  }
}

// The window keeps its log in a file too, each line of standard error after its time: under
// XDG_STATE_HOME, or in the data folder given; a demonstration writes none.
TEST(Desktop, TheWindowKeepsItsLogInAFileButNotInADemonstration) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-log-");
  const fs::path home = folder.path / "home", data = folder.path / "data";
  struct Case {
    const char* flags;
    fs::path file;  // none for no log file anywhere
  };
  const Case cases[] = {
      {"", folder.path / "state" / "conquista" / "conquista.log"},
      {" --data-dir 'DATA'", data / "conquista.log"},
      {" --watch", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    fs::remove_all(folder.path / "state");
    fs::remove_all(data);
    std::string flags = c.flags;
    if (size_t at = flags.find("DATA"); at != std::string::npos)
      flags.replace(at, 4, data.string());
    const fs::path errors = folder.path / "stderr.txt";
    Output("env -u CONQUISTA_DATA_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" + home.string() +
           "' XDG_STATE_HOME='" + (folder.path / "state").string() + "' " + CONQUISTA_BINARY +
           flags + " --frames 30 2>'" + errors.string() + "'");
    if (c.file.empty()) {
      EXPECT_FALSE(fs::exists(folder.path / "state"));
      continue;
    }
    std::ifstream log(c.file);
    ASSERT_TRUE(log) << c.file;
    std::string printed;
    {
      std::ifstream in(errors);
      printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines) {
      const std::optional<std::string> said = AfterStamp(line);
      ASSERT_TRUE(said) << line;
      if (lines == 0) {
        EXPECT_EQ(said->rfind("Seed ", 0), 0u) << "the seed line first";
      }
      EXPECT_NE(printed.find(*said + "\n"), std::string::npos) << "not on standard error: " << line;
    }
    EXPECT_GT(lines, 1);
  }
}

// The window's keys and focus reach the game through the frame's input: Escape pauses a
// running match and resumes it, losing the focus pauses it and writes the preferences, and
// a quit asked for by the game ends the loop after that frame.
TEST(Desktop, EscapeAndTheLostFocusPauseAndTheGameCanCloseTheWindow) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-keys-");
  FirstLevel level(folder.path);
  ASSERT_FALSE(level.name.empty()) << level.error;
  auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
  auto key = [&](SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    push(event);
  };
  auto paused = [&] {
    engine::GameObject* menu = level.scene.Find("PauseMenu");
    return menu != nullptr && menu->GetComponent<game::PauseFunctionsButtons>()->IsOpen();
  };
  std::vector<std::string> seen;
  int step = 0;
  uint64_t quitFrame = 0, frame = 0;
  engine::DesktopOptions options;
  options.frames = 3000;  // far more than it takes
  // Each push is polled on the next frame, which runs after this hook: its effect shows two
  // hooks later.
  options.touchHook = [&](engine::Scene& scene, std::vector<engine::Touch>&) {
    ++frame;
    switch (step++) {
      case 0:
        if (!level.director().initialAnimationDone())
          step = 0;  // wait out the opening
        else
          key(SDLK_ESCAPE);
        return;
      case 2:
        seen.push_back(paused() ? "Escape paused" : "Escape did not pause");
        key(SDLK_ESCAPE);
        return;
      case 4: {
        seen.push_back(paused() ? "Escape did not resume" : "Escape resumed");
        scene.preferences().SetFloat("Music", -30);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(event);
        return;
      }
      case 6:
        seen.push_back(paused() ? "the lost focus paused" : "the lost focus did not pause");
        seen.push_back(fs::exists(folder.path / "preferences.json") ? "flushed" : "not flushed");
        scene.RequestQuit();
        quitFrame = frame;
        return;
      default:
        return;
    }
  };
  engine::SdlBackend backend(options);
  std::string error;
  if (backend.Run(level.scene, level.art.atlas, &level.art.font, error) != 0) {
    if (error.rfind("SDL", 0) == 0) GTEST_SKIP() << "no window here: " << error;
    FAIL() << error;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Escape paused", "Escape resumed",
                                            "the lost focus paused", "flushed"}));
  EXPECT_EQ(backend.frames(), quitFrame) << "the loop ends with the frame that asked";
}

// xdotool presses Escape in the running game, past the opening; the state line the game
// prints at exit shows the match paused.
TEST(Desktop, EscapeFromTheKeyboardPausesTheGame) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is missing";
  ScratchFolder folder("conquista-escape-");
  const std::string game = std::string(CONQUISTA_BINARY) +
                           " --start Andaluc\xC3\xAD"
                           "a --frames 420 --print-state --data-dir '" +
                           folder.path.string() + "'";
  const std::string keys =
      "window=$(timeout 30 xdotool search --sync --name '^Conquista$' | head -n 1) && "
      "xdotool windowfocus --sync $window; sleep 3 && xdotool key Escape";
  std::string printed = Output("(" + keys + ") >/dev/null 2>&1 & " + game + " 2>/dev/null; wait");
  size_t line = printed.rfind("{\"frame\"");
  ASSERT_NE(line, std::string::npos) << "no state line in: " << printed;
  auto state = nlohmann::json::parse(printed.substr(line), nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << printed;
  EXPECT_EQ(state["paused"], true) << printed;
  EXPECT_EQ(state["time_scale"], 0) << printed;
}

// A match recorded headless plays back in the window to the state it plays back to headless
// (the music's pulse aside: with a sound device it follows the device's clock).
TEST(Desktop, AReplayPlaysBackInTheWindowAsItDoesHeadless) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-replay-");
  const fs::path scenario = folder.path / "played.json";
  std::FILE* file = std::fopen(scenario.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fprintf(file,
               R"({"start": "Andaluc%sa", "autoplay": true, "frames": 400, "data_dir": "%s",)"
               R"( "actions": [{"frame": 200, "key": "2"}], "dump": []})",
               "\xC3\xAD", folder.path.c_str());
  std::fclose(file);
  const std::string binary = CONQUISTA_BINARY;
  Output(binary + " --headless --scenario '" + scenario.string() + "' 2>/dev/null");
  const std::string replay = (folder.path / "replays" / "replay-000001.json").string();
  ASSERT_TRUE(fs::exists(replay));
  auto lastLine = [](const std::string& printed) {
    size_t line = printed.rfind("{\"frame\"");
    auto state = nlohmann::json::parse(
        line == std::string::npos ? std::string() : printed.substr(line), nullptr, false);
    if (state.is_object()) {
      state.erase("log");    // the window's line holds none
      state.erase("music");  // a sound device plays on its own clock
    }
    return state;
  };
  auto headless = lastLine(Output(binary + " --headless --replay '" + replay + "' 2>/dev/null"));
  auto window = lastLine(
      Output(binary + " --replay '" + replay + "' --frames 400 --print-state 2>/dev/null"));
  ASSERT_TRUE(headless.is_object());
  EXPECT_EQ(window, headless);
}

// Each start of the window draws a seed of its own unless --seed names one, and tells it: in
// its log at the start, its state line, the --fps figures and the replay of its match.
TEST(Desktop, EachStartDrawsASeedOfItsOwnAndTellsIt) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  struct Start {
    uint32_t state, fps, replay;
    std::string printed;
  };
  auto start = [](const std::string& flags) {
    ScratchFolder folder("conquista-seed-");
    const std::string printed = Output(std::string(CONQUISTA_BINARY) +
                                       " --start Andaluc\xC3\xAD"
                                       "a --frames 5 --print-state --fps --data-dir '" +
                                       folder.path.string() + "' " + flags + " 2>&1");
    Start seen{0, 0, 0, printed};
    size_t line = printed.rfind("{\"frame\"");
    auto state = nlohmann::json::parse(
        line == std::string::npos ? std::string() : printed.substr(line), nullptr, false);
    if (state.is_object() && state["seed"].is_number()) seen.state = state["seed"];
    if (size_t at = printed.find("\nseed: "); at != std::string::npos)
      seen.fps = uint32_t(std::stoul(printed.substr(at + 7)));
    std::FILE* file = std::fopen((folder.path / "replays" / "replay-000001.json").c_str(), "r");
    if (file != nullptr) {
      auto replay = nlohmann::json::parse(file, nullptr, false);
      std::fclose(file);
      if (replay.is_object() && replay["seed"].is_number()) seen.replay = replay["seed"];
    }
    return seen;
  };
  const Start first = start(""), second = start("");
  for (const Start& seen : {first, second}) {
    EXPECT_EQ(seen.fps, seen.state) << seen.printed;
    EXPECT_EQ(seen.replay, seen.state) << seen.printed;
    EXPECT_NE(seen.printed.find("Seed " + std::to_string(seen.state) + " "), std::string::npos)
        << seen.printed;
  }
  EXPECT_NE(first.state, second.state) << "two starts, two draws";
  for (int run = 0; run < 2; ++run) {
    const Start given = start("--seed 5");
    EXPECT_EQ(given.state, 5u) << given.printed;
    EXPECT_EQ(given.replay, 5u) << given.printed;
  }
}

// The window carries the game's icon, as the desktop's task bar and switcher read it.
TEST(Desktop, TheWindowShowsTheGamesIcon) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  if (std::system("command -v xdotool >/dev/null && command -v xprop >/dev/null") != 0)
    GTEST_SKIP() << "xdotool or xprop is missing";
  ScratchFolder folder("conquista-icon-");
  const std::string game =
      std::string(CONQUISTA_BINARY) + " --frames 240 --data-dir '" + folder.path.string() + "'";
  const std::string look =
      "window=$(timeout 30 xdotool search --sync --name '^Conquista$' | head -n 1) && "
      "sleep 2 && xprop -notype -id $window _NET_WM_ICON | head -n 1";
  std::string printed = Output("(" + look + ") 2>/dev/null & " + game + " >/dev/null 2>&1; wait");
  EXPECT_NE(printed.find("Icon (64 x 64)"), std::string::npos) << printed;
}

// The window plays a level file straight away, its own bases and all, and its victory would
// be a custom level's.
TEST(Desktop, TheWindowPlaysALevelFile) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-level-file-");
  const fs::path level = folder.path / "mine.json";
  std::FILE* file = std::fopen(level.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(R"({"name": "Mine",
    "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "Home"},
              {"name": "IA1", "color": "#E69F00", "firstBase": "Away", "TimeThink": 3}],
    "bases": [{"name": "Home", "position": [-4, 0]}, {"name": "Away", "position": [4, 0]}]})",
             file);
  std::fclose(file);
  std::string printed = Output(std::string(CONQUISTA_BINARY) + " --level '" + level.string() +
                               "' --frames 30 --print-state --data-dir '" +
                               (folder.path / "data").string() + "' 2>/dev/null");
  size_t line = printed.rfind("{\"frame\"");
  ASSERT_NE(line, std::string::npos) << "no state line in: " << printed;
  auto state = nlohmann::json::parse(printed.substr(line), nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << printed;
  EXPECT_EQ(state["level"], "Mine") << printed;
  std::vector<std::string> bases;
  for (const auto& base : state["bases"]) bases.push_back(base["name"]);
  EXPECT_EQ(bases, (std::vector<std::string>{"Home", "Away"})) << printed;
}

// F11 switches full screen and the preferences keep the choice: the next window opens as the
// last was left, unless its options say otherwise. Xvfb's screen is 1280x720: a smaller
// window tells the two apart.
TEST(Desktop, F11SwitchesFullScreenAndTheNextStartOpensAsItWasLeft) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-full-screen-");
  using Size = std::pair<int, int>;
  const Size window{640, 360}, screen{1280, 720};
  struct Start {
    std::optional<bool> fullScreen;  // the options'
    bool pressF11;
    Size opened, afterF11;
  };
  const Start starts[] = {
      {std::nullopt, true, window, screen},  // nothing kept yet: a window
      {std::nullopt, false, screen, screen}, {false, false, window, window},
      {std::nullopt, true, screen, window},  {std::nullopt, false, window, window},
      {true, false, screen, screen},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(&start - starts);
    FirstLevel level(folder.path, false);
    ASSERT_FALSE(level.name.empty()) << level.error;
    engine::DesktopOptions options;
    options.width = window.first;
    options.height = window.second;
    options.fullScreen = start.fullScreen;
    options.frames = 600;  // far more than it takes
    Size opened, last;
    uint64_t frame = 0;
    options.afterFrame = [&](engine::Scene& scene) {
      last = {scene.screen().width(), scene.screen().height()};
      if (++frame == 1) opened = last;
      // The system takes a few frames to resize the window.
      if (frame == 30 && start.pressF11) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&event);
      }
      if (frame == 90) scene.RequestQuit();
    };
    engine::SdlBackend backend(options);
    std::string error;
    if (backend.Run(level.scene, level.art.atlas, &level.art.font, error) != 0) {
      if (error.rfind("SDL", 0) == 0) GTEST_SKIP() << "no window here: " << error;
      FAIL() << error;
    }
    EXPECT_EQ(opened, start.opened) << "full screen asked: " << start.fullScreen.has_value();
    EXPECT_EQ(last, start.afterF11);
  }
}

// The command line's --window and --fullscreen reach the window: its screenshot has their
// size.
TEST(Desktop, TheWindowFlagsSetTheWindowsSize) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  ScratchFolder folder("conquista-window-flags-");
  struct Case {
    std::string flags;
    int width, height;
  };
  const Case cases[] = {
      {"--window 640x360", 640, 360},
      {"--window=800x600", 800, 600},
      {"--window 640x360 --fullscreen", 1280, 720},
  };
  for (const Case& c : cases) {
    const fs::path shot = folder.path / "shot.png";
    fs::remove(shot);
    std::string printed =
        Output(std::string(CONQUISTA_BINARY) + " " + c.flags + " --frames 3 --screenshot '" +
               shot.string() + "' --data-dir '" + (folder.path / "data").string() + "' 2>&1");
    int width = 0, height = 0, channels = 0;
    ASSERT_EQ(stbi_info(shot.c_str(), &width, &height, &channels), 1) << c.flags << printed;
    EXPECT_EQ(width, c.width) << c.flags;
    EXPECT_EQ(height, c.height) << c.flags;
  }
}

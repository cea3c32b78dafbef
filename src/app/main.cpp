// conquista: the command line. It opens the game in a window, checks level files, plays
// scenarios and autoplayed matches headless, and where there is no display shows a match
// played headless.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <iostream>

#include "app/AutopilotTaps.h"
#include "app/CommandLine.h"
#include "app/MatchDemo.h"
#include "app/PlayingMatch.h"
#include "app/ProgressFlags.h"
#include "app/ReadOnlyFileSystem.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayRecorder.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/ScratchFolder.h"
#include "app/SignalStop.h"
#include "app/StateLine.h"
#include "campaign/TheManager.h"
#include "content/AdCardBuilder.h"
#include "content/AppIcon.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorSession.h"
#include "platform/FrameStatistics.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/storage/Storage.h"

#if defined(CONQUISTA_DESKTOP) || defined(CONQUISTA_WEB)
namespace {

// A frame the player touches, types or scrolls in, which may leave the main menu: the art
// it does not draw is all painted before it.
bool PlayerActs(const engine::Scene& scene) {
  const engine::Input& input = scene.input();
  return input.touchCount() > 0 || input.anyKeyDown() || input.GetAxis("Mouse ScrollWheel") != 0;
}

}  // namespace
#endif

#ifdef CONQUISTA_DESKTOP
#include "platform/backends/sdl/SdlBackend.h"

namespace {

// The start-up's stages, for --fps: the wall clock, so that a caller can add the time the
// process took to reach here.
class StartUpTimes {
 public:
  void Mark(const char* stage) {
    Clock::time_point now = Clock::now();
    char text[64];
    std::snprintf(text, sizeof text, "%s%s %.1f", stages_.empty() ? "" : ", ", stage,
                  std::chrono::duration<double, std::milli>(now - last_).count());
    stages_ += text;
    last_ = now;
  }
  void Report(std::FILE* out) const {
    auto epoch = [](Clock::time_point at) {
      return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
    };
    std::fprintf(
        out, "start-up: %.1f ms from the game's start at %.1f to the first frame at %.1f (%s)\n",
        epoch(last_) - epoch(start_), epoch(start_), epoch(last_), stages_.c_str());
  }

 private:
  using Clock = std::chrono::system_clock;
  Clock::time_point start_ = Clock::now(), last_ = start_;
  std::string stages_;
};

// The logo's letter on its hexagon, as the installed page shows it; none without the bold
// font (the window then keeps the desktop's default icon).
engine::Image8 PaintWindowIcon() {
  constexpr int kSize = 64;
  std::string error;
  return content::PaintAppIcon(content::FontPath("CONQUISTA_BOLD_FONT", "DejaVuSans-Bold.ttf"),
                               kSize, false, error);
}

template <typename T>
bool Ready(const std::future<T>& future) {
  return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// What the window's first frame does without, painted on threads once it is shown: the
// window's icon, and the art the main menu does not draw, all placed at once as soon as it
// is painted or before a frame the player acts in.
class AfterFirstFrame {
 public:
  AfterFirstFrame(content::Art& art, engine::SdlBackend& backend) : art_(art), backend_(backend) {}

  void BeforeFrame(const engine::Scene& scene) {
    if (!started_ && PlayerActs(scene)) PlaceLaterArt(content::PaintApart(TakeLater()));
    if (!started_ && scene.time().frameCount() > 0) {
      started_ = true;
      icon_ = std::async(std::launch::async, PaintWindowIcon);
      if (!art_.later.empty())
        later_ = std::async(std::launch::async, content::PaintApart, TakeLater());
    }
    if (Ready(icon_)) backend_.SetIcon(icon_.get());
    if (later_.valid() && (PlayerActs(scene) || Ready(later_))) PlaceLaterArt(later_.get());
  }

 private:
  std::vector<content::LaterImage> TakeLater() { return std::exchange(art_.later, {}); }
  void PlaceLaterArt(const content::PaintedImages& images) { content::PlacePainted(art_, images); }

  content::Art& art_;
  engine::SdlBackend& backend_;
  bool started_ = false;
  std::future<engine::Image8> icon_;
  std::future<content::PaintedImages> later_;
};

// A player's run in the window keeps its log in a file too, to attach to a bug report.
void KeepLogFile(engine::Log& log, const std::string& dataDir) {
  std::string error;
  try {
    const std::filesystem::path folder =
        engine::Storage::ResolveStateDirectory(dataDir, &engine::Storage::ProcessEnvironment);
    if (log.KeepFileIn(folder, error)) return;
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  log.Write("Log: no log file: " + error);
}

// The game in a window: at the main menu, straight in the level `--start` names, or
// playing the match `--replay` names back (then live once it is over).
int RunDesktop(const app::Options& options, StartUpTimes& startUp) {
  // Painted on threads of its own while the system makes the window: the two are most of
  // the start-up, and neither needs the other. A window that opens on the main menu waits
  // only for what the menu draws; the rest, and the window's icon, follow its first frame.
  const bool menuFirst = options.start.empty() && options.levelFile.empty() &&
                         options.replay.empty() && !options.edit && options.screenshot.empty();
  std::future<content::Art> painting = std::async(std::launch::async, [menuFirst] {
    return content::MakeArt(menuFirst ? content::Painting::kMenuFirst : content::Painting::kAll);
  });
  app::ReadOnlyFileSystem readOnly;  // outlives the scene, whose storage may use it
  engine::Scene scene;
  if (options.watch) scene.storage().SetFileSystem(readOnly);  // a demonstration
  // A demonstration writes no file, a replay plays in a folder of its own.
  if (!options.watch && options.replay.empty()) KeepLogFile(scene.log(), options.dataDir);
  std::string error;
  std::optional<app::ReplayPlayback> playback;
  std::unique_ptr<app::ScratchFolder> scratch;
  if (!options.replay.empty()) {
    std::optional<app::Replay> replay = app::ReadReplayFile(options.replay, error);
    if (!replay) {
      std::fprintf(stderr, "conquista: %s\n", error.c_str());
      return 2;
    }
    scratch = app::ScratchFolder::Make(error);
    if (!scratch) {
      std::fprintf(stderr, "conquista: --replay: %s\n", error.c_str());
      return 2;
    }
    playback.emplace(std::move(*replay));
    try {
      playback->Prepare(scene, scratch->path());
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "conquista: --replay: cannot prepare a data folder: %s\n",
                   failure.what());
      return 2;
    }
  } else {
    const uint32_t seed = app::PlayerSeed(options);
    scene.random().Seed(seed);
    scene.log().Write(app::SeedLine(seed));
    if (!options.dataDir.empty()) scene.storage().SetDataDirectory(options.dataDir);
    if (!options.language.empty()) scene.locale().SetLanguage(options.language);
  }
  scene.locale().SetDeviceLocales(engine::SdlBackend::PreferredLocales());
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  if (levels.empty()) {
    std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return 2;
  }
  std::optional<content::LevelData> customLevel;
  if (!options.levelFile.empty()) {
    customLevel = content::LoadLevelToPlay(options.levelFile, error, std::cerr);
    if (!customLevel) {
      std::fprintf(stderr, "conquista: %s\n", error.c_str());
      return 2;
    }
  }
  std::optional<content::LevelData> editedLevel;  // read as --level reads it
  if (!options.editFile.empty()) {
    editedLevel = content::LoadLevelToPlay(options.editFile, error, std::cerr);
    if (!editedLevel) {
      std::fprintf(stderr, "conquista: %s\n", error.c_str());
      return 2;
    }
  }
  startUp.Mark("levels");
  engine::DesktopOptions desktop;
  if (options.windowWidth > 0) {
    desktop.width = options.windowWidth;
    desktop.height = options.windowHeight;
  }
  // Chosen here rather than as the window opens, since the scene is built meanwhile.
  desktop.fullScreen = options.fullScreen.value_or(
      scene.preferences().GetFloat(engine::SdlBackend::kFullScreenPreference, 0.0f) != 0.0f);
  desktop.screenshot = options.screenshot;
  if (options.frames != std::numeric_limits<uint64_t>::max()) desktop.frames = options.frames;
  engine::FrameStatistics statistics;
  if (options.frameTimes) {
    desktop.statistics = &statistics;
    desktop.startUpStage = [&](const char* stage) { startUp.Mark(stage); };
  }
  app::AutopilotTaps pilot(options.player, scene.random().seed());
  if (options.watch)
    desktop.touchHook = [&](engine::Scene& s, std::vector<engine::Touch>& touches) {
      pilot.AddTaps(s, touches);
    };
  app::ReplayRecorder recorder;
  const bool recording = !playback && !options.watch;  // a demonstration leaves the data alone
  std::optional<AfterFirstFrame> afterFirstFrame;      // once the art is painted
  desktop.beforeFrame = [&](engine::Scene& s, float& seconds) {
    if (playback)
      playback->Next(s, seconds);
    else if (recording)
      recorder.BeforeFrame(s, seconds);
    afterFirstFrame->BeforeFrame(s);
  };
  if (recording) desktop.afterFrame = [&](engine::Scene& s) { recorder.AfterFrame(s); };
  scene.SetQuitAvailable(true);  // a window can close itself; the menu offers Quit
  // The menu and the levels are built as soon as their art is painted, while the window
  // opens: the window's opening touches nothing of the scene.
  content::Art art;
  engine::GameObject* editorRoot = nullptr;
  std::future<content::Run> building = std::async(std::launch::async, [&] {
    art = painting.get();
    content::BuildHouseInterstitial(scene, art);  // the adverts' network, before their manager
    content::Run built = content::BuildRun(scene, art, levels);
    editorRoot = &editor::BuildEditor(scene, art, built);
    return built;
  });
  engine::SdlBackend backend(desktop);
  if (!backend.Open(scene, error)) {
    std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return 1;
  }
  startUp.Mark("window");
  content::Run run = building.get();
  afterFirstFrame.emplace(art, backend);
  startUp.Mark("art and menu waited for");
  if (!art.font.loaded())
    std::fprintf(stderr, "conquista: %s; labels will not show (CONQUISTA_FONT names a font)\n",
                 art.fontError.c_str());
  if (options.edit) {
    auto& session = *editorRoot->GetComponent<editor::EditorSession>();
    if (editedLevel)
      session.Open(*editedLevel, "");  // not among the custom levels until saved
    else
      session.OpenNew();
  }
  if (options.watch)  // a demonstration: it plays the campaign without winning it
    engine::Require(run.manager->GetComponent<game::TheManager>(), "TheManager").recordsProgress =
        false;
  if (!options.start.empty()) {
    engine::GameObject* level = run.FindLevel(options.start);
    if (level == nullptr) {
      std::fprintf(stderr, "conquista: %s\n", app::StartNamesNoLevel(options.start).c_str());
      return 2;
    }
    content::StartLevel(run, *level);
  }
  if (customLevel) content::StartLevel(run, content::AddCustomLevel(scene, art, run, *customLevel));
  if (playback && !playback->Start(scene, run, error)) {
    std::fprintf(stderr, "conquista: replay %s: %s\n", options.replay.c_str(), error.c_str());
    return 2;
  }
  int code = backend.Run(scene, art.atlas, &art.font, error);
  if (desktop.afterFrame) recorder.Finish(scene);
  if (code != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
  if (options.frameTimes) {
    statistics.Report(std::cerr);
    startUp.Report(stderr);
    std::fprintf(stderr, "seed: %u\n", scene.random().seed());
  }
  if (options.printState) {
    app::PlayingMatch match;
    std::cout << app::StateLine(scene, int64_t(backend.frames()), match.director(scene), {})
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n';
  }
  return code;
}

}  // namespace
#endif

#ifdef CONQUISTA_WEB
#include <cstdlib>

#include "app/PageStatus.h"
#include "platform/backends/web/WebBackend.h"

namespace {

// What the page's address may ask for (index.html turns "?start=Mundial&watch" into
// "--start Mundial --watch"); the rest of the command line has no meaning in a page.
bool PageOptions(const app::Options& options, std::string& error) {
  if (options.headless || options.checkLevels || options.autoplay || !options.scenario.empty() ||
      !options.screenshot.empty() || options.printState || !options.exportProgress.empty() ||
      !options.importProgress.empty() || !options.levelFile.empty() || options.fullScreen ||
      options.edit) {
    error = "in the page only --start, --watch, --seed and --language apply";
    return false;
  }
  return true;
}

void FinishPainting(content::Art& art) {
  while (content::PaintLater(art)) {
  }
}

// The art the menu does not draw, painted a few milliseconds a frame after the first
// frame; the rest at once before a frame the player touches, types or scrolls in, which
// may leave the menu.
void PaintSomeLater(content::Art& art, const engine::Scene& scene) {
  if (PlayerActs(scene)) {
    FinishPainting(art);
    return;
  }
  if (scene.time().frameCount() == 0) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(4);
  while (content::PaintLater(art) && Clock::now() < until) {
  }
}

// The game in the page, at the main menu or the level `--start` names. The levels and
// fonts are in the page's file system (conquista.data); the data folder is the one
// web/pre.js keeps in IndexedDB.
int RunWeb(const app::Options& options) {
  engine::WebBackend::MarkStartUp("main");
  setenv("CONQUISTA_ASSETS_DIR", "/assets", 0);
  setenv("CONQUISTA_FONT", "/fonts/DejaVuSans.ttf", 0);
  setenv("CONQUISTA_BOLD_FONT", "/fonts/DejaVuSans-Bold.ttf", 0);
  // Live as long as the page: the backend hands the loop to the browser and never returns.
  app::ReadOnlyFileSystem readOnly;
  engine::Scene scene;
  if (options.watch) scene.storage().SetFileSystem(readOnly);  // a demonstration
  const uint32_t seed = app::PlayerSeed(options);
  scene.random().Seed(seed);
  scene.log().Write(app::SeedLine(seed));
  scene.storage().SetDataDirectory("/data");
  if (!options.language.empty()) scene.locale().SetLanguage(options.language);
  scene.locale().SetDeviceLocales(engine::WebBackend::PreferredLocales());
  std::string error;
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  if (levels.empty()) {
    std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return 2;
  }
  engine::WebBackend::MarkStartUp("levels");
  content::Art art = content::MakeArt(content::Painting::kMenuFirst);
  engine::WebBackend::MarkStartUp("art");
  if (!art.font.loaded()) std::fprintf(stderr, "conquista: %s\n", art.fontError.c_str());
  content::BuildHouseInterstitial(scene, art);
  content::Run run = content::BuildRun(scene, art, levels);
  editor::BuildEditor(scene, art, run);
  if (options.watch)  // a demonstration: it plays the campaign without winning it
    engine::Require(run.manager->GetComponent<game::TheManager>(), "TheManager").recordsProgress =
        false;
  if (!options.start.empty()) {
    engine::GameObject* level = run.FindLevel(options.start);
    if (level == nullptr)
      std::fprintf(stderr, "conquista: %s\n", app::StartNamesNoLevel(options.start).c_str());
    else
      content::StartLevel(run, *level);
  }
  if (!options.start.empty()) FinishPainting(art);  // the first frame shows a level
  engine::WebBackend::MarkStartUp("scene");
  app::AutopilotTaps pilot(options.player, seed);  // kept as long as the page
  app::PageStatus status;
  engine::WebOptions web;
  if (options.watch)
    web.touchHook = [&](engine::Scene& s, std::vector<engine::Touch>& touches) {
      pilot.AddTaps(s, touches);
    };
  web.status = [&](engine::Scene& s) {
    return status.Read(s, int64_t(s.time().frameCount()))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  app::ReplayRecorder recorder;           // written to /data/replays as each match is left
  const bool recording = !options.watch;  // a demonstration leaves the data folder alone
  web.beforeFrame = [&](engine::Scene& s, float& seconds) {
    PaintSomeLater(art, s);
    if (recording) recorder.BeforeFrame(s, seconds);
  };
  if (recording) web.afterFrame = [&](engine::Scene& s) { recorder.AfterFrame(s); };
  engine::WebBackend backend(std::move(web));
  int code = backend.Run(scene, art.atlas, &art.font, error);
  if (code != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
  return code;
}

}  // namespace
#endif

#ifdef CONQUISTA_WEB
int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  // A bad address still opens the game, at the menu, with one line saying why.
  app::ParseResult parsed =
      app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error);
  if (parsed == app::ParseResult::kHelp || parsed == app::ParseResult::kVersion)
    error = "the page has no help or version to print";
  if (parsed != app::ParseResult::kRun || !PageOptions(options, error)) {
    std::fprintf(stderr, "conquista: %s\n", error.c_str());
    options = {};
  }
  return RunWeb(options);
}
#else
int main(int argc, char** argv) {
#ifdef CONQUISTA_DESKTOP
  StartUpTimes startUp;
#endif
  app::Options options;
  std::string error;
  app::ParseResult parsed =
      app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error);
  if (std::optional<int> code = app::AnswerCommandLine(parsed, error, std::cout, std::cerr))
    return *code;
  if (options.checkLevels) return content::CheckLevels(options.levelFiles, std::cout, std::cerr);
  if (!options.exportProgress.empty() || !options.importProgress.empty()) {
    int result = app::RunProgressFlag(options, std::cout, error);
    if (result != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return result;
  }
  if (!options.replay.empty()) {
#ifdef CONQUISTA_DESKTOP
    if (!options.headless && engine::SdlBackend::DisplayAvailable())
      return RunDesktop(options, startUp);
    if (!options.headless)
      std::fputs("conquista: no display here; the replay plays headless\n", stderr);
#endif
    app::SignalStop stop;
    int result = app::RunReplayHeadless(options, std::cout, error);
    if (result != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return stop.Exit(result);
  }
  if (options.autoplay) {
    app::SignalStop stop;
    int result = app::RunAutoplay(options, std::cout, error);
    if (result != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return stop.Exit(result);
  }
  if (!options.scenario.empty()) {
    app::SignalStop stop;
    int result = app::RunScenarioFile(options.scenario, std::cout, error);
    if (result != 0) std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return stop.Exit(result);
  }
  if (options.edit) {
#ifdef CONQUISTA_DESKTOP
    if (engine::SdlBackend::DisplayAvailable()) return RunDesktop(options, startUp);
#endif
    // A bad file is told first, as --level's is.
    if (!options.editFile.empty() &&
        !content::LoadLevelToPlay(options.editFile, error, std::cerr)) {
      std::fprintf(stderr, "conquista: %s\n", error.c_str());
      return 2;
    }
    std::fputs("conquista: --edit: no display here; the editor needs a window\n", stderr);
    return 1;
  }
#ifdef CONQUISTA_DESKTOP
  if (!options.headless) {
    if (engine::SdlBackend::DisplayAvailable()) {
      startUp.Mark("display found");
      return RunDesktop(options, startUp);
    }
    std::fputs("conquista: no display here; the autopilot plays headless instead\n", stderr);
  }
#endif
  app::SignalStop stop;
  return stop.Exit(app::RunMatchDemo(options));
}
#endif

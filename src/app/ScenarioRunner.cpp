/*
 * Plays a scenario without a window and prints what happened as JSON lines. Run sets up a scene,
 * builds the levels, then goes frame by frame: Apply turns the actions due into queued touches,
 * keys, text and wheel, or changes a widget directly, and what is queued becomes the input of the
 * next backend frame. After the frame come the replay recorder, the error reports, the caller's
 * hook and the state line. RunScenarioFile and RunAutoplay prepare a Scenario and hand it to
 * RunScenario. A failure gives code 2 with a text in `error`.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>

#include "app/AutopilotTaps.h"
#include "app/CommandLine.h"
#include "app/FaultLines.h"
#include "app/PlayingMatch.h"
#include "app/ReadOnlyFileSystem.h"
#include "app/ReplayRecorder.h"
#include "app/Scenario.h"
#include "app/ScratchFolder.h"
#include "app/SignalStop.h"
#include "app/StateLine.h"
#include "app/TutorialScreens.h"
#include "battle/GameManager.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "control/Controls.h"
#include "editor/EditorBuilder.h"
#include "editor/EditorMap.h"
#include "editor/EditorSession.h"
#include "platform/Scene.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The camera of the level editor while it is open.
engine::Camera* EditorCamera(engine::Scene& scene) {
  engine::GameObject* root = scene.Find(editor::EditorSession::kRootName);
  auto* map = root != nullptr ? root->GetComponentInChildren<editor::EditorMap>() : nullptr;
  return map != nullptr ? map->camera.Get() : nullptr;
}

// Gives "scenario duel.json: /start " with the closing space, so callers append just the reason.
std::string Where(const Scenario& scenario, const std::string& pointer) {
  std::string line = "scenario ";
  return line.append(scenario.file).append(": ").append(pointer).append(" ");
}

// Good for one Run: nothing resets the queues and counters below, and campaign_ points into a
// scene that is local to Run.
class Runner {
 public:
  Runner(const Scenario& scenario, std::ostream& out, const FrameHook& afterFrame,
         const content::Art* art)
      : scenario_(scenario), out_(out), afterFrame_(afterFrame), art_(art) {}

  // Returns 0 when the run was played, even if a quit or a signal cut it short, and 2 with `error`
  // set when it could not be set up or an action could not be applied.
  int Run(std::string& error) {
    ReadOnlyFileSystem readOnly;  // outlives the scene, whose storage may use it
    engine::Scene scene;
    scene.log().SetEcho(false);
    // A demonstration is kept from writing in three places: this file system, recordsProgress
    // further down, and the replay recorder, which is then not called.
    if (scenario_.demonstration) scene.storage().SetFileSystem(readOnly);
    scene.random().Seed(scenario_.seed);
    scene.screen().SetSize(scenario_.width, scenario_.height);
    scene.screen().SetDensity(scenario_.density);
    // The scenario gives insets in CSS pixels and the screen takes its own pixels: 24 at a density
    // of 3 becomes 72.
    const engine::ScreenInsets& css = scenario_.insets;
    const float density = scenario_.density;
    scene.screen().SetSafeInsets(
        {css.left * density, css.top * density, css.right * density, css.bottom * density});
    std::unique_ptr<ScratchFolder> scratch;
    if (scenario_.dataDir.empty()) {
      scratch = ScratchFolder::Make(error);
      if (!scratch) {
        error = Where(scenario_, "/data_dir") + "is not given, and there is " + error;
        return 2;
      }
    }
    // The player's own folders are the storage's own choice, which keeps the settings apart.
    if (!scenario_.playerFolders)
      scene.storage().SetDataDirectory(scratch ? scratch->path() : fs::path(scenario_.dataDir));
    if (!scenario_.language.empty() && !scene.locale().SetLanguage(scenario_.language)) {
      error =
          Where(scenario_, "/language") + "names no known language: \"" + scenario_.language + "\"";
      return 2;
    }

    std::vector<content::LevelData> levels;
    if (!LoadLevels(levels, error)) return 2;
    std::optional<content::LevelData> customLevel;
    if (!scenario_.levelFile.empty()) {
      customLevel = content::LoadLevelToPlay(scenario_.levelFile, error, std::cerr);
      if (!customLevel) return 2;
    }
    // As in the window, so that a scenario can reach the Quit button and end the run with it.
    scene.SetQuitAvailable(true);
    std::optional<content::Art> painted;
    const content::Art& art = art_ != nullptr ? *art_ : painted.emplace(content::MakeArt());
    content::Run run = content::BuildRun(scene, art, levels);
    editor::BuildEditor(scene, art, run);
    campaign_ = run.manager->GetComponent<game::TheManager>();
    campaign_->recordsProgress = !scenario_.demonstration;
    // levels is not empty here, as LoadLevels fails on an empty list. An inline level without a
    // "start" is thus started by its own name.
    std::string start = scenario_.start.empty() ? levels.front().name : scenario_.start;
    if (customLevel) {
      start = customLevel->name;
      content::StartLevel(run, content::AddCustomLevel(scene, art, run, *customLevel));
    } else if (start != "menu" || scenario_.startFromFlag) {
      engine::GameObject* level = run.FindLevel(start);
      if (level == nullptr) {
        error = scenario_.startFromFlag
                    ? StartNamesNoLevel(start)
                    : Where(scenario_, "/start") + "names no level: \"" + start + "\"";
        return 2;
      }
      content::StartLevel(run, *level);
    }

    engine::HeadlessBackend backend(scene, scenario_.dt);
    backend.SetHeard(!scenario_.summary);
    std::set<int64_t> dumps(scenario_.dump.begin(), scenario_.dump.end());
    auto wanted = [&](int64_t frame) { return scenario_.dumpEvery || dumps.count(frame) > 0; };
    if (wanted(0) && !scenario_.summary) Print(scene, 0);
    // Index of the first action not yet applied. It moves only on an exact match with the frame,
    // so the list must ascend: an entry behind the current frame would block all that follow.
    size_t next = 0;
    AutopilotTaps pilot(scenario_.player, scenario_.seed);
    const bool records = !scenario_.demonstration;  // a demonstration leaves the folder alone
    int64_t frame = 1;
    // Stays "timeout" unless Ended replaces it, so it also covers a run that quits before the
    // match is decided.
    std::string result = "timeout";
    for (; frame <= scenario_.frames; ++frame) {
      // Looked at between frames, so a run that records still passes through recorder_.Finish when
      // a signal stops it.
      if (SignalStop::Requested()) break;
      for (; next < scenario_.actions.size() && scenario_.actions[next].frame == frame; ++next) {
        if (!Apply(scene, scenario_.actions[next], error)) return 2;
      }
      // Looked up after the actions, because a tap applied on this frame puts its first touch on
      // this very frame.
      auto due = scheduled_.find(frame);
      std::vector<engine::Touch> touches;
      if (due != scheduled_.end()) {
        touches = std::move(due->second);
        scheduled_.erase(due);
      }
      if (scenario_.autoplay && !pilot.AddTaps(scene, touches)) {
        error = Where(scenario_, "/autoplay") + "no level with a camera to aim at at frame " +
                std::to_string(frame);
        return 2;
      }
      // What was handed over is cleared below, so wheel, keys, text and focus loss last a single
      // frame. A gesture lasts longer because the touches of its later frames are already in
      // scheduled_.
      scene.input().SetFrame(touches, wheel_, keys_, window_, control_);
      scene.input().SetTypedText(typed_);
      typed_.clear();
      wheel_ = 0;
      control_ = false;
      keys_.clear();
      window_ = {};
      // Must stand between SetFrame and RunFrames: the recorder reads the input of the frame about
      // to run. AfterFrame must follow the frame, as it looks whether the match is still there.
      if (records) recorder_.BeforeFrame(scene, scenario_.dt);
      backend.RunFrames(1);
      if (records) recorder_.AfterFrame(scene);
      ReportFailedSaves();
      faults_.Report(scene.log(), std::cerr);
      if (afterFrame_) afterFrame_(scene, frame);
      if (wanted(frame) && !scenario_.summary) Print(scene, frame);
      if (scene.quitRequested()) break;  // the window would close after this frame
      if (scenario_.stopAtEnd && Ended(scene, result)) break;
    }
    if (records) recorder_.Finish(scene);
    faults_.Report(scene.log(), std::cerr);
    if (SignalStop::Requested()) return 0;  // the process ends by the signal
    if (scenario_.summary) {
      // The frame count is capped because a loop that runs out leaves `frame` one past the end:
      // after 600 frames it holds 601 and 600 is printed, while a match that ended on frame 250
      // prints 250. Seconds are rounded to thousandths.
      nlohmann::ordered_json line = {
          {"level", start},
          {"seed", scenario_.seed},
          {"result", result},
          {"game_seconds", std::round(scene.time().time() * 1000) / 1000},
          {"frames", std::min(frame, scenario_.frames)},
          {"restarts", pilot.restarts()},
          {"saved", campaign_->failedSaves() == 0}};
      out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    return 0;
  }

  // Whether the match has ended, and how.
  bool Ended(engine::Scene& scene, std::string& result) {
    // `result` is written only once the match has ended, which lets Run keep its "timeout".
    // Anything but an active CVictoria counts as defeat.
    game::GameManager* director = match_.director(scene);
    if (director == nullptr || director->EstadoPartida != game::GameManager::kEnded) return false;
    result = director->CVictoria && director->CVictoria->activeSelf() ? "victory" : "defeat";
    return true;
  }

 private:
  // The window shows a failed save on its panels; headless, this line is how it is seen.
  void ReportFailedSaves() {
    // Compares counts, so a failure is told once and not again on each later frame; several
    // failures between two calls give one line.
    if (campaign_->failedSaves() == failedSavesReported_) return;
    failedSavesReported_ = campaign_->failedSaves();
    std::cerr << "conquista: the progress (" << campaign_->Progress()
              << ") could not be saved: " << campaign_->saveError() << '\n';
  }

  bool LoadLevels(std::vector<content::LevelData>& levels, std::string& error) {
    if (scenario_.level) {
      auto level = content::ParseLevel(scenario_.level->dump(), scenario_.file + " /level", error);
      if (!level) return false;
      levels.push_back(std::move(*level));
      return true;
    }
    levels = content::LoadCampaign(error);
    return !levels.empty();
  }

  bool Fail(const ScenarioAction& action, const std::string& why, std::string& error) {
    error = Where(scenario_, action.pointer) + why + " at frame " + std::to_string(action.frame);
    return false;
  }

  // A tap on a world point, through the open editor's camera, else the playing level's (or
  // the first tutorial's).
  bool Tap(engine::Scene& scene, const ScenarioAction& action, engine::Vec2 world,
           std::string& error) {
    game::Controls* controls = match_.humanControls(scene);
    engine::Camera* camera = EditorCamera(scene);
    if (camera == nullptr)
      camera = controls != nullptr ? controls->camaraTouchs.Get() : TutorialCamera(scene);
    if (camera == nullptr) return Fail(action, "no level with a camera to aim at", error);
    // The point is worked out with the camera as it stands before the frame. The lift one frame
    // later uses the same screen position, even if the camera has moved.
    TapScreen(action.frame, camera->WorldToScreenPoint(world));
    return true;
  }

  // A tap: the finger comes down this frame and lifts the next.
  void TapScreen(int64_t frame, engine::Vec2 screen) {
    int finger = nextFinger_++;
    scheduled_[frame].push_back({finger, screen, {}, engine::TouchPhase::Began});
    // A tap on frame 40 comes down on 40 and lifts on 41; one on the run's last frame is not
    // lifted, as the loop ends first.
    scheduled_[frame + 1].push_back({finger, screen, {}, engine::TouchPhase::Ended});
  }

  // One finger from `from` to `to` in `steps` moves, one a frame, after it comes down.
  void Slide(int finger, int64_t frame, engine::Vec2 from, engine::Vec2 to, int64_t steps) {
    // With 4 steps from x 0 to x 100 on frame 10, the finger comes down at 0 on frame 10, moves to
    // 25, 50, 75 and 100 on frames 11 to 14, each with a delta of 25, and lifts at 100 on frame
    // 15.
    scheduled_[frame].push_back({finger, from, {}, engine::TouchPhase::Began});
    engine::Vec2 previous = from;
    for (int64_t step = 1; step <= steps; ++step) {
      // Worked out from the start each time rather than added up, so rounding does not build up
      // over many steps.
      engine::Vec2 at = from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
      scheduled_[frame + step].push_back({finger, at, at - previous, engine::TouchPhase::Moved});
      previous = at;
    }
    scheduled_[frame + steps + 1].push_back({finger, to, {}, engine::TouchPhase::Ended});
  }

  // Called before the frame's input is set. Touches, wheel, keys, text and focus loss are queued
  // for the coming frame; slider, infinite, set_slider and click act on the widget at once,
  // without a finger. False ends the run, with the reason in `error`.
  bool Apply(engine::Scene& scene, const ScenarioAction& action, std::string& error) {
    using Kind = ScenarioAction::Kind;
    switch (action.kind) {
      case Kind::kTouch: {
        engine::GameObject* object = scene.Find(action.target);
        // Bases have world positions and need a camera to be aimed at; widgets already have a
        // place on the screen.
        if (object != nullptr && object->CompareTag("pentagonos"))
          return Tap(scene, action, object->position(), error);
        // A widget is tapped at its middle, as a finger would (the launch slider, a button).
        auto* widget = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (widget == nullptr)
          return Fail(action, "no active base or widget named \"" + action.target + "\"", error);
        engine::Rect rect = widget->ScreenRect();
        TapScreen(action.frame, (rect.min + rect.max) * 0.5f);
        return true;
      }
      case Kind::kTouchWorld:
        return Tap(scene, action, action.point, error);
      case Kind::kWheel:
        // Assigned, not added: of two wheel actions on one frame the later in the file counts.
        // Keys and text add up instead.
        wheel_ = action.value;
        control_ = action.control;
        return true;
      case Kind::kDrag:
        Slide(nextFinger_++, action.frame, action.point, action.end, action.steps);
        return true;
      case Kind::kPinch: {
        // Each finger keeps half of the gap from the centre, along x. With the centre at x 960 and
        // a gap from 200 to 400, one goes from 860 to 760 and the other from 1060 to 1160, on the
        // same frames.
        engine::Vec2 half{0.5f, 0};
        Slide(nextFinger_++, action.frame, action.point - half * action.from,
              action.point - half * action.to, action.steps);
        Slide(nextFinger_++, action.frame, action.point + half * action.from,
              action.point + half * action.to, action.steps);
        return true;
      }
      case Kind::kSlider:
      case Kind::kInfinite: {
        game::Controls* controls = match_.humanControls(scene);
        if (controls == nullptr) return Fail(action, "no level with a launch panel", error);
        // A missing launch slider is an error, but a toggle that is absent or not interactable is
        // passed over and the run goes on.
        if (action.kind == Kind::kSlider) {
          auto* slider = controls->sliderLanzamiento
                             ? controls->sliderLanzamiento->GetComponent<engine::Slider>()
                             : nullptr;
          if (slider == nullptr) return Fail(action, "the level has no launch slider", error);
          slider->SetValue(action.value);
        } else if (engine::Toggle* toggle = controls->CheckInfinite.Get();
                   toggle != nullptr && toggle->IsInteractable()) {
          toggle->SetIsOn(action.on);  // a toggle not shown yet cannot be switched
        }
        return true;
      }
      case Kind::kKey:
        keys_.push_back(action.key);
        return true;
      case Kind::kType:
        typed_ += action.target;  // as a keyboard gives it: the field filters what it takes
        return true;
      case Kind::kFocusLost:
        window_.focusLost = true;
        return true;
      case Kind::kSetSlider: {
        engine::GameObject* object = scene.Find(action.target);
        auto* slider = object != nullptr ? object->GetComponent<engine::Slider>() : nullptr;
        if (slider == nullptr)
          return Fail(action, "no active object \"" + action.target + "\" with a slider", error);
        if (slider->IsInteractable()) slider->SetValue(action.value);  // as a finger sets it
        return true;
      }
      case Kind::kClick: {
        engine::GameObject* object = scene.Find(action.target);
        auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr)
          return Fail(action, "no active object \"" + action.target + "\" with a button", error);
        // A button that is not interactable is passed over without an error. Otherwise its
        // callbacks run here, before the frame does.
        if (button->IsInteractable()) button->onClick.Invoke();
        return true;
      }
    }
    return true;
  }

  void Print(engine::Scene& scene, int64_t frame) {
    const auto& kept = scene.log().lines();
    // Counts the lines written since the last call. The log may hold fewer: with 150 written, 100
    // of them counted before and 30 kept, 50 are new but 30 are printed. The smaller number keeps
    // the iterator inside the list.
    uint64_t fresh = scene.log().written() - logPrinted_;
    std::vector<std::string> lines(
        kept.end() - static_cast<std::ptrdiff_t>(std::min<uint64_t>(fresh, kept.size())),
        kept.end());
    logPrinted_ = scene.log().written();
    out_ << StateLine(scene, frame, match_.director(scene), lines)
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
         << '\n';
  }

  // This and the other references belong to the caller, who must keep them alive until Run
  // returns.
  const Scenario& scenario_;
  std::ostream& out_;
  const FrameHook& afterFrame_;
  const content::Art* art_;
  PlayingMatch match_;
  ReplayRecorder recorder_;
  FaultLines faults_;
  game::TheManager* campaign_ = nullptr;  // lives as long as the run's scene
  uint32_t failedSavesReported_ = 0;
  uint64_t logPrinted_ = 0;
  std::map<int64_t, std::vector<engine::Touch>> scheduled_;  // touches by frame
  float wheel_ = 0;
  bool control_ = false;           // Ctrl held with the wheel
  std::vector<engine::Key> keys_;  // pressed on the coming frame
  std::string typed_;              // typed on the coming frame
  engine::WindowEvents window_;
  int nextFinger_ = 0;
};

}  // namespace

int RunScenario(const Scenario& scenario, std::ostream& out, std::string& error,
                const FrameHook& afterFrame, const content::Art* art) {
  return Runner(scenario, out, afterFrame, art).Run(error);
}

// An empty result means failure, with the reason in `error`.
std::string PlayerDataDirectory(const Options& options, std::string& error) {
  try {
    return engine::Storage::ResolveDataDirectory(options.dataDir,
                                                 &engine::Storage::ProcessEnvironment)
        .string();
  } catch (const std::exception& failure) {
    error = failure.what();
    return "";
  }
}

int RunAutoplay(const Options& options, std::ostream& out, std::string& error) {
  Scenario scenario;
  scenario.file = "--autoplay";
  scenario.start = options.start;
  scenario.startFromFlag = true;
  scenario.levelFile = options.levelFile;
  scenario.seed = options.seed;
  scenario.dt = 1.0f / options.rate;
  // The opening's seconds are added on top of the limit in minutes: 10 minutes at a rate of 60
  // give 36000 frames, plus 60 for each opening second, rounded up to a whole frame.
  scenario.frames = static_cast<int64_t>(
      std::ceil((options.maxMinutes * 60.0 + content::kOpeningSeconds) * options.rate));
  scenario.dataDir = PlayerDataDirectory(options, error);
  // Must not go on with an empty folder: Run would take that as a request for a scratch folder.
  if (scenario.dataDir.empty()) return 2;
  scenario.playerFolders = options.dataDir.empty();
  scenario.language = options.language;
  scenario.autoplay = true;
  scenario.player = options.player;
  scenario.stopAtEnd = true;
  scenario.summary = true;
  if (!options.frameTimes) return RunScenario(scenario, out, error);
  engine::FrameStatistics statistics;
  // The hook is called after each frame has run, so each cost is counted once. The report goes to
  // standard error, which keeps `out` to the summary line, and is given even if the run failed.
  int code = RunScenario(scenario, out, error, [&](engine::Scene& scene, int64_t) {
    statistics.Add(scene.lastFrameCost());
  });
  statistics.Report(std::cerr);
  return code;
}

// An unreadable file, a bad scenario and a run that cannot be set up all give 2 with `error` set.
// A folder given by mistake gets a message of its own instead of the system's.
int RunScenarioFile(const std::string& path, std::ostream& out, std::string& error) {
  std::string text;
  engine::FileSystem files;
  if (std::error_code code = files.ReadFile(path, text)) {
    error = code == std::errc::is_a_directory
                ? "--scenario: " + path + " is a folder, not a scenario file"
                : "--scenario: cannot read " + path + ": " + code.message();
    return 2;
  }
  std::optional<Scenario> scenario = ParseScenario(text, fs::path(path).filename().string(), error);
  if (!scenario) return 2;
  return RunScenario(*scenario, out, error);
}

}  // namespace app

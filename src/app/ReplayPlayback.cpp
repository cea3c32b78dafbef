/*
 * Plays a recorded match into a scene and, without a window, prints where it ended. The calls have
 * a fixed order: Prepare before the run is built, Start once it is, then Next before each
 * displayed frame until it returns false. Next walks the replay's runs with a position of its own
 * and keeps the latest screen size and insets. RunReplayHeadless goes through the whole sequence.
 */
#include "app/ReplayPlayback.h"

#include <iostream>
#include <ostream>
#include <variant>

#include "app/CommandLine.h"
#include "app/FaultLines.h"
#include "app/PlayingMatch.h"
#include "app/ScratchFolder.h"
#include "app/SignalStop.h"
#include "app/StateLine.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"

namespace app {

std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error) {
  std::string text;
  engine::FileSystem files;
  if (std::error_code code = files.ReadFile(path, text)) {
    error = "--replay: cannot read " + path + ": " + code.message();
    return std::nullopt;
  }
  std::variant<Replay, std::string> parsed = ParseReplay(text);
  // The variant holds a text when parsing failed; past this test it must hold the replay.
  if (auto* why = std::get_if<std::string>(&parsed)) {
    error = "replay " + path + ": " + *why;
    return std::nullopt;
  }
  return std::get<Replay>(std::move(parsed));
}

void ReplayPlayback::Prepare(engine::Scene& scene, const std::filesystem::path& dataFolder) const {
  scene.random().Seed(replay_.seed);
  scene.locale().SetLanguage(replay_.language);
  scene.storage().SetDataDirectory(dataFolder);
  // A first start has no save and writes one; any other starts from its progress.
  if (replay_.progress != "Tutorial")
    scene.storage().WriteText(game::TheManager::kSaveFile,
                              engine::DumpJson({{"Progress", replay_.progress}}));
  scene.screen().SetSize(replay_.width, replay_.height);
  scene.screen().SetSafeInsets(replay_.insets);
}

bool ReplayPlayback::Start(engine::Scene& scene, const content::Run& run, std::string& error) {
  engine::GameObject* level = run.FindLevel(replay_.level);
  if (level == nullptr) {
    error = "/level names no level here: \"" + replay_.level + "\"";
    return false;
  }
  // A match started after the run's first frame found the run's own objects started, and
  // their start-up draws made: so are they here, in a still frame at the menu.
  if (replay_.clock.frameCount > 0) scene.Frame(0);
  // Random numbers and clock are set before StartLevel, because the recorded draws and clock are
  // those from before the level was built.
  scene.random().Restore(replay_.seed, replay_.draws);
  scene.time().Restore(replay_.clock);
  content::StartLevel(run, *level);
  return true;
}

bool ReplayPlayback::Next(engine::Scene& scene, float& seconds) {
  // Steps past an entry once its frames are used up, so `playedInEntry_` is below `repeat` when a
  // frame is taken from it.
  while (entry_ < replay_.frames.size() && playedInEntry_ == replay_.frames[entry_].repeat) {
    ++entry_;
    playedInEntry_ = 0;
  }
  if (entry_ == replay_.frames.size()) return false;
  const ReplayFrames& run = replay_.frames[entry_];
  const ReplayInput& input = run.input;
  // A change stays in `screen_` for the frames after it, as the recording notes a new size just
  // once.
  if (playedInEntry_ == 0 && input.screen) screen_ = *input.screen;
  if (playedInEntry_ == 0 && input.insets) insets_ = *input.insets;
  // Every frame: the touches were recorded in that screen's pixels, whatever a window says,
  // and the widgets and the framing stood clear of those insets.
  scene.screen().SetSize(screen_.first, screen_.second);
  scene.screen().SetSafeInsets(insets_);
  // Only an entry's first frame gets its input. The others get an empty one, so that a touch or
  // key is not delivered again: a quiet run with repeat 3 sets an empty input three times.
  if (playedInEntry_++ == 0) {
    scene.input().SetFrame(input.touches, input.wheel, input.keys, {input.focusLost},
                           input.control);
  } else {
    scene.input().SetFrame({}, 0);
  }
  seconds = run.seconds;
  ++played_;
  return true;
}

// Failures before the first frame return 2 with `error` set. Once playing has begun the result is
// 0, even when a stop, a quit or the frame limit ends it early.
int RunReplayHeadless(const Options& options, std::ostream& out, std::string& error) {
  std::optional<Replay> replay = ReadReplayFile(options.replay, error);
  if (!replay) return 2;
  engine::Scene scene;
  scene.log().SetEcho(false);
  // Kept until the function returns, since the scene's data folder lies at its path.
  std::unique_ptr<ScratchFolder> scratch = ScratchFolder::Make(error);
  if (!scratch) {
    error = "--replay: " + error;
    return 2;
  }
  ReplayPlayback playback(std::move(*replay));
  try {
    playback.Prepare(scene, scratch->path());
  } catch (const std::exception& failure) {
    error = std::string("--replay: cannot prepare a data folder: ") + failure.what();
    return 2;
  }
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  if (levels.empty()) return 2;
  scene.SetQuitAvailable(true);  // as the window and the scenarios have it
  content::Art art = content::MakeArt();
  content::Run run = content::BuildRun(scene, art, levels);
  if (!playback.Start(scene, run, error)) {
    error = "replay " + options.replay + ": " + error;
    return 2;
  }
  // The sound advances by the displayed time, unscaled, so it keeps pace with the frames played.
  auto pullSound = [&] { scene.audio().Advance(scene.time().unscaledDeltaTime()); };
  // Next comes last in the condition: it consumes a frame and counts it as played, which must not
  // happen when the limit or a stop request ends the loop.
  for (float seconds = 0; playback.played() < options.frames && !SignalStop::Requested() &&
                          playback.Next(scene, seconds);) {
    scene.DisplayFrame(seconds, pullSound);
    if (scene.quitRequested()) break;
  }
  // Faults go to the error stream, leaving `out` with just the state line.
  FaultLines().Report(scene.log(), std::cerr);
  const auto& kept = scene.log().lines();
  PlayingMatch match;
  out << StateLine(scene, static_cast<int64_t>(playback.played()), match.director(scene),
                   {kept.begin(), kept.end()})
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
      << '\n';
  return 0;
}

}  // namespace app

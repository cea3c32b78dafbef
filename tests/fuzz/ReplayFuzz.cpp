// Replay files: any bytes are read or refused in one line, a replay read writes back to a
// file that reads as the same replay, and one read plays in the campaign as --replay plays
// it: its random stream restored and its first frames run, in bounded time whatever its
// counts say (libFuzzer's -timeout stops one that takes longer).
#include <string>
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "app/Replay.h"
#include "app/ReplayPlayback.h"
#include "content/Art.h"
#include "content/LevelData.h"
#include "content/LevelFolder.h"
#include "content/Run.h"
#include "platform/Scene.h"

namespace {

// Enough for the match to start and its first orders to land.
constexpr uint64_t kFramesPlayed = 240;

std::vector<content::LevelData> Campaign() {
  std::string error;
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  fuzz::Expect(!levels.empty(), "the campaign loads", error);
  return levels;
}

void Play(app::Replay replay) {
  static const content::Art art = content::MakeArt();
  static const std::vector<content::LevelData> levels = Campaign();
  fuzz::UnflushedFileSystem files;
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetFileSystem(files);
  app::ReplayPlayback playback(std::move(replay));
  playback.Prepare(scene, fuzz::FreshFolder("replay"));
  scene.SetQuitAvailable(true);
  content::Run run = content::BuildRun(scene, art, levels);
  std::string error;
  if (!playback.Start(scene, run, error)) {
    fuzz::ExpectOneLine("replay fuzz.json: " + error, "replay fuzz.json: ");
    return;
  }
  for (float seconds = 0; playback.played() < kFramesPlayed && playback.Next(scene, seconds);) {
    scene.DisplayFrame(seconds);
    if (scene.quitRequested()) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::variant<app::Replay, std::string> parsed = app::ParseReplay(fuzz::Text(data, size));
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    // The prefix the command line puts before the reader's reason.
    fuzz::ExpectOneLine("replay fuzz.json: " + *why, "replay fuzz.json: ");
    fuzz::Expect(!why->empty(), "a refusal says why");
    return 0;
  }
  const std::string written = app::WriteReplay(std::get<app::Replay>(parsed));
  std::variant<app::Replay, std::string> again = app::ParseReplay(written);
  const auto* why = std::get_if<std::string>(&again);
  fuzz::Expect(why == nullptr, "a replay read writes back to one that reads",
               why != nullptr ? *why : std::string());
  if (why == nullptr)
    fuzz::Expect(app::WriteReplay(std::get<app::Replay>(again)) == written,
                 "a replay written reads back as the same replay", written);
  Play(std::get<app::Replay>(std::move(parsed)));
  return 0;
}

// Level files: any bytes are loaded or refused with one line naming the file; a level that
// loads has its playability checked, one line per warning, and is built and played for a
// few headless frames as the game starts it, so that no level the reader passes can make
// the game crash, run out of memory (scripts/fuzz sets the limit) or stall.
#include <string>

#include "FuzzSupport.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/backends/headless/HeadlessBackend.h"

namespace {

void PlayBriefly(const content::LevelData& level) {
  constexpr int kFrames = 10;
  static const content::Art art = content::MakeArt();
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetDataDirectory(fuzz::FreshFolder("level"));
  content::Run run = content::BuildRun(scene, art, {level});
  content::StartLevel(run, *run.levels.front());
  engine::HeadlessBackend backend(scene);
  backend.SetHeard(false);
  backend.RunFrames(kFrames);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto level = content::ParseLevel(fuzz::Text(data, size), "fuzz.json", error);
  if (!level) {
    fuzz::ExpectOneLine(error, "level fuzz.json: ");
    return 0;
  }
  fuzz::Expect(error.empty(), "a loaded level leaves no error", error);
  for (const std::string& warning : content::PlayabilityWarnings(*level, "fuzz.json"))
    fuzz::ExpectOneLine(warning, "level fuzz.json: ");
  PlayBriefly(*level);
  return 0;
}

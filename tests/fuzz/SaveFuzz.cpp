// The save file: any bytes either load as the progress, left as they are, or are refused
// with one line and kept byte for byte as the backup while a fresh save replaces them.
// Either way a second start reads the same progress.
#include <string>

#include "FuzzSupport.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

using game::TheManager;

struct Start {
  std::string progress;
  std::vector<std::string> log;
};

// A run's start, as far as the save goes: the manager on "TheManager" and one frame.
Start StartIn(const std::filesystem::path& folder) {
  fuzz::UnflushedFileSystem files;
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetFileSystem(files);
  scene.storage().SetDataDirectory(folder);
  auto& manager = scene.CreateObject("TheManager").AddComponent<TheManager>();
  manager._MenuInicial = &scene.CreateObject("Menu");
  scene.Frame(0.01f);
  return {manager.Progress(), {scene.log().lines().begin(), scene.log().lines().end()}};
}

size_t LinesStartingWith(const std::vector<std::string>& lines, std::string_view start) {
  size_t count = 0;
  for (const std::string& line : lines) count += line.starts_with(start) ? 1 : 0;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  const std::filesystem::path& folder = fuzz::FreshFolder("save");
  fuzz::WriteBytes(folder / TheManager::kSaveFile, bytes);

  Start first = StartIn(folder);
  constexpr std::string_view kRefusal = "Partida dañada guardada en SaveFile.json.bad - ";
  const size_t refusals = LinesStartingWith(first.log, "Partida dañada");
  if (refusals == 0) {
    fuzz::Expect(LinesStartingWith(first.log, "Cargado - ") == 1, "a loaded save is logged");
    fuzz::Expect(fuzz::ReadBytes(folder / TheManager::kSaveFile) == bytes,
                 "a loaded save is left as it is");
  } else {
    fuzz::Expect(refusals == 1, "a refused save is told once");
    for (const std::string& line : first.log)
      if (line.starts_with("Partida dañada")) fuzz::ExpectOneLine(line, kRefusal);
    fuzz::Expect(fuzz::ReadBytes(folder / "SaveFile.json.bad") == bytes,
                 "a refused save is kept byte for byte");
    fuzz::Expect(first.progress == "Tutorial", "a refused save starts afresh", first.progress);
  }
  fuzz::Expect(!fuzz::Holds(folder, "SaveFile.json.bad.2"), "one refusal keeps one backup");

  Start second = StartIn(folder);
  fuzz::Expect(second.progress == first.progress, "a second start reads the same progress",
               second.progress);
  fuzz::Expect(LinesStartingWith(second.log, "Partida dañada") == 0,
               "the save the first start left loads");
  return 0;
}

/*
 * Holds the campaign progress as a level name, in memory and on disk, and replaces one level
 * instance with another. Start loads the save, and a load that fails leads to a fresh file once
 * the old one is out of the way. SaveData and ResetLevel both work from LevelLoaded: the first
 * compares its place in OrderLevel with the progress, the second instantiates it again. ResetLevel
 * and MainMenu leave the old instance standing, for the caller to destroy after claiming it
 * through StartLeaving.
 */
#include "campaign/TheManager.h"

#include <filesystem>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"

namespace game {

// The save record: an object whose "Progress" is the progress name. A missing member
// reads as an empty progress; anything that is not such an object is no record.
std::string TheManager::DecodeSave(std::string_view text) {
  std::string error;
  auto json = engine::ParseJson(text, &error);
  if (!json) throw std::runtime_error("not JSON: " + error);
  if (!json->is_object()) throw std::runtime_error("not a save record");
  if (auto twice = engine::DuplicateKey(text)) throw std::runtime_error(*twice + " is given twice");
  auto member = json->find("Progress");
  if (member == json->end()) return "";
  if (!member->is_string()) throw std::runtime_error("\"Progress\" is not a text");
  return member->get<std::string>();
}

TheManager& TheManager::Of(engine::Scene& scene) {
  engine::GameObject& holder = engine::Require(scene.Find("TheManager"), "object \"TheManager\"");
  return engine::Require(holder.GetComponent<TheManager>(), "TheManager on \"TheManager\"");
}

void TheManager::Start() {
  if (engine::Button* button = BtnTutorial.Get())
    button->onClick.AddListener(*this, &TheManager::Tutorial);
  try {
    LoadProgress();
  } catch (const std::exception& error) {
    // LoadProgress assigns only after DecodeSave has returned, so a failed load leaves the earlier
    // progress in memory, and that is what is written here.
    if (KeepDamagedSave(error.what())) SaveProgress();
  }
}

bool TheManager::KeepDamagedSave(const std::string& reason) {
  // Renamed rather than copied, so that even a file that cannot be read survives.
  std::string backup;
  try {
    backup = scene().storage().KeepAside(kSaveFile);
  } catch (const std::filesystem::filesystem_error& error) {
    // With no save file, LoadProgress has thrown and there was nothing to rename. Nothing can be
    // overwritten, so true lets Start write the first save.
    if (error.code() == std::errc::no_such_file_or_directory) return true;  // a first start
    scene().log().Write(engine::OneLine("Partida dañada, no apartada (" +
                                        std::string(error.what()) + ") - " + reason));
    return false;
  }
  std::string line = "Partida dañada guardada en ";
  line.append(backup).append(" - ").append(reason);
  scene().log().Write(engine::OneLine(line));  // the parser quotes the file's raw bytes
  return true;
}

void TheManager::LoadProgress() {
  std::optional<std::string> text = scene().storage().ReadText(kSaveFile);
  if (!text) throw std::runtime_error(std::string(kSaveFile) + " is missing");
  mProgress = DecodeSave(*text);
  scene().log().Write("Cargado - " + mProgress);
}

bool TheManager::SaveProgress() {
  if (!recordsProgress) {
    scene().log().Write("Guardado omitido (demostración) - " + mProgress);
    // True although nothing was written: false is kept for a write that failed, and the error text
    // and failure count stay as they were.
    return true;
  }
  nlohmann::json record = {{"Progress", mProgress}};
  try {
    scene().storage().WriteText(kSaveFile, engine::DumpJson(record));
  } catch (const std::exception& error) {
    // Kept in memory, so the run goes on; the screens tell the player it is not on disk.
    mSaveError = error.what();
    ++mFailedSaves;
    scene().log().Write("No guardado - " + mProgress + " - " + mSaveError);
    return false;
  }
  mSaveError.clear();
  scene().log().Write("Guardado - " + mProgress);
  return true;
}

bool TheManager::DeleteProgress() {
  // Changed in memory first, so the progress is back at the start even when the write fails.
  mProgress = "Tutorial";
  return SaveProgress();
}

int32_t TheManager::LevelOf(const std::string& pElement) {
  for (size_t i = 0; i < OrderLevel.size(); ++i) {
    if (OrderLevel[i] == pElement) {
      scene().log().Write(std::to_string(i));
      return static_cast<int32_t>(i);
    }
  }
  // The same index as the first level's, so an unknown or empty progress ranks as the beginning of
  // the campaign.
  return 0;
}

bool TheManager::LevelUnlocked() {
  const std::string loaded = engine::Require(LevelLoaded(), "the level being played").name();
  int32_t a = LevelOf(loaded);
  int32_t b = LevelOf(mProgress);
  // Strictly further: with the default order and a progress of "Galicia" (2), "España" (4) is
  // granted, while "Andalucía" (1) and "Galicia" itself are not.
  if (a > b) {
    scene().log().Write("Save concedido");
    return true;
  }
  a = LevelOf(loaded);
  b = LevelOf(mProgress);
  std::string line = "Save no concedido - Nivel cargado : ";
  line.append(std::to_string(a)).append(" - Nivel de progreso : ").append(std::to_string(b));
  scene().log().Write(line);
  return false;
}

bool TheManager::SaveData() {
  // Having nothing to save is not a failure. LevelUnlocked also requires a loaded level, which is
  // why the next line can use LevelLoaded without a null check.
  if (!LevelUnlocked()) return true;
  mProgress = LevelLoaded()->name();
  return SaveProgress();
}

void TheManager::CleanTrops() {
  for (engine::GameObject* packet : scene().FindGameObjectsWithTag("Trop"))
    scene().Destroy(*packet);
}

void TheManager::MainMenu() {
  _MenuInicial->SetActive(true);
  CleanTrops();
}

void TheManager::MarkLevelStart(const engine::GameObject& levelTemplate) {
  engine::Scene& here = scene();
  // The right side is built whole before it is assigned, so `count + 1` still reads the old mark:
  // the first start gets 1.
  mLastStart = {levelTemplate.name(),
                here.random().seed(),
                here.random().draws(),
                here.time().point(),
                mProgress,
                mLastStart.count + 1};
}

void TheManager::ResetLevel() {
  CleanTrops();
  engine::GameObject* level = LevelLoaded();
  if (level == nullptr) {
    scene().log().Write("ResetLevel: no level has been played yet");
    _MenuInicial->SetActive(true);
    return;
  }
  // Must precede Instantiate, or random numbers drawn while building the level would already be
  // counted in the mark.
  MarkLevelStart(*level);
  scene().Instantiate(*level).SetActive(true);
}

bool TheManager::StartLeaving(engine::GameObject& instance) {
  // Drops the handles of instances already destroyed; without this the list would grow with each
  // level left.
  std::erase_if(mLeaving, [](const engine::Ref<engine::GameObject>& left) { return !left; });
  for (const engine::Ref<engine::GameObject>& left : mLeaving)
    if (left.Get() == &instance) return false;
  mLeaving.emplace_back(instance);
  return true;
}

void TheManager::Tutorial() {
  // A level left while paused leaves the time scale at 0, as ResetLevel's exits do not restore it.
  scene().time().SetTimeScale(1);
  scene().log().Write("Level 1 Tutorial");
  engine::GameObject& tutorial = scene().Instantiate(*_Tutorial1);
  _MenuInicial->SetActive(false);
  tutorial.SetActive(true);
}

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Time.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The campaign manager, on the persistent object "TheManager": the progress (the name of
// the furthest level won, kept in "SaveFile.json"), the campaign order of the levels, and
// the level being played, with the operations that leave, restart or start a level.
//
// A save that cannot be loaded is kept aside as "SaveFile.json.bad", ".bad.2", ... (the
// newest five, as Storage::KeepAside keeps them) before a fresh one replaces it. The one
// "SaveFile.json.bak" that older versions kept is left alone.
class TheManager final : public engine::ComponentOf<TheManager> {
 public:
  static constexpr const char* kSaveFile = "SaveFile.json";

  engine::Ref<engine::Button> BtnTutorial;
  engine::Ref<engine::GameObject> _Tutorial1;
  engine::Ref<engine::GameObject> _MenuInicial;
  std::vector<std::string> OrderLevel = {"Tutorial", "Andalucía", "Galicia", "Catalunya",
                                         "España",   "America",   "Europa",  "Oceanía",
                                         "Asia",     "Africa",    "Mundial"};

  const std::string& Progress() const { return mProgress; }
  void Progress(std::string value) { mProgress = std::move(value); }
  engine::GameObject* LevelLoaded() const { return mLevelLoaded.Get(); }
  void LevelLoaded(engine::GameObject* value) { mLevelLoaded = value; }

  // Where the last level start stood: what a replay needs to begin its match at the same
  // point (the random stream and the clock before the level is built, the progress).
  struct LevelStartMark {
    std::string level;
    uint32_t seed = 0;
    uint64_t draws = 0;
    engine::Time::Point clock;
    std::string progress;
    uint64_t count = 0;  // level starts so far in the run
  };
  const LevelStartMark& lastLevelStart() const { return mLastStart; }
  // Called as a level is about to be built from `levelTemplate`.
  void MarkLevelStart(const engine::GameObject& levelTemplate);

  // The campaign manager of the run, on the object "TheManager"; throws when there is none.
  static TheManager& Of(engine::Scene& scene);

  // False for a demonstration (the autopilot playing on its own): the progress then
  // changes in memory only and the save file is read but never written.
  bool recordsProgress = true;

  // Index of a name in OrderLevel (logged when found); 0 when absent.
  int32_t LevelOf(const std::string& pElement);
  // Saves the played level if it is further along; false when that write failed.
  bool SaveData();
  // The progress a save file's text holds; throws std::runtime_error saying what is wrong.
  static std::string DecodeSave(std::string_view text);
  // Reads the save file into the progress; throws when it is missing or not a record.
  void LoadProgress();
  // False when the fresh progress could not be written.
  bool DeleteProgress();
  // Why the last write of the save file failed; empty when it succeeded.
  const std::string& saveError() const { return mSaveError; }
  // Failed writes so far, so that a caller can tell a new failure from an old one.
  uint32_t failedSaves() const { return mFailedSaves; }
  void CleanTrops();
  void MainMenu();
  // Removes the packets and starts a fresh instance of the recorded level; with none
  // recorded it logs that there is nothing to restart and shows the menu, since the caller
  // destroys the level it leaves.
  void ResetLevel();
  // Marks a level instance as being left (restarted, exited, followed by the next level);
  // false when it already is. Every way out asks first, so that two fingers lifting in one
  // frame on two of them leave the level once, the first way.
  bool StartLeaving(engine::GameObject& instance);

  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(BtnTutorial)(_Tutorial1)(_MenuInicial)(mLevelLoaded)(mLeaving);
  }

 private:
  bool SaveProgress();
  bool LevelUnlocked();
  void Tutorial();
  // False when the damaged file stays where it is (a read-only folder, a demonstration):
  // then it must not be replaced.
  bool KeepDamagedSave(const std::string& reason);

  std::string mProgress = "Tutorial";
  engine::Ref<engine::GameObject> mLevelLoaded;
  // The instances being left; each goes at the end of its frame, and its handle with it.
  std::vector<engine::Ref<engine::GameObject>> mLeaving;
  std::string mSaveError;
  uint32_t mFailedSaves = 0;
  LevelStartMark mLastStart;
};

}  // namespace game

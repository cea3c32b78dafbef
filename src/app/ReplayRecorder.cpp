/*
 * Turns the frames of a running match into replay files and removes the oldest ones. BeforeFrame
 * notices a new level start by its count, saves the match in progress and begins another, then
 * adds the frame's input; AfterFrame saves once the level's director is gone, and Finish saves
 * what is left. replay_ holds the match being recorded and is empty between matches, which is how
 * the saving steps know there is nothing to do. A displayed frame needs BeforeFrame once its input
 * is set, then the frame itself, then AfterFrame.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "campaign/TheManager.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "replay-";
constexpr std::string_view kSuffix = ".json";

// The number in "replay-000042.json"; nullopt for any other name.
std::optional<uint64_t> NumberOf(const std::string& name) {
  // The size test demands at least one character between prefix and suffix.
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return std::nullopt;
  uint64_t number = 0;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  auto [end, error] = std::from_chars(first, last, number);
  // A number too large for 64 bits, or one followed by other characters, is refused: in
  // "replay-12a.json" the parse stops at the a.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

std::vector<uint64_t> Numbers(const fs::path& folder) {
  std::vector<uint64_t> numbers;
  std::error_code error;
  // A folder that cannot be opened yields no entries, so the list is then empty and numbering
  // starts at 1.
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (auto number = NumberOf(entry.path().filename().string()); number && entry.is_regular_file())
      numbers.push_back(*number);
  // Sorted as numbers, so that 1000000 follows 999999 although its file name would sort before.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string FileName(uint64_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return std::string(kPrefix) + digits + std::string(kSuffix);
}

}  // namespace

game::TheManager* ReplayRecorder::Manager(engine::Scene& scene) {
  if (manager_.Get() == nullptr) {
    engine::GameObject* holder = scene.Find("TheManager");
    if (auto* found = holder != nullptr ? holder->GetComponent<game::TheManager>() : nullptr)
      manager_ = *found;
  }
  return manager_.Get();
}

void ReplayRecorder::BeforeFrame(engine::Scene& scene, float seconds) {
  game::TheManager* manager = Manager(scene);
  if (manager != nullptr && manager->lastLevelStart().count != startsSeen_) {
    startsSeen_ = manager->lastLevelStart().count;
    Write(scene);
    Begin(scene);
  }
  if (!replay_) return;
  const engine::Input& input = scene.input();
  ReplayInput frame{input.touches(), input.GetAxis("Mouse ScrollWheel"), {}, input.focusLost(), {}};
  for (engine::Key key : {engine::Key::Escape, engine::Key::P, engine::Key::Digit1,
                          engine::Key::Digit2, engine::Key::Digit3})
    if (input.GetKeyDown(key)) frame.keys.push_back(key);
  std::pair<int, int> screen{scene.screen().width(), scene.screen().height()};
  // screen_ takes the new size and the frame carries it; a frame at the size last seen carries
  // none.
  if (screen != screen_) frame.screen = screen_ = screen;
  replay_->Add(seconds, std::move(frame));
  ++recorded_;
}

void ReplayRecorder::Begin(engine::Scene& scene) {
  const game::TheManager& manager = *Manager(scene);  // a level start came from it
  const game::TheManager::LevelStartMark& mark = manager.lastLevelStart();
  Replay replay;
  replay.level = mark.level;
  replay.seed = mark.seed;
  replay.draws = mark.draws;
  replay.clock = mark.clock;
  replay.progress = mark.progress;
  auto* languages = manager.gameObject().GetComponent<game::Traducciones>();
  replay.language = std::string(game::Traducciones::LanguageName(
      languages != nullptr ? languages->language().value_or(2) : 2));
  screen_ = {scene.screen().width(), scene.screen().height()};
  replay.width = screen_.first;
  replay.height = screen_.second;
  replay_ = std::move(replay);
  recorded_ = 0;
}

void ReplayRecorder::AfterFrame(engine::Scene& scene) {
  if (!replay_) return;
  // A run that starts in the level loads the progress in its first frame.
  if (recorded_ == 1) replay_->progress = Manager(scene)->Progress();
  if (match_.director(scene) == nullptr) Write(scene);
}

void ReplayRecorder::Finish(engine::Scene& scene) {
  Write(scene);
}

void ReplayRecorder::Write(engine::Scene& scene) {
  if (!replay_) return;
  const std::string text = WriteReplay(*replay_);
  // Dropped before the attempt, so a failed save is told once and not tried again after each later
  // frame.
  replay_.reset();
  try {
    engine::Storage folder(scene.log());
    const fs::path path = scene.storage().dataDirectory() / kFolder;
    folder.SetDataDirectory(path);
    std::vector<uint64_t> numbers = Numbers(path);
    const uint64_t next = numbers.empty() ? 1 : numbers.back() + 1;
    folder.WriteText(FileName(next), text);
    numbers.push_back(next);
    // Removes the oldest: with 5 to 24 on disk, the new 25 makes 21 numbers, and only i = 0 passes
    // the test, so 5 goes. Adding kKept to i, rather than subtracting it from the size, keeps a
    // short list from wrapping the unsigned difference.
    for (size_t i = 0; i + kKept < numbers.size(); ++i) {
      std::error_code ignored;  // one left over goes at the next write
      fs::remove(path / FileName(numbers[i]), ignored);
    }
  } catch (const std::exception& error) {
    // Beside the game's log, whose lines scenarios print: a replay is no part of the game.
    std::cerr << "conquista: the replay could not be saved: " << error.what() << '\n';
  }
}

}  // namespace app

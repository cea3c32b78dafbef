#include "app/ReplayRecorder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "campaign/TheManager.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "replay-";
constexpr std::string_view kSuffix = ".json";

// A replay file in the folder: its number as decimal digits without leading zeros, so that
// numbering goes on past any size of integer, and its name as it is.
struct Numbered {
  std::string digits;
  std::string name;
  bool regularFile;
};

// Ascending by value: fewer digits first.
bool Before(const Numbered& a, const Numbered& b) {
  return a.digits.size() != b.digits.size() ? a.digits.size() < b.digits.size()
                                            : a.digits < b.digits;
}

// The digits of "replay-000042.json" ("42"); nullopt for any other name.
std::optional<std::string> NumberOf(const std::string& name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return std::nullopt;
  std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return digits;
}

// Every replay name there, whatever it is (a folder of that name is not replaced either),
// ascending.
std::vector<Numbered> Numbers(const fs::path& folder) {
  std::vector<Numbered> numbers;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    std::error_code unknown;
    if (auto digits = NumberOf(name))
      numbers.push_back(
          {*digits, name, entry.is_regular_file(unknown) && !entry.is_symlink(unknown)});
  }
  std::sort(numbers.begin(), numbers.end(), Before);
  return numbers;
}

std::string Increment(std::string digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

std::string FileName(std::string digits) {
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return std::string(kPrefix) + digits + std::string(kSuffix);
}

bool CustomLevelLoaded(const game::TheManager& manager) {
  const engine::GameObject* level = manager.LevelLoaded();
  const auto* director =
      level != nullptr ? level->GetComponentInChildren<game::GameManager>(true) : nullptr;
  return director != nullptr && director->customLevel;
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
  // A longer one keeps its beginning.
  if (!replay_ || recorded_ == kMaxReplayFrames ||
      recordedSeconds_ + double(seconds) > kMaxReplaySeconds)
    return;
  const engine::Input& input = scene.input();
  const float wheel = input.GetAxis("Mouse ScrollWheel");
  ReplayInput frame{
      input.touches(), wheel, {}, input.focusLost(), {}, wheel != 0 && input.controlHeld(), {}};
  for (engine::Key key :
       {engine::Key::Escape, engine::Key::P, engine::Key::Digit1, engine::Key::Digit2,
        engine::Key::Digit3, engine::Key::Plus, engine::Key::Minus})
    if (input.GetKeyDown(key)) frame.keys.push_back(key);
  std::pair<int, int> screen{scene.screen().width(), scene.screen().height()};
  if (screen != screen_) frame.screen = screen_ = screen;
  if (scene.screen().safeInsets() != insets_) frame.insets = insets_ = scene.screen().safeInsets();
  replay_->Add(seconds, std::move(frame));
  ++recorded_;
  recordedSeconds_ += double(seconds);
}

void ReplayRecorder::Begin(engine::Scene& scene) {
  const game::TheManager& manager = *Manager(scene);  // a level start came from it
  // A replay finds its level among the campaign's by name: a custom level's would play the
  // campaign level of that name, or none.
  if (CustomLevelLoaded(manager)) {
    replay_.reset();
    return;
  }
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
  replay.insets = insets_ = scene.screen().safeInsets();
  replay_ = std::move(replay);
  recorded_ = 0;
  recordedSeconds_ = 0;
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
  const uint64_t draws = replay_->draws;
  replay_.reset();
  if (draws > kMaxReplayDraws) {
    std::cerr << "conquista: the replay could not be saved: the run had made " << draws
              << " random draws before the match, more than a replay holds\n";
    return;
  }
  try {
    engine::Storage folder(scene.log());
    const fs::path path = scene.storage().dataDirectory() / kFolder;
    folder.SetDataDirectory(path);
    std::vector<Numbered> numbers = Numbers(path);
    Numbered next{numbers.empty() ? "1" : Increment(numbers.back().digits), "", true};
    next.name = FileName(next.digits);
    folder.WriteText(next.name, text);
    numbers.push_back(next);
    for (size_t i = 0; i + kKept < numbers.size(); ++i) {
      std::error_code ignored;  // one left over goes at the next write
      if (numbers[i].regularFile) fs::remove(path / numbers[i].name, ignored);
    }
  } catch (const std::exception& error) {
    // Beside the game's log, whose lines scenarios print: a replay is no part of the game.
    std::cerr << "conquista: the replay could not be saved: " << error.what() << '\n';
  }
}

}  // namespace app

// The kill test: the game runs headless in a child process, deleting its progress, winning
// a level and changing its options, round after round (each a write of the save file or the
// preferences, and with each win the records and a replay), and is killed with SIGKILL, half the
// time at a random moment and half the time right after a temporary file appears. Each kill aims
// at one kind of write, in turn from the seed: the child starts with the round that makes it, and
// the wait is for that kind's temporary, so that a slow start (a sanitizer's) still reaches every
// kind. After each kill the save file and the preferences must each hold a complete content the
// game writes, the records and every replay must read as they are, a following start must load
// the save and preferences as they are, and that start must leave no temporary behind. A kind
// never caught half way through is a fault too.
//   kill_test [--kills N] [--seed S]   (N at least one kill per kind)
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayRecorder.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "campaign/LevelRecords.h"
#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;
using game::TheManager;

constexpr std::string_view kLanguages[] = {"Spanish", "French",  "English",
                                           "German",  "Italian", "Portuguese"};

// The writes a kill aims at, each known by its temporary (".<file>.tmp-..." in `folder`).
enum class Round { kDelete, kWin, kOptions };
struct WriteKind {
  std::string_view name;
  std::string_view folder;  // in the data folder; empty for the data folder itself
  std::string_view file;    // how the written file's name begins
  Round round;              // the round that writes it first
};
constexpr WriteKind kKinds[] = {
    {"save", "", TheManager::kSaveFile, Round::kDelete},
    {"preferences", "", engine::Preferences::kFileName, Round::kOptions},
    {"records", "", game::LevelRecords::kFile, Round::kWin},
    {"replay", app::ReplayRecorder::kFolder, "replay-", Round::kWin},
};
constexpr size_t kKindCount = std::size(kKinds);

bool IsTemporary(const std::string& name) {
  return name.starts_with(".") && name.find(".tmp-") != std::string::npos;
}

bool IsTemporaryOf(const WriteKind& kind, const std::string& name) {
  return IsTemporary(name) && name.substr(1).starts_with(kind.file);
}

// ---- the child: the game, writing ------------------------------------------------------

void Play(const content::Art& art, const std::string& scenarioText) {
  std::string error;
  std::optional<app::Scenario> scenario = app::ParseScenario(scenarioText, "kill", error);
  std::ostringstream ignored;
  if (!scenario || app::RunScenario(*scenario, ignored, error, {}, &art) != 0) {
    std::cerr << "kill_test: the game could not play: " << error << '\n';
    std::_Exit(3);
  }
}

// The options panel: both volumes and a language, so the preferences change every round.
std::string OptionsRound(const fs::path& folder, uint64_t round) {
  const std::string language(kLanguages[round % 6]);
  return R"({"start": "menu", "data_dir": )" + nlohmann::json(folder.string()).dump() +
         R"(, "frames": 8, "actions": [
    {"frame": 2, "click": "btnOptions"},
    {"frame": 3, "set_slider": {"name": "musicSlider", "value": )" +
         std::to_string(-int(round % 80)) + R"(}},
    {"frame": 4, "set_slider": {"name": "sfxSlider", "value": )" +
         std::to_string(-int(round * 7 % 80)) + R"(}},
    {"frame": 5, "click": "btnLanguage)" +
         language + R"("},
    {"frame": 6, "click": "btnBackOptions"},
    {"frame": 7, "focus": false}]})";
}

// A campaign level with no computer team: won at once, and saved when it is further on.
std::string WinRound(const fs::path& folder, uint64_t round) {
  const std::string name(content::kCampaignLevelNames[round % 10]);
  return R"({"data_dir": )" + nlohmann::json(folder.string()).dump() +
         R"(, "dt": 0.05, "frames": 40, "level": {"name": )" + nlohmann::json(name).dump() +
         R"(, "teams": [{"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "B1"}],
    "bases": [{"name": "B1", "position": [-4, 0]}, {"name": "B2", "position": [0, 3]}]}})";
}

// The level selection's new game: the progress goes back to the tutorial (and is written
// even when it is there already).
std::string DeleteRound(const fs::path& folder) {
  return R"({"start": "menu", "data_dir": )" + nlohmann::json(folder.string()).dump() +
         R"(, "frames": 6, "actions": [{"frame": 2, "click": "btnPlay"},
    {"frame": 3, "click": "btnExit"}, {"frame": 4, "click": "btnYes"}]})";
}

// From `first` on: back to the tutorial before each win, so that every win is further on and
// written.
[[noreturn]] void PlayForEver(const content::Art& art, const fs::path& folder, uint64_t round,
                              Round first) {
  for (Round next = first;; ++round) {
    if (next == Round::kDelete) Play(art, DeleteRound(folder));
    if (next != Round::kOptions) Play(art, WinRound(folder, round));
    Play(art, OptionsRound(folder, round));
    next = Round::kDelete;
  }
}

// ---- the parent: killing and checking --------------------------------------------------

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Every content the game writes to the save file.
std::set<std::string> SaveContents() {
  std::set<std::string> contents;
  for (const std::string& name : TheManager().OrderLevel)
    contents.insert(engine::DumpJson({{"Progress", name}}));
  return contents;
}

uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class Checker {
 public:
  explicit Checker(const fs::path& folder) : folder_(folder) {}

  // After a kill: what the files hold, then a start that must load them as they are.
  void Check(uint64_t kill) {
    kill_ = kill;
    for (const std::string& name : FilesIn(folder_)) {
      if (name != TheManager::kSaveFile && name != engine::Preferences::kFileName &&
          name != game::LevelRecords::kFile && name != app::ReplayRecorder::kFolder &&
          !IsTemporary(name))
        Fault("an unexpected file " + name);
    }
    midWrites_ += CountCaughtWrites() ? 1 : 0;
    CheckRecords();
    CheckReplays();
    std::optional<std::string> save = ReadFile(folder_ / TheManager::kSaveFile);
    if (save && !saveContents_.contains(*save)) Fault("a torn save file: " + *save);
    std::optional<std::string> preferences = ReadFile(folder_ / engine::Preferences::kFileName);
    std::optional<nlohmann::json> values;
    if (preferences) values = CompletePreferences(*preferences);
    // Once written, a file is replaced and never removed: the old content stays until the new.
    if (hadSave_ && !save) Fault("the save file is gone");
    if (hadPreferences_ && !preferences) Fault("the preferences are gone");
    hadSave_ = hadSave_ || save;
    hadPreferences_ = hadPreferences_ || preferences;
    if (save) seenSaves_.insert(*save);
    if (preferences) seenPreferences_.insert(*preferences);

    StartAndCompare(save, values);
    for (const std::string& name : FilesIn(folder_))
      if (IsTemporary(name)) Fault("the start left the temporary " + name);
  }

  size_t faults() const { return faults_; }
  // Kills that left a temporary: the game was killed half way through a write.
  size_t midWrites() const { return midWrites_; }
  // Kills that caught a write of kKinds[kind] half way.
  size_t caught(size_t kind) const { return caught_[kind]; }
  size_t savesSeen() const { return seenSaves_.size(); }
  size_t preferencesSeen() const { return seenPreferences_.size(); }

 private:
  void Fault(const std::string& what) {
    ++faults_;
    std::cerr << "kill_test: after kill " << kill_ << ": " << what << '\n';
  }

  // Counts each kind of write this kill caught half way, by a temporary not there after an
  // earlier kill (a replay's stays until the next replay); true when it caught any.
  bool CountCaughtWrites() {
    bool any = false;
    for (size_t kind = 0; kind < kKindCount; ++kind) {
      const fs::path folder = folder_ / kKinds[kind].folder;
      if (!fs::is_directory(folder)) continue;
      bool caught = false;
      for (const std::string& name : FilesIn(folder))
        if (IsTemporaryOf(kKinds[kind], name) && seenTemporaries_.insert(folder / name).second)
          caught = true;
      caught_[kind] += caught ? 1 : 0;
      any = any || caught;
    }
    return any;
  }

  // The records, once written, stay and read without a fault.
  void CheckRecords() {
    std::optional<std::string> text = ReadFile(folder_ / game::LevelRecords::kFile);
    if (hadRecords_ && !text) Fault("the records are gone");
    hadRecords_ = hadRecords_ || text;
    game::RecordsByLevel records;
    if (text) {
      if (std::optional<std::string> fault = game::ParseRecords(*text, records))
        Fault("torn records (" + *fault + "): " + *text);
    }
  }

  // Every replay written is whole; a killed writer's temporary goes at the next replay written.
  void CheckReplays() {
    const fs::path replays = folder_ / app::ReplayRecorder::kFolder;
    if (!fs::is_directory(replays)) return;
    for (const std::string& name : FilesIn(replays)) {
      if (IsTemporary(name)) continue;
      std::optional<std::string> text = ReadFile(replays / name);
      if (!text || std::holds_alternative<std::string>(app::ParseReplay(*text)))
        Fault("a torn replay " + name);
    }
  }

  // The preferences as the game writes them: an object of numbers, in its own compact form.
  std::optional<nlohmann::json> CompletePreferences(const std::string& text) {
    std::optional<nlohmann::json> json = engine::ParseJson(text);
    bool numbers = json && json->is_object();
    if (numbers)
      for (const auto& item : json->items()) numbers = numbers && item.value().is_number();
    if (!numbers || engine::DumpJson(*json) != text) {
      Fault("torn preferences: " + text);
      return std::nullopt;
    }
    return json;
  }

  // A start of the game on the folder: the manager loads the save and the preferences are read.
  void StartAndCompare(const std::optional<std::string>& save,
                       const std::optional<nlohmann::json>& values) {
    engine::Scene scene;
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder_);
    auto& manager = scene.CreateObject("TheManager").AddComponent<TheManager>();
    manager._MenuInicial = &scene.CreateObject("Menu");
    scene.Frame(0.01f);
    if (values) {
      for (const auto& [key, value] : values->items())
        if (Bits(scene.preferences().GetFloat(key, NAN)) != Bits(value.get<float>()))
          Fault("the start read " + key + " differently from " + value.dump());
    }
    if (save && engine::DumpJson({{"Progress", manager.Progress()}}) != *save)
      Fault("the start read the progress " + manager.Progress() + " from " + *save);
    for (const std::string& line : scene.log().lines())
      if (line.find("dañada") != std::string::npos || line.find("damaged") != std::string::npos ||
          line.find("cannot") != std::string::npos)
        Fault("the start logged: " + line);
  }

  fs::path folder_;
  uint64_t kill_ = 0;
  size_t faults_ = 0;
  size_t midWrites_ = 0;
  bool hadSave_ = false, hadPreferences_ = false, hadRecords_ = false;
  std::set<std::string> saveContents_ = SaveContents();
  std::set<std::string> seenSaves_, seenPreferences_;
  std::set<fs::path> seenTemporaries_;
  size_t caught_[kKindCount] = {};
};

// Waits until a temporary of `kind` is created in its folder, watched as `folderWatch`;
// false after `timeout`.
bool AwaitTemporary(int watch, int folderWatch, const WriteKind& kind,
                    std::chrono::milliseconds timeout) {
  alignas(inotify_event) char buffer[4096];
  pollfd ready{watch, POLLIN, 0};
  while (::poll(&ready, 1, int(timeout.count())) > 0) {
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->wd == folderWatch && event->len > 0 && IsTemporaryOf(kind, event->name))
        return true;
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}

void Drain(int watch) {
  char buffer[4096];
  pollfd ready{watch, POLLIN, 0};
  while (::poll(&ready, 1, 0) > 0 && ::read(watch, buffer, sizeof buffer) > 0) {
  }
}

bool ReadCount(std::string_view text, uint64_t& count) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

int KillAndCheck(int argc, char** argv) {
  uint64_t kills = 200, seed = 1;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string_view value = i + 1 < args.size() ? args[i + 1] : std::string_view();
    if ((args[i] == "--kills" && ReadCount(value, kills) && kills >= kKindCount) ||
        (args[i] == "--seed" && ReadCount(value, seed)))
      continue;
    std::cerr << "kill_test: bad " << args[i] << " '" << value
              << "': usage: kill_test [--kills N] [--seed S], N at least " << kKindCount << '\n';
    return 2;
  }
  const fs::path folder =
      fs::temp_directory_path() / ("conquista-kill-" + std::to_string(::getpid()));
  // The replays' folder too, so that it can be watched before the first replay.
  fs::create_directories(folder / app::ReplayRecorder::kFolder);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  int folderWatches[kKindCount] = {};
  for (size_t kind = 0; kind < kKindCount; ++kind) {
    const fs::path watched = folder / kKinds[kind].folder;
    folderWatches[kind] =
        watch < 0 ? -1 : ::inotify_add_watch(watch, watched.c_str(), IN_CREATE | IN_MOVED_TO);
    if (folderWatches[kind] < 0) {
      std::cerr << "kill_test: cannot watch " << watched << ": " << std::strerror(errno) << '\n';
      return 2;
    }
  }

  const content::Art art = content::MakeArt();  // painted once: each child starts at once
  std::mt19937_64 random(seed);
  Checker checker(folder);
  uint64_t round = 0, atTemporary = 0, missed = 0;
  for (uint64_t kill = 1; kill <= kills; ++kill, round += 3) {
    // Two kills in turn per kind, one at a random moment and one at its temporary.
    const size_t kind = ((kill - 1) / 2 + seed) % kKindCount;
    Drain(watch);
    const pid_t child = ::fork();
    if (child == 0) PlayForEver(art, folder, round, kKinds[kind].round);
    if (kill % 2 == 0) {
      ++atTemporary;
      // A write comes within a round; none at all is a fault of its own.
      if (!AwaitTemporary(watch, folderWatches[kind], kKinds[kind], std::chrono::seconds(20)))
        ++missed;
    } else {
      ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 150000)(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::cerr << "kill_test: the game ended before the kill (status " << status << ")\n";
      return 1;
    }
    checker.Check(kill);
  }
  fs::remove_all(folder);
  size_t faults = checker.faults() + missed;
  std::string caught;
  for (size_t kind = 0; kind < kKindCount; ++kind) {
    caught.append(kind == 0 ? "" : ", ").append(std::to_string(checker.caught(kind)));
    caught.append(" ").append(kKinds[kind].name);
    if (checker.caught(kind) > 0) continue;
    ++faults;
    std::cerr << "kill_test: no kill caught a " << kKinds[kind].name << " write half way\n";
  }
  std::cout << "kill test: " << kills << " kills (" << atTemporary
            << " right after a temporary appeared, " << missed << " waits without one; "
            << checker.midWrites() << " half way through a write: " << caught << "), "
            << checker.savesSeen() << " save contents and " << checker.preferencesSeen()
            << " preference files seen, " << faults << " faults\n";
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return KillAndCheck(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "kill_test: " << error.what() << '\n';
    return 1;
  }
}

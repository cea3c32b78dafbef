// scripts/soak's program: autopilot matches headless over the campaign's levels and seeds,
// one worker process per core, each playing its matches one after another, for H game hours
// in all. Prints the matches played, their results, the error lines the game logged (there
// must be none) and the workers' resident memory at each game hour (it must stay within
// 5 %); exits 1 when either fails or a worker dies.
//   conquista_soak --hours H [--jobs N] [--data-dir FOLDER] [--matches FILE]
// FILE gets every match's line.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "platform/CharConv.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

// Lines that tell of a fault: a hook or listener that threw, storage that failed, a
// damaged file, a missing piece of a level or a menu.
constexpr std::array<std::string_view, 16> kErrorMarks = {
    "Error in ",         "Storage: cannot",    "Preferences: cannot",  "Preferences: using the",
    " is damaged",       "No guardado",        "No se pudo",           "Partida dañada",
    "Animator on ",      "AudioSource on ",    "GetText: no language", "Este objeto ya",
    "LoadLevel: level ", "ResetLevel: no lev", "no hay canciones",     "could not"};

bool IsErrorLine(std::string_view line) {
  for (std::string_view mark : kErrorMarks)
    if (line.find(mark) != std::string_view::npos) return true;
  return false;
}

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Counts the error lines the game logs, and shows the first few.
class ErrorLines {
 public:
  void Read(const engine::Log& log) {
    const uint64_t fresh = log.written() - seen_;
    seen_ = log.written();
    const auto& lines = log.lines();
    for (size_t i = lines.size() - std::min<size_t>(fresh, lines.size()); i < lines.size(); ++i) {
      if (!IsErrorLine(lines[i])) continue;
      if (++count_ <= 5) std::cerr << "conquista_soak: error line: " << lines[i] << '\n';
    }
  }
  void NewRun() { seen_ = 0; }
  uint64_t count() const { return count_; }

 private:
  uint64_t seen_ = 0;
  uint64_t count_ = 0;
};

// One worker's part of the soak: matches `worker`, `worker` + `workers`, ... until
// `gameSeconds` have passed.
struct Share {
  size_t worker = 0;
  size_t workers = 1;
  double gameSeconds = 0;
};

// Plays `share`, one JSON line per match to `output`.
int PlayShare(const content::Art& art, const Share& share, const std::filesystem::path& dataDir,
              std::ostream& output) {
  const auto started = std::chrono::steady_clock::now();
  ErrorLines errors;
  double played = 0;
  for (size_t match = share.worker; played < share.gameSeconds; match += share.workers) {
    app::Scenario scenario;
    scenario.file = "soak";
    scenario.start = std::string(content::kCampaignLevelNames[match % 10]);
    scenario.seed = uint32_t(match / 10 + 1);
    scenario.frames = int64_t{60} * 60 * 31;  // 30 game minutes and the opening
    scenario.dataDir = dataDir.string();
    scenario.autoplay = scenario.stopAtEnd = scenario.summary = true;
    std::ostringstream out;
    std::string error;
    const uint64_t before = errors.count();
    errors.NewRun();
    const int code = app::RunScenario(
        scenario, out, error, [&](engine::Scene& scene, int64_t) { errors.Read(scene.log()); },
        &art);
    if (code != 0) {
      std::cerr << "conquista_soak: " << error << '\n';
      return 1;
    }
    nlohmann::json line = nlohmann::json::parse(out.str());
    played += line["game_seconds"].get<double>();
    line["worker"] = share.worker;
    line["errors"] = errors.count() - before;
    line["rss_kb"] = ResidentKilobytes();
    line["wall_seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    output << line.dump() << std::endl;
  }
  return 0;
}

// The workers' lines as they come, in the order they arrive.
struct Tally {
  size_t matches = 0;
  std::map<std::string, size_t> results;
  uint64_t errors = 0;
  double gameSeconds = 0;
  std::vector<long> rss;  // each worker's latest
  size_t hoursPassed = 0;
  std::vector<long> rssEachHour;  // all workers' at each game hour, once all have told it
  std::ofstream lines;

  void Add(const nlohmann::json& line) {
    if (lines.is_open()) lines << line.dump() << '\n';
    ++matches;
    ++results[line["result"].get<std::string>()];
    errors += line["errors"].get<uint64_t>();
    gameSeconds += line["game_seconds"].get<double>();
    rss[line["worker"].get<size_t>()] = line["rss_kb"].get<long>();
    while (gameSeconds >= 3600.0 * double(hoursPassed + 1)) {
      ++hoursPassed;
      // Until every worker has told its memory, the sum would be short.
      if (std::find(rss.begin(), rss.end(), 0) != rss.end()) continue;
      long total = 0;
      for (long each : rss) total += each;
      rssEachHour.push_back(total);
      std::cout << "game hour " << hoursPassed << ": " << matches << " matches, resident memory "
                << total / 1024 << " MiB" << std::endl;
    }
  }
};

struct Worker {
  pid_t pid = 0;
  int output = -1;
  std::string pending;
};

bool ReadHours(std::string_view text, double& hours) {
  auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), hours);
  return error == std::errc() && end == text.data() + text.size() && hours > 0 && hours <= 1000;
}

bool ReadJobs(std::string_view text, size_t& jobs) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return error == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= 1024;
}

// Reads every worker's lines until all have closed their pipes; false when one died.
bool Gather(std::vector<Worker>& workers, Tally& tally) {
  std::vector<pollfd> open;
  open.reserve(workers.size());
  for (Worker& worker : workers) open.push_back({worker.output, POLLIN, 0});
  size_t remaining = workers.size();
  while (remaining > 0) {
    if (::poll(open.data(), open.size(), -1) < 0) continue;
    for (size_t i = 0; i < open.size(); ++i) {
      if (open[i].fd < 0 || open[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(open[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        ::close(open[i].fd);
        open[i].fd = -1;
        --remaining;
        continue;
      }
      std::string& pending = workers[i].pending;
      pending.append(buffer, size_t(got));
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        tally.Add(nlohmann::json::parse(pending.substr(0, end)));
    }
  }
  bool allFinished = true;
  for (size_t i = 0; i < workers.size(); ++i) {
    int status = 0;
    ::waitpid(workers[i].pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
    std::cerr << "conquista_soak: worker " << i << " failed ("
              << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                      : "exit code " + std::to_string(WEXITSTATUS(status)))
              << ")\n";
    allFinished = false;
  }
  return allFinished;
}

// Prints the summary; true when no error line was logged and the memory stayed flat.
bool Report(const Tally& tally, double hours) {
  std::cout << "matches played: " << tally.matches << " in " << std::lround(tally.gameSeconds)
            << " game seconds (" << hours << " game hours asked)\nresults:";
  for (const auto& [result, count] : tally.results) std::cout << " " << result << " " << count;
  std::cout << "\nerror lines logged: " << tally.errors << "\n";
  bool flat = true;
  if (!tally.rssEachHour.empty()) {
    const auto [low, high] =
        std::minmax_element(tally.rssEachHour.begin(), tally.rssEachHour.end());
    const double spread = double(*high - *low) / double(*low);
    flat = spread <= 0.05;
    std::cout << "resident memory at each game hour (MiB):";
    for (long each : tally.rssEachHour) std::cout << " " << each / 1024;
    std::cout << "\nresident memory spread: " << std::round(spread * 1000) / 10 << " % ("
              << (flat ? "flat" : "NOT flat") << ", at most 5 %)\n";
  }
  return tally.errors == 0 && flat;
}

int Soak(int argc, char** argv) {
  double hours = 0;
  size_t jobs = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
  std::filesystem::path dataDir, matchesFile;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string_view value = i + 1 < args.size() ? args[i + 1] : std::string_view();
    const bool good = (args[i] == "--hours" && ReadHours(value, hours)) ||
                      (args[i] == "--jobs" && ReadJobs(value, jobs)) ||
                      (args[i] == "--data-dir" && !value.empty() && (dataDir = value, true)) ||
                      (args[i] == "--matches" && !value.empty() && (matchesFile = value, true));
    if (!good) {
      std::cerr << "conquista_soak: bad " << args[i] << " '" << value
                << "': usage: conquista_soak --hours H (0 to 1000) [--jobs N] [--data-dir "
                   "FOLDER] [--matches FILE]\n";
      return 2;
    }
  }
  if (hours == 0) {
    std::cerr << "conquista_soak: --hours H is needed\n";
    return 2;
  }
  const bool ownFolder = dataDir.empty();
  if (ownFolder)
    dataDir =
        std::filesystem::temp_directory_path() / ("conquista-soak-" + std::to_string(::getpid()));

  const content::Art art = content::MakeArt();  // painted once, shared by the forks
  std::vector<Worker> workers(jobs);
  for (size_t i = 0; i < jobs; ++i) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return 1;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeEnds[0]);
      for (size_t j = 0; j < i; ++j) ::close(workers[j].output);
      std::ofstream out("/dev/fd/" + std::to_string(pipeEnds[1]));
      const auto folder = dataDir / ("worker-" + std::to_string(i));
      std::_Exit(PlayShare(art, {i, jobs, hours * 3600 / double(jobs)}, folder, out));
    }
    ::close(pipeEnds[1]);
    workers[i] = {pid, pipeEnds[0], {}};
  }
  Tally tally;
  tally.rss.assign(jobs, 0);
  if (!matchesFile.empty()) tally.lines.open(matchesFile);
  const bool finished = Gather(workers, tally);
  const bool good = Report(tally, hours);
  if (ownFolder) std::filesystem::remove_all(dataDir);
  return finished && good ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Soak(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "conquista_soak: " << error.what() << '\n';
    return 1;
  }
}

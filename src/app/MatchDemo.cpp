/*
 * Plays one level without a window by filling in a Scenario from the options and handing it to
 * RunScenario. A callback run during the match collects frame costs and prints progress to
 * standard output as it goes. The runner's own result is held back and printed after the progress,
 * and only if the run succeeded.
 */
#include "app/MatchDemo.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "content/LevelBuilder.h"
#include "platform/Scene.h"

namespace app {

namespace {

// One line: each team's bases and troops, and the packets in flight.
void Report(engine::Scene& scene) {
  std::string line;
  char head[32];
  std::snprintf(head, sizeof head, "t=%6.1fs ", scene.time().time());
  line += head;
  std::vector<game::PlayerStats*> teams;
  for (size_t i = 0; i < scene.rootCount(); ++i) {
    if (scene.root(i).activeSelf()) scene.root(i).GetComponentsInChildren(teams);
  }
  for (game::PlayerStats* team : teams) {
    int64_t troops = 0;
    for (const auto& base : team->BasesConquistadas())
      troops += base->GetComponent<game::Base>()->Ntropas1();
    char part[96];
    // snprintf cuts a part that is too long for the buffer, so a very long team name shortens its
    // own part of the line. The cast makes the argument match %lld where int64_t is a plain long.
    std::snprintf(part, sizeof part, " | %-8s %2d bases %6lld troops",
                  team->gameObject().name().c_str(), team->BasesConquistadas().Count(),
                  static_cast<long long>(troops));
    line += part;
  }
  std::printf("%s | %zu packets\n", line.c_str(), scene.FindGameObjectsWithTag("Trop").size());
}

}  // namespace

int RunMatchDemo(const Options& options) {
  Scenario scenario;
  scenario.file = "demo";
  // The literal is split because a hex escape takes every hex digit that follows: joined, the
  // final "a" would be read as part of \xAD.
  scenario.start = options.start.empty() ? "Andaluc\xC3\xAD"
                                           "a"
                                         : options.start;
  scenario.startFromFlag = true;
  scenario.levelFile = options.levelFile;
  scenario.seed = options.seed;
  scenario.dt = 1.0f / options.rate;
  // The smaller limit wins. It is chosen as a double because the default frame cap, UINT64_MAX,
  // does not fit in int64_t; the cast comes after the minimum. With the defaults, 30 minutes at 60
  // frames per second give 108000 frames, plus the opening's.
  scenario.frames = static_cast<int64_t>(std::min<double>(
      double(options.frames),
      std::ceil((options.maxMinutes * 60.0 + content::kOpeningSeconds) * options.rate)));
  std::string error;
  scenario.dataDir = PlayerDataDirectory(options, error);
  if (scenario.dataDir.empty()) {
    std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return 2;
  }
  scenario.playerFolders = options.dataDir.empty();
  scenario.demonstration = true;
  scenario.language = options.language;
  scenario.autoplay = true;
  scenario.player = options.player;
  scenario.stopAtEnd = true;
  scenario.summary = true;
  // A report every five game seconds: 300 frames at a rate of 60. The floor of 1 keeps the modulo
  // below from dividing by zero when the rate is under 0.2.
  const int64_t every = std::max<int64_t>(1, static_cast<int64_t>(5 * options.rate));
  std::ostringstream result;
  engine::FrameStatistics statistics;
  int code = RunScenario(scenario, result, error, [&](engine::Scene& scene, int64_t frame) {
    statistics.Add(scene.lastFrameCost());
    // Said once the level is known to exist, so that a bad --start prints only its error.
    if (frame == 1)
      std::printf("Conquista, headless: the autopilot plays %s against the computer (seed %u)\n",
                  scenario.levelFile.empty() ? scenario.start.c_str() : scenario.levelFile.c_str(),
                  scenario.seed);
    if (frame % every == 0) Report(scene);
  });
  // Comes before the exit code is checked, so a failed run still reports its frame times, and on
  // standard error, apart from the match's output.
  if (options.frameTimes) statistics.Report(std::cerr);
  if (code != 0) {
    std::fprintf(stderr, "conquista: %s\n", error.c_str());
    return code;
  }
  std::cout << result.str();
  return 0;
}

}  // namespace app

#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Scene;
}

namespace content {
struct Art;
}

namespace app {

struct Options;
struct Scenario;

// Plays a scenario headless and prints its state lines (JSON Lines) to `out`. Returns 0
// for a finished run, or 2 with `error` set when the scenario cannot be played.
// `afterFrame`, when given, sees the scene after every frame (tests check invariants).
// `art`, when given, is used instead of painting the art afresh (runs in a row share it).
using FrameHook = std::function<void(engine::Scene&, int64_t frame)>;
int RunScenario(const Scenario& scenario, std::ostream& out, std::string& error,
                const FrameHook& afterFrame = {}, const content::Art* art = nullptr);

// The data folder of the player's own runs: --data-dir, else $CONQUISTA_DATA_DIR, else the
// per-user folder. Empty, with `error` set, when none is known.
std::string PlayerDataDirectory(const Options& options, std::string& error);

// A save file that could not be written is told on standard error, one line each time.
// Plays `options.start` with the autopilot on the human side until it is won, lost or
// `options.maxMinutes` of game time have passed, and prints one result line.
int RunAutoplay(const Options& options, std::ostream& out, std::string& error);

// Reads the file `--scenario` names and runs it; same results. A file that cannot be read
// is refused naming the flag.
int RunScenarioFile(const std::string& path, std::ostream& out, std::string& error);

}  // namespace app

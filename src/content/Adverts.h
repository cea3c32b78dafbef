#pragma once

namespace content {

struct Run;

// The adverts of a run: `AdManager` and `AdPacing` on the persistent object, and every
// way out of a level's end panels (main menu, restart, next level) bound to the pacing.
// The network is the scene's: the window plugs its house cards in before the run is built.
void AddAdverts(const Run& run);

}  // namespace content

#pragma once

#include <vector>

#include "content/Sequencer.h"
#include "platform/audio/AudioStream.h"

namespace content {

// The game's songs, each 60-120 s before it loops.
std::vector<Score> SongScores();
std::vector<engine::AudioStreamPtr> MakeSongs();

}  // namespace content

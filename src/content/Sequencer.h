#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace content {

// A song for the sequencer: one tempo and key, a few sixteen-step patterns per part, and
// the bars that say which pattern each part plays over which chord. Patterns are strings
// of one character per step, so that a song reads like a drum machine's grid.
struct Score {
  struct Bar {
    int chord = 0;  // the scale degree (0-6) the bar's chord is built on
    int bass = -1;  // index into `bass`, or -1 for silence; likewise `drums` and `lead`
    int drums = -1;
    bool pad = false;  // the chord held through the bar
    int lead = -1;
  };

  std::string name;
  float tempo = 100;  // beats per minute; a step is a sixteenth note
  // MIDI note of the key's tonic (28 is E1, 41 Hz). The bass plays each chord's root
  // between 36 and 72 Hz, whatever the key, so that it fills the spectrum's lowest band.
  int tonic = 28;
  std::array<int, 7> scale{0, 2, 3, 5, 7, 8, 10};  // semitones of the degrees: natural minor
  // Bass: 'R' the chord's root, 'O' its octave, 'F' its fifth, '-' holds, '.' rests.
  std::vector<std::string> bass;
  // Drums: 'K' kick, 'S' snare, 'H' hat, 'B' kick and hat, 'T' snare and hat, '.' nothing.
  std::vector<std::string> drums;
  // Lead, three octaves above the bass: '1'-'9' the degree counted from the chord's root,
  // '-' holds, '.' rests.
  std::vector<std::string> leads;
  std::vector<Bar> bars;

  double seconds() const;  // one pass, before it loops
};

// Checks a score's patterns and bars; throws std::invalid_argument naming the song and
// what is wrong.
void CheckScore(const Score& score);

// A score played by the sequencer's synthesiser: bass, drums, pad and lead, rendered as
// the mixer pulls them. The reader allocates nothing after it is opened.
engine::AudioStreamPtr MakeSong(Score score);

}  // namespace content

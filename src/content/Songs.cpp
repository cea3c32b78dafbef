#include "content/Songs.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace content {

namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// One bar per chord, every bar with the same patterns.
void AddBars(Score& score, std::initializer_list<int> chords, Score::Bar patterns) {
  for (int chord : chords) {
    patterns.chord = chord;
    score.bars.push_back(patterns);
  }
}

// Patterns every song draws from, so that each song is its choice and order of them.
void AddCommonPatterns(Score& score) {
  score.bass = {
      // Each note on the beat and held for half of it: the music visual pulses with them.
      "R-..R-..R-..R-..",  // 0: plain
      "R-..R-..R-.RR-..",  // 1: with a pickup
      "R-..O-..R-..F-..",  // 2: with octave and fifth
  };
  score.drums = {
      "B.H.T.H.B.H.T.H.",  // 0: kick on one and three, snare on two and four
      "B.HBT.H.B.HBT.HH",  // 1: fuller
      "K...K...K...K...",  // 2: a kick on every beat alone
  };
  score.leads = {
      "1--3--5-4--3-2--",
      "5-4-3-1-2-3-5---",
      "8--7-5--6-5-3---",
      "1.3.5.8.5.3.1...",
  };
}

Score NewScore(std::string name, float tempo, int tonic) {
  Score score;
  score.name = std::move(name);
  score.tempo = tempo;
  score.tonic = tonic;
  AddCommonPatterns(score);
  return score;
}

Score Avance() {  // E minor, steady march
  Score score = NewScore("Avance", 112, 28);
  AddBars(score, {0, 0, 5, 6}, {.bass = 0, .drums = 2, .pad = true});
  AddBars(score, {0, 5, 2, 6, 0, 5, 2, 6}, {.bass = 1, .drums = 0, .pad = true, .lead = 0});
  AddBars(score, {3, 4, 0, 0, 3, 4, 5, 6}, {.bass = 2, .drums = 1, .pad = true, .lead = 2});
  AddBars(score, {0, 5, 2, 6, 0, 5, 2, 6}, {.bass = 1, .drums = 0, .pad = true, .lead = 1});
  AddBars(score, {3, 4, 0, 0, 3, 4, 0, 0}, {.bass = 2, .drums = 1, .pad = true, .lead = 3});
  return score;  // 36 bars, 77 s
}

Score Frontera() {  // A minor, slower and broader
  Score score = NewScore("Frontera", 96, 33);
  AddBars(score, {0, 3, 0, 4}, {.bass = 0, .drums = -1, .pad = true});
  AddBars(score, {0, 3, 6, 2, 0, 3, 4, 4}, {.bass = 0, .drums = 0, .pad = true, .lead = 1});
  AddBars(score, {5, 6, 0, 0, 5, 6, 4, 4}, {.bass = 1, .drums = 1, .pad = true, .lead = 0});
  AddBars(score, {0, 3, 6, 2, 0, 3, 4, 0}, {.bass = 2, .drums = 1, .pad = true, .lead = 3});
  AddBars(score, {0, 3, 0, 4}, {.bass = 0, .drums = 2, .pad = true});
  return score;  // 32 bars, 80 s
}

Score Cumbre() {  // G major, quick and bright
  Score score = NewScore("Cumbre", 124, 31);
  score.scale = kMajor;
  AddBars(score, {0, 4, 5, 3}, {.bass = 1, .drums = 2, .pad = false});
  AddBars(score, {0, 4, 5, 3, 0, 4, 5, 3}, {.bass = 1, .drums = 0, .pad = true, .lead = 3});
  AddBars(score, {3, 0, 3, 4, 3, 0, 1, 4}, {.bass = 2, .drums = 1, .pad = true, .lead = 2});
  AddBars(score, {0, 4, 5, 3, 0, 4, 5, 3}, {.bass = 1, .drums = 0, .pad = true, .lead = 0});
  AddBars(score, {3, 0, 3, 4, 3, 0, 4, 0}, {.bass = 2, .drums = 1, .pad = true, .lead = 1});
  AddBars(score, {0, 4, 5, 0}, {.bass = 0, .drums = 2, .pad = true});
  return score;  // 40 bars, 77 s
}

}  // namespace

std::vector<Score> SongScores() {
  return {Avance(), Frontera(), Cumbre()};
}

std::vector<engine::AudioStreamPtr> MakeSongs() {
  std::vector<engine::AudioStreamPtr> songs;
  for (Score& score : SongScores()) songs.push_back(MakeSong(std::move(score)));
  return songs;
}

}  // namespace content

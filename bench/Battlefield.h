#pragma once

// A battlefield for the benchmarks: 40 owned bases all launching at their neighbours, and
// N troop packets cruising over the map, with every rule running (generation, launches,
// contacts, damage labels, HUD) and physics.
//
// The cruising packets fly in a band above the bases and turn round every few seconds, so
// their number holds for as long as a benchmark runs; the launched ones land and are
// replaced all the time, as in a real match.

#include <vector>

#include "content/Art.h"
#include "platform/Scene.h"

namespace engine {
class Rigidbody2D;
}

namespace bench {

class Battlefield {
 public:
  explicit Battlefield(int cruising);

  void Frame();
  size_t packetsInFlight();
  engine::Scene& scene() { return scene_; }
  const content::Art& art() const { return art_; }
  // The middle of the map and the half height that shows all of it.
  engine::Vec2 centre() const;
  float halfHeight() const;
  // The middle of the band the cruising packets fly in.
  engine::Vec2 bandCentre() const;

 private:
  void OrderLaunches();

  engine::Scene scene_;
  content::Art art_ = content::MakeArt();
  std::vector<engine::GameObject*> bases_;
  std::vector<engine::Rigidbody2D*> cruisers_;
  uint64_t frames_ = 0;
};

}  // namespace bench

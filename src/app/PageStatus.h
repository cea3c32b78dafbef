#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/PlayingMatch.h"

namespace engine {
class Scene;
}

namespace app {

// What the web page shows of the running game to whoever drives it from outside (its
// browser test, someone debugging on a phone): the state line, plus where things stand on
// the screen, in drawing pixels from the bottom left: each base's centre and the bases it
// reaches, and for every button, toggle, slider and text field a finger can touch now the
// rectangle that catches it (a text field's text and whether it is edited too).
class PageStatus {
 public:
  nlohmann::ordered_json Read(engine::Scene& scene, int64_t frame);

 private:
  PlayingMatch match_;
};

}  // namespace app

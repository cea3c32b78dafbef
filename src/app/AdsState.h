#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {

// The run's adverts for a state line: {"shown": ShowAd calls, "requests": adverts
// requested}, or null without an advert manager on "TheManager".
nlohmann::ordered_json AdsState(engine::Scene& scene);

}  // namespace app

#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}  // namespace engine

namespace app {

// The custom levels page and the card of a shared level, for a state line:
// {"page": null while hidden, else {"levels": [the names shown], "page": 1.., "pages": n,
// "notice": its line or null, "deleting": the name asked about or null},
// "card": null while hidden, else {"level": the name offered or null when refused,
// "detail": its line}}.
nlohmann::ordered_json CustomLevelsState(engine::Scene& scene);

}  // namespace app
